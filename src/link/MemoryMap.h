#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <map>
#include <vector>

#include "image/Codeplug.h"
#include "image/MemoryLayout.h"
#include "image/WriteRead.h"

class TMacType;
class TFrqList;
class TMacList;

// The records the transfers move, taken from the model's memory layout.

// Record addresses a read moves, in order.
std::vector<int> ReadAddresses(const TMacType& model);

struct RecordWrite {
    int address;
    Record record;
    uint8_t command;
};

// The records a write moves, in order, built from a codeplug of the model.
std::vector<RecordWrite> WriteRecords(const Codeplug& codeplug, const TMacType& model,
                                      const TFrqList& bands);

// The records a read brought back (address -> 8 bytes) that differ from what was written,
// one line each: where, what the record holds, what it holds instead. Records a read does
// not bring back are not compared.
QStringList CompareWrittenRecords(const std::vector<RecordWrite>& written,
                                  const std::map<int, QByteArray>& readBlocks);

// Decodes the records of a read (address -> record) into a codeplug of the model.
Codeplug DecodeRadioRecords(const std::map<int, Record>& records, const TMacType& model,
                            const TMacList& models, const TFrqList& bands);

// A radio memory image from the records of a data file of the model, and back. Records the
// radio holds beyond the layout are erased.
QByteArray RadioImageFromDataFile(const QByteArray& file, const TMacType& model);
QByteArray DataFileFromRadioImage(const QByteArray& image, const TMacType& model,
                                  const TFrqList& bands, const QDateTime& saved);
