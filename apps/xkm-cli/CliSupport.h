#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <optional>

#include "image/DataFileCodec.h"
#include "image/TextFormats.h"

// What the commands of xkm-cli share: argument parsing, files and the one-line errors.

QTextStream& Err();

// Positional arguments and "--name value" options; flags are options without a value.
struct Arguments {
    QStringList positional;
    std::map<QString, QString> options;
    QString error;

    bool Has(const QString& name) const { return options.count(name) > 0; }
    QString Value(const QString& name) const { return Has(name) ? options.at(name) : QString(); }
};
Arguments Parse(const QStringList& arguments, const QStringList& valueOptions,
                const QStringList& flags = {});

// Print the error and give the exit status for it.
int Usage(const QString& error);
int Failed(const QString& file, const QString& error);

std::optional<QByteArray> ReadWhole(const QString& path);
std::optional<DecodedDataFile> OpenDataFile(const QString& path);
// A JSON or CSV file through the import checks, each changed value noted on standard error.
std::optional<Codeplug> ImportFile(const QString& path, const ImportOptions& options);
// A data file, or a JSON or CSV file by its ending.
std::optional<Codeplug> OpenAnyCodeplug(const QString& path);
// Writes through a temporary file; on failure it prints why and the file keeps its old bytes.
bool WriteWhole(const QString& path, const QByteArray& bytes);
