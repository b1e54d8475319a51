#pragma once

#include <QString>

#include "image/TextFormats.h"

// The program's codeplug to and from the text files of the File menu's Import and Export:
// our JSON and CSV, and the channel-list CSV of other tools.

enum class ExchangeFormat { Json, Csv, ChannelList };

// The chooser filter of an export format, and the one of every file an import takes.
QString ExportFilter(ExchangeFormat format);
QString ExportSuffix(ExchangeFormat format);
QString ImportFilter();

// Whether a path names a CSV file by its ending; anything else is read as JSON.
bool IsCsvPath(const QString& path);
// Reads the text of a JSON or CSV file, telling a channel-list CSV from ours by its header.
ImportResult ImportCodeplugText(const QByteArray& bytes, bool csv, const ImportOptions& options);

// Reads a .json or .csv file into a codeplug, telling a channel-list CSV by its header. A CSV
// of either kind names no model: it is taken for the current model and band.
ImportResult ImportCodeplugFile(const QString& path);

// Makes an imported codeplug the program's: model, band, channels, settings and message.
// The data keeps its file, and is modified.
void ApplyImportedCodeplug(const Codeplug& codeplug);

// Writes the program's codeplug in the format; returns what went wrong, or nothing.
QString ExportCodeplugFile(const QString& path, ExchangeFormat format);
