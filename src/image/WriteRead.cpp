/*
 * Packs program values into fixed-size records and unpacks them: header, channel, two function
 * records, message, band and map records. Each encoder except EncodeMap starts from an erased
 * record of 0xFF bytes and writes only the bytes it owns; EncodeMap starts from zeros. Each
 * decoder reads the same positions back, so an encoder and its decoder must change together.
 */
#include "WriteRead.h"

#include "codeplug/ChannelChoices.h"

#include "core/ValueFormat.h"

namespace {

// Pads to two digits with a leading zero, e.g. 7 becomes 07.
QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Record B bytes 0 to 9, in record order.
constexpr int TFun::*kFunBLayout[] = {
    &TFun::VoicePrompt, &TFun::Voice,      &TFun::ScanSwitch,    &TFun::VoxFun,
    &TFun::VoxLevel,    &TFun::VoxInhibit, &TFun::VolLowInhibit, &TFun::VolHighInhibit,
    &TFun::RxAlarm,     &TFun::FmRadio,
};

}  // namespace

QByteArray RecordBytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()), kRecordSize);
}

// Starts erased, so bytes past the end of the array stay 0xFF; an offset beyond the end yields an
// all-erased record.
Record RecordFrom(const QByteArray& bytes, int offset) {
    Record record = TBWriteRead::FillEmpty();
    for (int i = 0; i < kRecordSize && offset + i < bytes.size(); ++i) {
        record[i] = uint8_t(bytes[offset + i]);
    }
    return record;
}

Record TBWriteRead::FillEmpty() {
    Record record;
    record.fill(0xFF);
    return record;
}

Record TBWriteRead::EncodeHeader(const QString& modelText, const QString& bandDigits,
                                 const QString& dateText) {
    Record record = FillEmpty();
    // The model text is padded with blanks and cut to 5 characters, so it always fills bytes 0 to
    // 4.
    const QByteArray model = (modelText + QString(8, QLatin1Char(' '))).left(5).toLatin1();
    for (int i = 0; i < 5; ++i) {
        record[i] = uint8_t(model[i]);
    }
    for (int i = 0; i < 3; ++i) {
        // Bytes 5 to 7 take three two-character pairs of bandDigits through HexByte; DecodeHeader
        // writes each byte back as two upper-case hex digits.
        record[5 + i] = HexByte(bandDigits.mid(2 * i, 2));
    }
    // dateText is read at the fixed positions of the text DecodeHeader builds: the year in
    // characters 0 to 3, then two-digit fields at 5, 8, 11 and 14. The year is split low byte
    // first into bytes 8 and 9.
    const int year = dateText.left(4).toInt();
    record[8] = uint8_t(year % 256);
    record[9] = uint8_t(year / 256);
    record[10] = uint8_t(dateText.mid(5, 2).toInt());
    record[11] = uint8_t(dateText.mid(8, 2).toInt());
    record[12] = uint8_t(dateText.mid(11, 2).toInt());
    record[13] = uint8_t(dateText.mid(14, 2).toInt());
    return record;
}

