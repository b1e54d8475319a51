/*
 * Builds the simulated radio's default calibration block and handles its tuning session. RadioSim
 * passes pending bytes to TuningFrameLength to find where a tuning frame ends. Each complete frame
 * then goes to OnTuningFrame, which reads or replaces bytes of calibration_ and answers.
 */
#include "RadioCalibration.h"

#include "link/TuningValues.h"
#include "sim/RadioSim.h"

namespace sim {

QByteArray DefaultCalibration() {
    using namespace tuning;
    // Bytes not set below stay 0xFF.
    QByteArray block(kBlockSize, char(0xFF));
    block[kTestTone + 2] = 0x01;                         // high power
    const QByteArray oscillator("\x00\x50\xC3\x00", 4);  // 12 800 000 Hz
    const QByteArray intermediate("\x90\x1C\x21", 3);    // 2 170 000 x 10 Hz
    block.replace(kOscillator, oscillator.size(), oscillator);
    block.replace(kIntermediate, intermediate.size(), intermediate);
    // Every decade digit gets its own values. Digit 3, for example, gives high power 194, low
    // power 83 and sensitivity 131, and in tone group 2 it gives 64 + 16 + 3 = 83 at kToneLevel +
    // 23.
    for (int digit = 0; digit < 10; ++digit) {
        block[kHighPower + digit] = char(200 - 2 * digit);
        block[kLowPower + digit] = char(80 + digit);
        block[kSensitivity + digit] = char(128 + digit);
        for (int group = 0; group < 6; ++group) {
            block[kToneLevel + 10 * group + digit] = char(64 + 8 * group + digit);
        }
    }
    return block;
}

int TuningFrameLength(const QByteArray& pending) {
    using namespace tuning;
    switch (uint8_t(pending.at(0))) {
        case 0x00:  // the greeting: five seed bytes
            return kGreetingLength;
        case kIdent:
        case kApply:
        case kEnd:
            return 1;
        case kAltIdentPrefix:
            return 2;
        case kRead:
            return kReadHeaderLength;
        case kWrite:
            // The fourth byte of a write carries its data count, so a write of 16 data bytes is
            // kReadHeaderLength + 16 bytes long.
            return pending.size() < kReadHeaderLength ? -1
                                                      : kReadHeaderLength + uint8_t(pending.at(3));
        default:
            // A zero length makes AddToFrame drop the byte.
            return 0;
    }
}

}  // namespace sim

// The tuning commands of the simulated radio.
void RadioSim::OnTuningFrame(const QByteArray& frame) {
    using namespace tuning;
    // The address is big-endian in bytes 1 and 2, so 0x01 0x20 gives 288. Frames shorter than the
    // header use address and length 0.
    const int address =
        frame.size() >= kReadHeaderLength ? (uint8_t(frame[1]) << 8 | uint8_t(frame[2])) : 0;
    const int length = frame.size() >= kReadHeaderLength ? uint8_t(frame[3]) : 0;
    switch (uint8_t(frame[0])) {
        case 0x00:
            // In the alternate mode set at the greeting, a bare kIdent gets no answer, and only
            // the two-byte prefixed form is answered.
            altIdent_ = faults_.tuningAltIdent;
            Answer(QByteArray(1, char(altIdent_ ? kAltAck : kAck)));
            break;
        case kIdent:
            if (!altIdent_) {
                Answer(IdentReply());
            }
            break;
        case kAltIdentPrefix:
            if (uint8_t(frame[1]) == kIdent) {
                Answer(IdentReply());
            }
            break;
        case kRead: {
            QByteArray data = calibration_.mid(address, length);
            // A read past the block's end is padded with 0xFF, so the reply always carries the
            // requested number of bytes.
            data += QByteArray(length - data.size(), char(0xFF));
            Answer(frame.left(kReadHeaderLength) + data);
            break;
        }
        case kWrite:
            // A write that would run past the block is not stored, but it still gets the usual
            // reply.
            if (address + length <= calibration_.size()) {
                calibration_.replace(address, length, frame.mid(kReadHeaderLength, length));
            }
            Answer(QByteArray(1, faults_.writeReply));
            break;
        case kEnd:
            tuning_ = false;
            break;
        default:  // kApply: the radio takes up the values, without a reply
            break;
    }
}
