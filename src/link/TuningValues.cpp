/*
 * Turns a channel-table row into what online tuning needs and maps each of the three sliders to a
 * byte of the calibration block. Decade digits and the encode-tone group pick the byte within a
 * slider's table. SliderOffset converts between stored bytes and slider positions. ApplyWrites
 * builds the test frequency, test tone and byte writes that TuningSession queues, and the last two
 * functions read the oscillator and intermediate frequencies of a block as MHz text.
 */
#include "TuningValues.h"

#include <algorithm>

#include "codeplug/ChannelTable.h"
#include "core/ValueFormat.h"

namespace {

// Copies the raw bytes of any container with data() and size(), such as an encoded frequency or
// tone field.
QByteArray Bytes(const auto& field) {
    return QByteArray(reinterpret_cast<const char*>(field.data()), qsizetype(field.size()));
}

// 12800000 Hz gives "12.800MHz"; three decimals keep the kHz.
QString MegahertzText(double hz) {
    return QString::number(hz / 1000000.0, 'f', 3) + QStringLiteral("MHz");
}

uint8_t At(const QByteArray& image, int position) {
    return uint8_t(image.at(position));
}

}  // namespace

int DecadeDigit(const QString& frequencyText) {
    // Example: "462.5625" gives 6; "4" and "4x" give 0.
    return frequencyText.size() > 1 && frequencyText[1].isDigit() ? frequencyText[1].digitValue()
                                                                  : 0;
}

// DCS is recognised only by a leading 'D'. Unparsable text, tones below 67.0 Hz and tones above
// 254.1 Hz give -1.
int ToneGroup(const QString& toneText) {
    if (toneText.isEmpty()) {
        return -1;
    }
    if (toneText.startsWith(QLatin1Char('D'))) {
        return 5;
    }
    bool ok = false;
    const double hz = toneText.toDouble(&ok);
    if (!ok || hz < 67.0) {
        return -1;
    }
    // Each limit belongs to the group below it.
    constexpr double kUpperLimits[] = {94.8, 141.3, 183.5, 218.1, 254.1};
    // Example: 94.8 gives 0, 100.0 gives 1, 254.1 gives 4.
    for (int group = 0; group < 5; ++group) {
        if (hz <= kUpperLimits[group]) {
            return group;
        }
    }
    return -1;
}

QList<int> TuningChannelNumbers(const TChannelTable& table) {
    QList<int> numbers;
    // A channel number is one less than its row; rows up to kTitleRow are skipped.
    for (int row = kTitleRow + 1; row < table.RowCount(); ++row) {
        if (!table.Text(kColRx, row).isEmpty()) {
            numbers << row - 1;
        }
    }
    return numbers;
}

TuningChannel TuningChannelOf(const TChannelTable& table, int channel) {
    const int row = RowOfChannel(channel);
    const QString noneWord = table.Choices().noneWord;
    // The table shows noneWord for no tone, and the tone kept for sending is then empty. An empty
    // encode tone gives group -1 and disables the tone-level slider.
    const auto sent = [&noneWord](const QString& shown) {
        return shown == noneWord ? QString() : shown;
    };
    TuningChannel c;
    c.rx = table.Text(kColRx, row);
    c.tx = table.Text(kColTx, row);
    c.powerText = table.Text(kColPower, row);
    // Taken from the column's stored value, not its shown text: "1" is high, anything else low.
    c.powerIndex = table.Back(kColPower, row) == QLatin1String("1") ? 1 : 0;
    c.decodeShown = table.Text(kColDecode, row);
    c.encodeShown = table.Text(kColEncode, row);
    c.decode = sent(c.decodeShown);
    c.encode = sent(c.encodeShown);
    c.rxDigit = DecadeDigit(c.rx);
    c.txDigit = c.tx.isEmpty() ? 0 : DecadeDigit(c.tx);
    c.encodeGroup = ToneGroup(c.encode);
    return c;
}

int SliderMaximum(TuningSlider slider) {
    return slider == TuningSlider::Power ? 127 : 255;
}

