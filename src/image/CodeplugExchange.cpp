/*
 * Connects the File menu's Import and Export to the text codecs. ImportCodeplugFile reads the file
 * and picks JSON or CSV from the file ending. ImportCodeplugText then separates a channel-list CSV
 * from the program's own CSV by its header. A CSV import takes the current model and band as
 * options, and its result keeps the program's function settings and message. ApplyImportedCodeplug
 * puts a result into the channel table. ExportCodeplugFile captures the table, encodes it and
 * writes it, returning the error text or an empty string.
 */
#include "CodeplugExchange.h"

#include <QFile>
#include <QFileInfo>

#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/SaveFile.h"
#include "image/ChannelListCsv.h"

QString ExportFilter(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Json:
            // Each filter is a label, then "|", then the patterns.
            return QStringLiteral("JSON 文件(*.json)|*.json");
        case ExchangeFormat::Csv:
            return QStringLiteral("CSV 文件(*.csv)|*.csv");
        case ExchangeFormat::ChannelList:
            return QStringLiteral("信道列表 CSV(*.csv)|*.csv");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString ExportSuffix(ExchangeFormat format) {
    // Both CSV formats share the "csv" ending.
    return format == ExchangeFormat::Json ? QStringLiteral("json") : QStringLiteral("csv");
}

QString ImportFilter() {
    return QStringLiteral("JSON/CSV 文件(*.json *.csv)|*.json;*.csv");
}

ImportResult ImportCodeplugFile(const QString& path) {
    QFile file(path);
    // An open failure returns a result holding only the error and no codeplug.
    if (!file.open(QIODevice::ReadOnly)) {
        ImportResult failed;
        failed.error = file.errorString();
        return failed;
    }
    // A CSV carries channels only: it is for the radio being edited, not the first model, and
    // keeps that radio's function settings and message.
    const bool csv = IsCsvPath(path);
    ImportResult result = ImportCodeplugText(
        file.readAll(), csv,
        csv ? ImportOptions{App().all.ModelName, App().all.BandText} : ImportOptions{});
    // Only applied when the import produced a codeplug.
    if (csv && result.codeplug) {
        result.codeplug->fun = App().Fun;
        result.codeplug->message = App().EnMsg;
    }
    return result;
}

bool IsCsvPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

ImportResult ImportCodeplugText(const QByteArray& bytes, bool csv, const ImportOptions& options) {
    const TMacList& models = App().MacList;
    if (!csv) {
        return ImportJson(bytes, options, models);
    }
    // The header alone decides which CSV reader gets the bytes.
    return IsChannelListCsv(bytes) ? ImportChannelListCsv(bytes, options, models)
                                   : ImportCsv(bytes, options, models);
}

void ApplyImportedCodeplug(const Codeplug& codeplug) {
    ApplyCodeplug(codeplug, App().ChannelTable);
    // The import is marked modified because it no longer matches the file on disk; CurrentFile is
    // left as it was.
    SetModified(true);
    RefreshStatus();
}

QString ExportCodeplugFile(const QString& path, ExchangeFormat format) {
    QByteArray text;
    try {
        // Capturing and encoding sit inside the try, so a ConversionError from either becomes the
        // returned message.
        const Codeplug codeplug = CaptureCodeplug(App().ChannelTable);
        switch (format) {
            case ExchangeFormat::Json:
                text = ExportJson(codeplug);
                break;
            case ExchangeFormat::Csv:
                text = ExportCsv(codeplug);
                break;
            case ExchangeFormat::ChannelList:
                text = ExportChannelListCsv(codeplug);
                break;
        }
    } catch (const ConversionError& error) {
        // Nothing is written when encoding fails, so an existing file keeps its contents.
        return error.message();
    }
    return WriteFileAtomically(path, text);
}
