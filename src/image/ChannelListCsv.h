#pragma once

#include <QByteArray>

#include "image/Codeplug.h"
#include "image/TextFormats.h"

class TMacList;

// The channel-list CSV that common radio programming tools and repeater directories
// exchange: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq,
// DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power, Comment and the
// digital-voice columns. Location is the channel number.

// True when the CSV's first line is such a header (its columns in any order).
bool IsChannelListCsv(const QByteArray& csv);

// Columns are found by title; others are ignored. Each value goes through the grid's checks;
// what this radio cannot hold (a name, a comment, a tone mode, a step, a location beyond its
// channels) is noted by line. The function settings and the message keep their defaults.
ImportResult ImportChannelListCsv(const QByteArray& csv, const ImportOptions& options,
                                  const TMacList& models);

// The channels in that form; tones take the simplest mode that carries them.
QByteArray ExportChannelListCsv(const Codeplug& codeplug);
