/*
 * Turns a model's memory layout into the record lists that reads and writes move, checks read-back
 * blocks against written records, decodes read records into a codeplug, and converts between a
 * data file and a whole radio memory image. Every function walks MemoryLayout(model) in its order:
 * reads cover only layouts marked read, writes cover all of them, and the data-file conversions
 * cover layouts with a file position.
 */
#include "MemoryMap.h"

#include "core/MacType.h"
#include "image/DataFileCodec.h"

std::vector<int> ReadAddresses(const TMacType& model) {
    std::vector<int> addresses;
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        if (layout.read) {
            addresses.push_back(layout.radioAddress);
        }
    }
    return addresses;
}

std::vector<RecordWrite> WriteRecords(const Codeplug& codeplug, const TMacType& model,
                                      const TFrqList& bands) {
    std::vector<RecordWrite> writes;
    // Unlike ReadAddresses, every layout record is written, whether or not a read brings it back.
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        writes.push_back({layout.radioAddress, EncodeLayoutRecord(layout, codeplug, bands),
                          layout.writeCommand});
    }
    return writes;
}

QStringList CompareWrittenRecords(const std::vector<RecordWrite>& written,
                                  const std::map<int, QByteArray>& readBlocks) {
    QStringList lines;
    for (const RecordWrite& write : written) {
        const auto first = readBlocks.find(write.address);
        // A record comes back as two blocks, one at its address and one 8 bytes on, as ReadSteps
        // asks for them. If either half is missing, the record is skipped rather than reported.
        const auto second = readBlocks.find(write.address + 8);
        if (first == readBlocks.end() || second == readBlocks.end()) {
            continue;
        }
        const QByteArray sent = RecordBytes(write.record);
        const QByteArray held = first->second + second->second;
        if (held != sent) {
            lines << QStringLiteral("record at 0x%1 holds %2 instead of %3")
                         .arg(write.address, 4, 16, QLatin1Char('0'))
                         .arg(QString::fromLatin1(held.toHex(' ')),
                              QString::fromLatin1(sent.toHex(' ')));
        }
    }
    return lines;
}

Codeplug DecodeRadioRecords(const std::map<int, Record>& records, const TMacType& model,
                            const TMacList& models, const TFrqList& bands) {
    Codeplug codeplug;
    codeplug.model = &model;
    codeplug.channels.resize(model.ChannelCount());
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        const auto found = records.find(layout.radioAddress);
        // A read layout whose record did not come back is decoded from an empty filled record, so
        // its fields are still set. Layouts that are not read leave the codeplug as constructed.
        if (layout.read) {
            DecodeLayoutRecord(layout,
                               found == records.end() ? TBWriteRead::FillEmpty() : found->second,
                               codeplug, models, bands);
        }
    }
    return codeplug;
}

QByteArray RadioImageFromDataFile(const QByteArray& file, const TMacType& model) {
    // Radio addresses that the layout does not fill from the file stay 0xFF.
    QByteArray image(kRadioMemorySize, char(0xFF));
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        if (layout.filePosition >= 0) {
            image.replace(layout.radioAddress, kRecordSize,
                          file.mid(kRecordSize * layout.filePosition, kRecordSize));
        }
    }
    return image;
}

QByteArray DataFileFromRadioImage(const QByteArray& image, const TMacType& model,
                                  const TFrqList& bands, const QDateTime& saved) {
    QByteArray file(kRecordSize * model.FileRecordCount(), char(0xFF));
    for (const LayoutRecord& layout : MemoryLayout(model)) {
        // The file's first record is a header built from the image's band record: 'P' plus the
        // model code, the band's digits, and the save time to the minute.
        if (layout.kind == RecordKind::Band) {
            const BandFields band = TBWriteRead::DecodeBand(RecordFrom(image, layout.radioAddress));
            file.replace(
                0, kRecordSize,
                RecordBytes(TBWriteRead::EncodeHeader(
                    QLatin1Char('P') + model.Code(), BandDigits(bands.BandTextOf(band.bandIndex)),
                    saved.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));
        }
        if (layout.filePosition >= 0) {
            file.replace(kRecordSize * layout.filePosition, kRecordSize,
                         image.mid(layout.radioAddress, kRecordSize));
        }
    }
    return file;
}
