#pragma once

#include <QString>

#include "codeplug/FrequencyCheck.h"

class TChannelTable;

// A receive or transmit frequency accepted in the channel edit dialog, written into the row
// through the table's cell check; returns the notice to show. Beyond what the grid does:
// a channel left without a transmit frequency takes the receive frequency as its transmit
// frequency, unchecked; and a channel whose transmit frequency is cleared, which now only
// receives, loses its encode tone. A text that is no number changes nothing.
FrequencyNotice EditChannelFrequency(TChannelTable& table, int column, int row,
                                     const QString& typed);