int SliderOffset(TuningSlider slider, const TuningChannel& channel) {
    // Only high power is shifted: positions 0 to 127 stand for stored bytes 128 to 255, and a
    // stored 200 shows as 72.
    return slider == TuningSlider::Power && channel.powerIndex == 1 ? -128 : 0;
}

bool SliderEnabled(TuningSlider slider, const TuningChannel& channel) {
    switch (slider) {
        case TuningSlider::Power:
            return !channel.tx.isEmpty();
        case TuningSlider::Sensitivity:
            return true;
        case TuningSlider::ToneLevel:
            return !channel.tx.isEmpty() && !channel.encode.isEmpty();
    }
    return false;
}

int SliderAddress(TuningSlider slider, const TuningChannel& channel) {
    using namespace tuning;
    // Example: transmit 462.5625 with encode tone 100.0 (group 1) puts tone level at 0x4C + 10 + 6
    // = 0x5C and high power at 0x10 + 6 = 0x16. DCS with digit 9 reaches 0x4C + 59 = 0x87.
    switch (slider) {
        case TuningSlider::Power:
            return (channel.powerIndex == 1 ? kHighPower : kLowPower) + channel.txDigit;
        case TuningSlider::Sensitivity:
            return kSensitivity + channel.rxDigit;
        case TuningSlider::ToneLevel:
            return kToneLevel + 10 * channel.encodeGroup + channel.txDigit;
    }
    return 0;
}

int SliderPosition(TuningSlider slider, const TuningChannel& channel, const QByteArray& image) {
    // Without an encode group the address would fall below kToneLevel, so nothing is read.
    if (slider == TuningSlider::ToneLevel && channel.encodeGroup < 0) {
        return 0;
    }
    const int stored = uint8_t(image.at(SliderAddress(slider, channel)));
    // Example: high power stored 100 gives -28, kept at 0.
    return std::clamp(stored + SliderOffset(slider, channel), 0, SliderMaximum(slider));
}

int StoredByte(TuningSlider slider, const TuningChannel& channel, int value) {
    // The inverse of SliderPosition for in-range values: position 72 on high power stores 200, and
    // 300 on sensitivity stores 255.
    return std::clamp(value, 0, SliderMaximum(slider)) - SliderOffset(slider, channel);
}

std::vector<TuningWrite> ApplyWrites(TuningSlider slider, const TuningChannel& channel, int value) {
    using namespace tuning;
    const char byte = char(StoredByte(slider, channel, value));
    const int address = SliderAddress(slider, channel);
    // Sensitivity tests on the receive frequency with the decode tone. Power and tone level use
    // the transmit frequency and the encode tone, with powerIndex appended after the tone. "MHz"
    // is added before the frequency is encoded.
    if (slider == TuningSlider::Sensitivity) {
        return {{kTestFrequency, Bytes(EncodeFreqText(channel.rx + QStringLiteral("MHz")))},
                {kTestTone, Bytes(EncodeToneText(channel.decode))},
                {address, QByteArray(1, byte)}};
    }
    return {{kTestFrequency, Bytes(EncodeFreqText(channel.tx + QStringLiteral("MHz")))},
            {kTestTone, Bytes(EncodeToneText(channel.encode)) + char(channel.powerIndex)},
            {address, QByteArray(1, byte)}};
}

QString OscillatorText(const QByteArray& image) {
    using tuning::kOscillator;
    // Four bytes from kOscillator give Hz.
    return MegahertzText(PackBytes(At(image, kOscillator), At(image, kOscillator + 1),
                                   At(image, kOscillator + 2), At(image, kOscillator + 3)));
}

QString IntermediateText(const QByteArray& image) {
    using tuning::kIntermediate;
    // Three bytes from kIntermediate count in units of 10 Hz: a count of 1,280,000 gives
    // "12.800MHz".
    return MegahertzText(10.0 * PackBytes(At(image, kIntermediate), At(image, kIntermediate + 1),
                                          At(image, kIntermediate + 2), 0));
}
