/*
 * Converts a codeplug to the bytes of a .dat file and back, record by record, following
 * MemoryLayout. Encoding fills a buffer of the model's record count with 0xFF, writes the header
 * at record 0, then writes every layout record at its file position. Decoding checks, in order,
 * that the file is long enough for a header, that the header's model code is known, that the size
 * matches that model exactly and that the band digits are decimal. It then decodes the records
 * marked readable and rejects values no saved file could hold. Each error names what failed.
 */
#include "DataFileCodec.h"

#include <cmath>

#include "core/MacType.h"
#include "core/ValueFormat.h"
#include "image/MemoryLayout.h"
#include "image/ReadCheck.h"
#include "image/WriteRead.h"

namespace {

// An empty string counts as all decimal.
bool AllDecimal(const QString& digits) {
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// What no file this program saves can hold: a band of another model or a frequency outside
// the model's limits. An unknown band index is no such damage; it falls back to the first
// band of the list.
QString ValueNoSavedFileHolds(const Codeplug& codeplug, const TMacList& models) {
    // The band text belongs to a model other than the codeplug's.
    if (const TMacType* owner = OtherOwnerOfBand(models, *codeplug.model, codeplug.bandText)) {
        return QStringLiteral("the band record names \"%1\", a band of the %2, not of the %3")
            .arg(codeplug.bandText, owner->Name(), codeplug.model->Name());
    }
    const QStringList outside = FrequenciesOutsideTheModel(codeplug);
    // Only the first out-of-range frequency is reported.
    return outside.isEmpty() ? QString() : outside.front();
}

}  // namespace

QString BandDigits(const QString& bandText) {
    const BandEdges edges = ParseBandText(bandText);
    auto threeDigits = [](double mhz) {
        // Each edge is rounded to whole MHz and padded to three digits; edges 50 and 54 give
        // "050054".
        return QStringLiteral("%1").arg(qint64(std::llround(mhz)), 3, 10, QLatin1Char('0'));
    };
    return threeDigits(edges.low) + threeDigits(edges.high);
}

QByteArray EncodeDataFile(const Codeplug& codeplug, const TFrqList& bands, const QDateTime& saved) {
    const TMacType& model = *codeplug.model;
    // Records the layout does not fill (the gap) stay erased.
    QByteArray file(kRecordSize * model.FileRecordCount(), char(0xFF));
    // Record 0 holds 'P' followed by the model code, the band digits and the save time to the
    // minute.
    file.replace(0, kRecordSize,
                 RecordBytes(TBWriteRead::EncodeHeader(
                     QLatin1Char('P') + codeplug.modelCode, BandDigits(codeplug.bandText),
                     saved.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        // Records with a negative file position have no place in the file; record 0 is the header
        // written above.
        if (layout.filePosition >= 0) {
            file.replace(kRecordSize * layout.filePosition, kRecordSize,
                         RecordBytes(EncodeLayoutRecord(layout, codeplug, bands)));
        }
    }
    return file;
}

DecodedDataFile DecodeDataFile(const QByteArray& bytes, const TMacList& models,
                               const TFrqList& bands) {
    DecodedDataFile result;
    // Too short for a header means no model can be read, so unknownModel is set as well.
    if (bytes.size() < kRecordSize) {
        result.error = QStringLiteral("record 0: the file holds %1 bytes, too few for a header")
                           .arg(bytes.size());
        result.unknownModel = true;
        return result;
    }
    const HeaderFields header = TBWriteRead::DecodeHeader(RecordFrom(bytes, 0));
    // Drops the leading character, which is where the encoder put 'P', and trims the rest.
    const QString code = header.modelText.mid(1).trimmed();
    const TMacType* model = models.FindByCode(code);
    if (!model) {
        result.error =
            QStringLiteral("record 0: the model code '%1' belongs to no known model").arg(code);
        result.unknownModel = true;
        return result;
    }
    const int expectedSize = model->FileRecordCount() * kRecordSize;
    // An exact size ensures that every layout position decoded below lies inside the bytes.
    if (bytes.size() != expectedSize) {
        result.error = QStringLiteral("the file holds %1 bytes; a data file of the %2 holds %3")
                           .arg(bytes.size())
                           .arg(model->Name())
                           .arg(expectedSize);
        return result;
    }
    if (!AllDecimal(header.bandDigits)) {
        result.error = QStringLiteral("record 0: the band edges '%1' are not decimal digits")
                           .arg(header.bandDigits);
        return result;
    }
    result.dateText = header.dateText;

    Codeplug codeplug;
    codeplug.model = model;
    // The channel list is sized first so that DecodeLayoutRecord can assign channels by index.
    codeplug.channels.resize(model->ChannelCount());
    for (const LayoutRecord& layout : MemoryLayout(*model)) {
        // The maps follow from the channels and are not read back.
        if (layout.filePosition >= 0 && layout.read) {
            DecodeLayoutRecord(layout, RecordFrom(bytes, kRecordSize * layout.filePosition),
                               codeplug, models, bands);
        }
    }
    // Empty when the decoded values are ones a saved file can hold.
    result.error = ValueNoSavedFileHolds(codeplug, models);
    if (!result.error.isEmpty()) {
        return result;
    }
    // The codeplug is set only after every check has passed, so a failed decode returns no
    // codeplug.
    result.codeplug = std::move(codeplug);
    return result;
}
