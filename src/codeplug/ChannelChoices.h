#pragma once

#include <QString>
#include <array>

#include "codeplug/ChannelValues.h"

// The five choices of a channel. Each holds the 0-based index of one of two items: the
// channel table keeps the index as the cell's back text and shows the item's text, the
// record keeps it in one bit of the flags byte, and JSON and CSV name it by key and word.
struct ChannelChoice {
    int ChannelValues::*field;
    int column;       // of the channel table
    int bit;          // of byte 12 of a channel record
    const char* key;  // in JSON, and in messages
    const char* csvTitle;
    std::array<const char*, 2> csvWords;
    std::array<const char*, 2> builtInTexts;  // what the grid shows before any translation
};

// Power, bandwidth, scan add, beat shift and busy lock, in the channel table's column order.
const std::array<ChannelChoice, 5>& ChannelChoices();
