#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class TChannelTable;

// The calibration block of a radio as the tuning window moves it: 160 bytes read in ten
// reads of 16, of which positions 0x00 to 0x91 are written back on Cancel.
namespace tuning {

constexpr int kBlockSize = 160;
constexpr int kImageSize = 161;  // one spare position behind the block
constexpr int kReadLength = 16;
constexpr int kReadCount = 10;
constexpr int kRestoreSize = 0x92;  // 146 bytes: nine writes of 16 and one of 2

constexpr int kTestFrequency = 0x00;  // 4 bytes, frequency field
constexpr int kTestTone = 0x04;       // 2 bytes, tone field, then the power byte
constexpr int kOscillator = 0x08;     // 4 bytes, Hz, first byte lowest
constexpr int kIntermediate = 0x0C;   // 3 bytes, units of 10 Hz, first byte lowest
constexpr int kHighPower = 0x10;      // 10 bytes by transmit decade digit
constexpr int kLowPower = 0x1A;
constexpr int kSensitivity = 0x38;  // 10 bytes by receive decade digit
constexpr int kToneLevel = 0x4C;    // 6 groups of 10 by transmit decade digit

// The tuning commands; the greeting is the five tuning seeds.
constexpr uint8_t kIdent = 0x02;
constexpr uint8_t kAltIdentPrefix = 0x4D;  // 'M': 0x4D 0x02 after a greeting answered 0x07
constexpr uint8_t kRead = 0x53;            // 'S', address high, address low, length
constexpr uint8_t kWrite = 0x58;           // 'X', address high, address low, length, data
constexpr uint8_t kApply = 0x42;           // 'B': the radio takes up the values written
constexpr uint8_t kEnd = 0x45;             // 'E'
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kAltAck = 0x07;  // greeting answer: identify with 0x4D 0x02
constexpr int kGreetingLength = 5;
constexpr int kIdentReplyLength = 8;
constexpr int kReadHeaderLength = 4;  // not examined, before the data of a read

}  // namespace tuning

// The three values a technician adjusts; the numbers are the sliders' tags.
enum class TuningSlider { Power = 1, Sensitivity = 2, ToneLevel = 3 };

// The decade digit of a frequency: the second character of its text (462.xxx gives 6);
// 0 when that is no digit.
int DecadeDigit(const QString& frequencyText);

// The encode-tone group of a tone text: -1 for none or out of range, 0 to 4 by CTCSS
// frequency, 5 for DCS.
int ToneGroup(const QString& toneText);

// The channel under test, as the channel table shows it.
struct TuningChannel {
    QString rx;
    QString tx;  // empty for a receive-only channel
    QString powerText;
    int powerIndex = 0;  // 1 high, 0 low
    QString decodeShown;
    QString encodeShown;
    QString decode;  // the tone kept for sending: empty for none
    QString encode;
    int rxDigit = 0;
    int txDigit = 0;
    int encodeGroup = -1;
};

// The channels whose receive frequency is not empty, in table order.
QList<int> TuningChannelNumbers(const TChannelTable& table);
TuningChannel TuningChannelOf(const TChannelTable& table, int channel);

int SliderMaximum(TuningSlider slider);
// Added to a stored byte to give the slider position: -128 for high power, else 0.
int SliderOffset(TuningSlider slider, const TuningChannel& channel);
// Power and tone level need a transmit frequency; tone level also an encode tone.
bool SliderEnabled(TuningSlider slider, const TuningChannel& channel);
// The block position of the byte the slider adjusts for the channel.
int SliderAddress(TuningSlider slider, const TuningChannel& channel);
// The stored byte plus the offset, kept inside the slider's range; 0 while disabled by a
// missing tone.
int SliderPosition(TuningSlider slider, const TuningChannel& channel, const QByteArray& image);
// The byte stored for a slider position or a typed value: the value kept inside the
// slider's range, minus the offset.
int StoredByte(TuningSlider slider, const TuningChannel& channel, int value);

struct TuningWrite {
    int address;
    QByteArray data;
};
// The three writes that apply a value: the channel's frequency, its tone (and power), the
// byte. Throws ConversionError on a frequency or tone text that cannot be encoded.
std::vector<TuningWrite> ApplyWrites(TuningSlider slider, const TuningChannel& channel, int value);

// "12.800MHz": the reference oscillator and the intermediate frequency of a block.
QString OscillatorText(const QByteArray& image);
QString IntermediateText(const QByteArray& image);
