/*
 * Helpers shared by the xkm-cli commands: one error stream, the argument parser, error printers
 * that return exit statuses, and whole-file reading and writing. The readers are layered:
 * ReadWhole sits under OpenDataFile and ImportFile, and those sit under OpenAnyCodeplug. Each
 * reader prints its own one-line error before returning nothing or false, so a caller only has to
 * turn the failure into an exit status.
 */
#include "CliSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "Commands.h"
#include "core/Globals.h"
#include "core/SaveFile.h"
#include "image/CodeplugExchange.h"

QTextStream& Err() {
    // One stream, built on first use and shared by every command, so all error lines go through
    // the same buffer in the order written.
    static QTextStream stream(stderr);
    return stream;
}

Arguments Parse(const QStringList& arguments, const QStringList& valueOptions,
                const QStringList& flags) {
    Arguments parsed;
    // An argument that does not start with '-', or a lone '-', is positional. A value option takes
    // the next argument whatever it is, so "-o --port" gives -o the value "--port". A repeated
    // option keeps its last value, and only the last error is kept.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            parsed.positional.append(argument);
        } else if (flags.contains(argument)) {
            parsed.options[argument] = QString();
        } else if (!valueOptions.contains(argument)) {
            parsed.error = QStringLiteral("unknown option %1").arg(argument);
        } else if (i + 1 >= arguments.size()) {
            parsed.error = QStringLiteral("option %1 needs a value").arg(argument);
        } else {
            parsed.options[argument] = arguments[++i];
        }
    }
    return parsed;
}

int Usage(const QString& error) {
    Err() << "xkm-cli: " << error << Qt::endl;
    return kExitUsage;
}

int Failed(const QString& file, const QString& error) {
    Err() << file << ": " << error << Qt::endl;
    return kExitFailed;
}

std::optional<QByteArray> ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Failed(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<DecodedDataFile> OpenDataFile(const QString& path) {
    const auto bytes = ReadWhole(path);
    if (!bytes) {
        return std::nullopt;
    }
    DecodedDataFile decoded = DecodeDataFile(*bytes, App().MacList, App().FrqList);
    if (!decoded.codeplug) {
        Failed(path, decoded.error);
        return std::nullopt;
    }
    return decoded;
}

std::optional<Codeplug> ImportFile(const QString& path, const ImportOptions& options) {
    const auto bytes = ReadWhole(path);
    if (!bytes) {
        return std::nullopt;
    }
    const ImportResult result = ImportCodeplugText(*bytes, IsCsvPath(path), options);
    for (const QString& note : result.notes) {
        Err() << path << ": " << note << Qt::endl;
    }
    if (!result.codeplug) {
        Failed(path, result.error);
    }
    return result.codeplug;
}

std::optional<Codeplug> OpenAnyCodeplug(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The ending is lowered first, so "A.JSON" is imported too; every other ending is read as a
    // data file.
    if (suffix == QLatin1String("json") || suffix == QLatin1String("csv")) {
        return ImportFile(path, {});
    }
    auto decoded = OpenDataFile(path);
    return decoded ? std::move(decoded->codeplug) : std::nullopt;
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    const QString error = WriteFileAtomically(path, bytes);
    if (!error.isEmpty()) {
        Failed(path, QStringLiteral("not written: %1; the file on disk is unchanged").arg(error));
        return false;
    }
    return true;
}
