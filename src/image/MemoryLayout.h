#pragma once

#include <cstdint>
#include <vector>

#include "image/Codeplug.h"
#include "image/WriteRead.h"

class TMacType;
class TMacList;
class TFrqList;

// What a record of the memory image holds.
enum class RecordKind { First, Channel, Message, FunctionA, Band, FunctionB, ChannelMap, ScanMap };

// One record of a model's memory: what it holds, where it lies in a data file and in the
// radio, and how a write sends it.
struct LayoutRecord {
    RecordKind kind;
    int part = 0;           // the channel (0-based), message piece (0 to 3) or map half
    int filePosition = -1;  // record number in a data file; -1: data files don't hold it
    int radioAddress = 0;   // byte address in the radio
    uint8_t writeCommand = 0;
    bool read = true;  // a read from the radio brings it back
};

// Every record of the model, in the order the transfers move them: the first record, the
// channels, the message, function record A, the band record, function record B and, for
// models of more than 16 channels, the channel and scan maps. The data file's header and
// gap records are not part of the memory image; the gap is written erased.
std::vector<LayoutRecord> MemoryLayout(const TMacType& model);

constexpr int kRadioMemorySize = 0x0400;

// The record that holds this part of the codeplug. Throws ConversionError naming the channel
// when a channel cannot be encoded.
Record EncodeLayoutRecord(const LayoutRecord& layout, const Codeplug& codeplug,
                          const TFrqList& bands);
// Takes what the record holds into the codeplug, whose model is set and whose channels are
// sized. A band record whose code names no registered model leaves the model's own code.
void DecodeLayoutRecord(const LayoutRecord& layout, const Record& record, Codeplug& codeplug,
                        const TMacList& models, const TFrqList& bands);
