/*
 * The commands that work on files alone. export prints a data file as text on standard output, and
 * import turns a JSON or CSV file into a data file. info lists a data file's model, band, save
 * date and used channels, and diff compares two codeplugs. Each command parses its arguments first
 * and answers wrong ones with the usage line and exit status 2. It then loads through the
 * CliSupport helpers, which print their own errors.
 */
#include "Commands.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "CliSupport.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/SystemAccess.h"
#include "core/ValueFormat.h"
#include "image/ChannelListCsv.h"
#include "image/CodeplugDiff.h"
#include "image/DataFileCodec.h"
#include "image/TextFormats.h"

int RunExport(const QStringList& arguments) {
    const Arguments parsed = Parse(arguments, {QStringLiteral("--format")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        return Usage(parsed.error.isEmpty() ? QStringLiteral("export takes one data file")
                                            : parsed.error);
    }
    const QString format = parsed.Has(QStringLiteral("--format"))
                               ? parsed.Value(QStringLiteral("--format"))
                               : QStringLiteral("json");
    // Each format name maps to its exporter, so an unknown name is refused before the data file is
    // read.
    const std::map<QString, QByteArray (*)(const Codeplug&)> exporters{
        {QStringLiteral("json"), &ExportJson},
        {QStringLiteral("csv"), &ExportCsv},
        {QStringLiteral("channel-list"), &ExportChannelListCsv}};
    const auto exporter = exporters.find(format);
    if (exporter == exporters.end()) {
        return Usage(
            QStringLiteral("the format must be json, csv or channel-list, not %1").arg(format));
    }
    const auto decoded = OpenDataFile(parsed.positional.front());
    if (!decoded) {
        return kExitFailed;
    }
    QFile out;
    // Standard output is wrapped in a QFile so that a short write or a failed flush can be
    // detected and reported.
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return Failed(QStringLiteral("standard output"), out.errorString());
    }
    const QByteArray text = exporter->second(*decoded->codeplug);
    // This note goes to standard error, so standard output carries only the exported text.
    if (format == QLatin1String("channel-list")) {
        Err() << "xkm-cli: the channel list carries no beat shift, busy lock, function settings "
                 "or message"
              << Qt::endl;
    }
    // Standard output may be a file on a full disk: a script must not take half a file.
    if (out.write(text) != text.size() || !out.flush()) {
        return Failed(QStringLiteral("standard output"), out.errorString());
    }
    return kExitOk;
}

int RunImport(const QStringList& arguments) {
    const Arguments parsed = Parse(
        arguments, {QStringLiteral("-o"), QStringLiteral("--model"), QStringLiteral("--band")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1 ||
        !parsed.options.count(QStringLiteral("-o"))) {
        return Usage(parsed.error.isEmpty()
                         ? QStringLiteral("import takes one source file and -o FILE.dat")
                         : parsed.error);
    }
    const QString source = parsed.positional.front();
    const QString target = parsed.options.at(QStringLiteral("-o"));
    // --model and --band are passed on only when given; otherwise ImportOptions keeps its
    // defaults.
    ImportOptions options;
    if (parsed.options.count(QStringLiteral("--model"))) {
        options.modelName = parsed.options.at(QStringLiteral("--model"));
    }
    if (parsed.options.count(QStringLiteral("--band"))) {
        options.bandText = parsed.options.at(QStringLiteral("--band"));
    }
    const auto imported = ImportFile(source, options);
    if (!imported) {
        return kExitFailed;
    }
    QByteArray file;
    // Encoding can throw ConversionError. Its message is reported against the source file, and the
    // target file is not touched.
    try {
        file = EncodeDataFile(*imported, App().FrqList, Now());
    } catch (const ConversionError& error) {
        return Failed(source, error.message());
    }
    return WriteWhole(target, file) ? kExitOk : kExitFailed;
}

int RunInfo(const QStringList& arguments) {
    const Arguments parsed = Parse(arguments, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        return Usage(parsed.error.isEmpty() ? QStringLiteral("info takes one data file")
                                            : parsed.error);
    }
    const auto decoded = OpenDataFile(parsed.positional.front());
    if (!decoded) {
        return kExitFailed;
    }
    const Codeplug& codeplug = *decoded->codeplug;
    QTextStream out(stdout);
    out << "Model:    " << codeplug.model->Name() << "\n"
        << "Band:     " << codeplug.bandText.trimmed() << "\n"
        << "Saved:    " << decoded->dateText << "\n";
    QStringList inUse;
    // Empty channel slots are skipped. Numbers start at 1 and are padded to two characters, so
    // slot 0 prints as " 1".
    for (int i = 0; i < int(codeplug.channels.size()); ++i) {
        if (const auto& channel = codeplug.channels[i]) {
            inUse.append(QStringLiteral("  %1  rx %2  tx %3")
                             .arg(i + 1, 2)
                             .arg(FormatFrequency(channel->RxMHz),
                                  channel->HasTransmit() ? FormatFrequency(channel->TxMHz)
                                                         : QStringLiteral("(receive only)")));
        }
    }
    // The count is of filled slots against all slots: 3 filled of 16 prints "3 of 16 in use".
    out << "Channels: " << inUse.size() << " of " << codeplug.channels.size() << " in use\n";
    for (const QString& line : inUse) {
        out << line << "\n";
    }
    return kExitOk;
}

int RunDiff(const QStringList& arguments) {
    const Arguments parsed = Parse(arguments, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 2) {
        return Usage(parsed.error.isEmpty() ? QStringLiteral("diff takes two files")
                                            : parsed.error);
    }
    const auto before = OpenAnyCodeplug(parsed.positional[0]);
    // The second file is opened only when the first was, so checking after alone covers both.
    // Either one failing gives kExitTrouble, as diff does.
    const auto after = before ? OpenAnyCodeplug(parsed.positional[1]) : std::nullopt;
    if (!after) {
        return kExitTrouble;
    }
    const QStringList differences = DescribeDifferences(*before, *after);
    QTextStream out(stdout);
    for (const QString& line : differences) {
        out << line << "\n";
    }
    // Exit status 0 when no difference was found, and kExitDiffer (1) when at least one line was
    // printed.
    return differences.isEmpty() ? kExitOk : kExitDiffer;
}
