// The JSON and CSV imports and the CSV reader. The first byte picks the reader. An import
// takes the input or says why not; what it took exports and imports again unchanged. CSV
// rows written field by field read back as the same fields.

#include "FuzzSupport.h"
#include "core/Globals.h"
#include "image/CsvReader.h"
#include "image/TextFormats.h"

namespace {

bool SameCodeplug(const Codeplug& a, const Codeplug& b) {
    return a.model == b.model && a.bandText == b.bandText && a.channels == b.channels &&
           a.fun == b.fun && a.message == b.message;
}

void ImportTwice(const QByteArray& input, bool json) {
    auto import = [json](const QByteArray& bytes) {
        return json ? ImportJson(bytes, {}, App().MacList) : ImportCsv(bytes, {}, App().MacList);
    };
    const ImportResult first = import(input);
    Require(first.codeplug.has_value() == first.error.isEmpty(),
            "an import is refused without a reason, or taken with one");
    if (!first.codeplug) {
        return;
    }
    const ImportResult again =
        import(json ? ExportJson(*first.codeplug) : ExportCsv(*first.codeplug));
    Require(again.codeplug.has_value(), "an exported codeplug does not import");
    Require(again.notes.isEmpty(), "an exported codeplug needs changes to import");
    Require(SameCodeplug(*again.codeplug, *first.codeplug), "export and import change values");
}

void ReadCsvTwice(const QByteArray& input) {
    const std::vector<CsvRow> rows = ReadCsv(input);
    QByteArray written;
    for (const CsvRow& row : rows) {
        QStringList fields;
        for (const QString& field : row.fields) {
            fields << CsvField(field);
        }
        // A lone field of blanks would make a blank line, which the reader skips.
        QString line = fields.join(QLatin1Char(','));
        if (line.trimmed().isEmpty()) {
            line = QLatin1Char('"') + line + QLatin1Char('"');
        }
        written += line.toUtf8() + '\n';
    }
    const std::vector<CsvRow> again = ReadCsv(written);
    Require(again.size() == rows.size(), "written CSV rows read back as another number of rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        Require(again[i].fields == rows[i].fields, "a written CSV row reads back changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray input = BytesOf(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            ImportTwice(input, true);
            break;
        case 1:
            ImportTwice(input, false);
            break;
        default:
            ReadCsvTwice(input);
    }
    return 0;
}