HeaderFields TBWriteRead::DecodeHeader(const Record& record) {
    HeaderFields fields;
    for (int i = 0; i < 5; ++i) {
        fields.modelText += QChar(record[i]);
    }
    for (int i = 5; i < 8; ++i) {
        fields.bandDigits += QStringLiteral("%1").arg(record[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    // Byte 9 is the high byte, e.g. byte 8 = 10 and byte 9 = 1 give 266.
    const int year = record[9] * 256 + record[8];
    fields.dateText = QStringLiteral("%1-%2-%3 %4:%5")
                          .arg(year)
                          .arg(TwoDigits(record[10]), TwoDigits(record[11]), TwoDigits(record[12]),
                               TwoDigits(record[13]));
    return fields;
}

Record TBWriteRead::EncodeChannel(const ChannelValues& values) {
    Record record = FillEmpty();
    const FreqField rx = EncodeFreq(values.RxMHz);
    std::copy(rx.begin(), rx.end(), record.begin());
    // Without transmit, bytes 4 to 7 stay erased. DecodeChannel turns a transmit field that
    // DecodeFreq cannot read into kNoTransmit.
    if (values.HasTransmit()) {
        const FreqField tx = EncodeFreq(values.TxMHz);
        std::copy(tx.begin(), tx.end(), record.begin() + 4);
    }
    if (!values.DecodeTone.isEmpty()) {
        const ToneField tone = EncodeTone(values.DecodeTone);
        record[8] = tone[0];
        record[9] = tone[1];
    }
    if (!values.EncodeTone.isEmpty()) {
        const ToneField tone = EncodeTone(values.EncodeTone);
        record[10] = tone[0];
        record[11] = tone[1];
    }
    // Byte 12 is cleared before the choice bits are ORed in, so the erased 0xFF never mixes into
    // them. Only the lowest bit of each choice value is kept, at that choice's bit position.
    record[12] = 0;
    for (const ChannelChoice& choice : ChannelChoices()) {
        record[12] |= uint8_t((values.*choice.field & 1) << choice.bit);
    }
    return record;
}

std::optional<ChannelValues> TBWriteRead::DecodeChannel(const Record& record) {
    const auto rx = DecodeFreq({record[0], record[1], record[2], record[3]});
    // A receive field that DecodeFreq cannot read means the record holds no channel.
    if (!rx) {
        return std::nullopt;
    }
    ChannelValues values;
    values.RxMHz = *rx;
    values.TxMHz = DecodeFreq({record[4], record[5], record[6], record[7]})
                       .value_or(ChannelValues::kNoTransmit);
    values.DecodeTone = DecodeTone({record[8], record[9]});
    values.EncodeTone = DecodeTone({record[10], record[11]});
    for (const ChannelChoice& choice : ChannelChoices()) {
        values.*choice.field = (record[12] >> choice.bit) & 1;
    }
    return values;
}

Record TBWriteRead::EncodeFunA(const TFun& fun) {
    Record record = FillEmpty();
    // Byte 0 packs BattSave into bit 1 and BeepTone into bit 0, e.g. 1 and 1 give 3; DecodeFunA
    // splits them the same way.
    record[0] = uint8_t(fun.BattSave * 2 | fun.BeepTone);
    record[1] = uint8_t(fun.Squelch);
    record[2] = uint8_t(fun.SideKey);
    record[3] = uint8_t(fun.TxTimeout);
    return record;
}

void TBWriteRead::DecodeFunA(const Record& record, TFun& fun) {
    fun.BattSave = (record[0] >> 1) & 1;
    fun.BeepTone = record[0] & 1;
    fun.Squelch = record[1];
    fun.SideKey = record[2];
    fun.TxTimeout = record[3];
}

Record TBWriteRead::EncodeFunB(const TFun& fun) {
    Record record = FillEmpty();
    // kFunBLayout fixes each field's byte position for both encode and decode; bytes after its
    // last entry stay erased.
    for (int i = 0; i < int(std::size(kFunBLayout)); ++i) {
        record[i] = uint8_t(fun.*kFunBLayout[i]);
    }
    return record;
}

void TBWriteRead::DecodeFunB(const Record& record, TFun& fun) {
    for (int i = 0; i < int(std::size(kFunBLayout)); ++i) {
        fun.*kFunBLayout[i] = record[i];
    }
}

Record TBWriteRead::EncodeMessage(const QByteArray& text) {
    Record record = FillEmpty();
    // At most kRecordSize bytes are copied, and the rest of the record stays 0xFF.
    for (int i = 0; i < kRecordSize && i < text.size(); ++i) {
        record[i] = uint8_t(text[i]);
    }
    return record;
}

QByteArray TBWriteRead::DecodeMessage(const Record& record) {
    QByteArray text;
    for (uint8_t byte : record) {
        // 0xFF is dropped wherever it appears, not only at the end.
        if (byte != 0xFF) {
            text += char(byte);
        }
    }
    return text;
}

Record TBWriteRead::EncodeBand(uint8_t bandIndex, const QString& modelCode) {
    Record record = FillEmpty();
    record[0] = 0;
    record[1] = 0;
    record[2] = bandIndex;
    // The code is padded with blanks to 4 characters and stored reversed in bytes 6 down to 3. For
    // example, AB puts A in byte 6, B in byte 5 and blanks in bytes 4 and 3. Byte 7 holds the
    // letter P.
    const QByteArray code = (modelCode + QStringLiteral("    ")).left(4).toLatin1();
    for (int i = 0; i < 4; ++i) {
        record[6 - i] = uint8_t(code[i]);
    }
    record[7] = 'P';
    return record;
}

BandFields TBWriteRead::DecodeBand(const Record& record) {
    QString code;
    // Reading bytes 6 down to 3 undoes the reversal done by EncodeBand.
    for (int i = 6; i >= 3; --i) {
        code += QChar(record[i]);
    }
    // Trimming drops blanks and control characters at both ends.
    int first = 0;
    int last = code.size();
    while (first < last && code[first].unicode() <= ' ') {
        ++first;
    }
    while (last > first && code[last - 1].unicode() <= ' ') {
        --last;
    }
    // Returns the band index from byte 2 with the trimmed code, so AB padded by EncodeBand comes
    // back as AB.
    return {record[2], code.mid(first, last - first)};
}

Record TBWriteRead::EncodeMap(const QString& bits) {
    Record record;
    // Map records start from zeros, not 0xFF, so positions the bits text does not reach read as 0.
    record.fill(0x00);
    for (int i = 0; i < kRecordSize && i * 8 < bits.size(); ++i) {
        // Each byte takes the next eight characters of bits through ReverseText and
        // BinaryTextToInt.
        record[i] = uint8_t(BinaryTextToInt(ReverseText(bits.mid(i * 8, 8))).toInt());
    }
    return record;
}
