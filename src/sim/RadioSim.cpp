/*
 * Simulates a radio behind a byte stream. Receive takes bytes, drops a session after an idle gap
 * and watches for the programming greeting or, when idle, for the run of zeros that opens tuning.
 * AddToFrame cuts the other bytes into frames by their first byte. OnFrame counts each frame,
 * applies the configured faults_ and hands it to the programming or tuning handler. Replies pass
 * through Answer, Send and Emit, which may shorten, pad, delay or split them before the Reply
 * signal.
 */
#include "RadioSim.h"

#include <QTimer>

#include "link/ProtocolBytes.h"
#include "link/TuningValues.h"
#include "sim/RadioCalibration.h"

namespace {

using namespace protocol;

const QByteArray kGreetingText = kGreeting;

}  // namespace

RadioSim::RadioSim(const QString& modelCode, const QByteArray& image, QObject* parent)
    : QObject(parent),
      modelCode_(modelCode),
      image_(image),
      calibration_(sim::DefaultCalibration()) {
    sinceLastByte_.start();
}

int RadioSim::FrameLength(uint8_t first) const {
    switch (first) {
        case kStart:  // identification request
        case kAck:
        case kEnd:
            return 1;
        case kRead:
            return kBlockCommandLength;
        case kWrite:
        case kWriteFunB:
            return kWriteFrameLength;
        default:
            return 0;  // not a command: ignored
    }
}

void RadioSim::Receive(const QByteArray& bytes) {
    // restart returns the time since the previous byte. A gap longer than idleResetMs_ ends the
    // session, lifts the silence and drops any half frame.
    if (sinceLastByte_.restart() > idleResetMs_) {
        programming_ = false;
        silent_ = false;
        pending_.clear();
    }
    for (char byte : bytes) {
        // The greeting is checked before anything else, so it can break into a tuning session left
        // without its end byte.
        if (WatchForGreeting(byte)) {
            continue;
        }
        if (!programming_ && !tuning_) {
            // An idle radio listens for the greetings only.
            zeroRun_ = byte == 0 ? zeroRun_ + 1 : 0;
            // Any nonzero byte resets the count, so only kGreetingLength zeros in a row start a
            // tuning session.
            if (zeroRun_ == tuning::kGreetingLength) {
                zeroRun_ = 0;
                tuning_ = true;
                OnFrame(QByteArray(tuning::kGreetingLength, '\0'));
            }
            continue;
        }
        AddToFrame(byte);
    }
}

bool RadioSim::WatchForGreeting(char byte) {
    // The programming greeting is heard when idle and in a tuning session left without its
    // end byte.
    if (programming_) {
        return false;
    }
    // The window keeps only the last bytes, as many as the greeting has, so the greeting is found
    // wherever it starts.
    greetingWindow_ = (greetingWindow_ + byte).right(kGreetingText.size());
    if (greetingWindow_ != kGreetingText) {
        return false;
    }
    greetingWindow_.clear();
    tuning_ = false;
    pending_.clear();
    programming_ = true;
    OnFrame(kGreetingText);
    return true;
}

void RadioSim::AddToFrame(char byte) {
    pending_ += byte;
    const int length =
        tuning_ ? sim::TuningFrameLength(pending_) : FrameLength(uint8_t(pending_[0]));
    // An unknown first byte is dropped. A -1 from a write still lacking its length byte never
    // equals the size, so the frame simply keeps growing.
    if (length == 0) {
        pending_.clear();
    } else if (pending_.size() == length) {
        const QByteArray frame = pending_;
        pending_.clear();
        OnFrame(frame);
    }
}

void RadioSim::Answer(QByteArray reply) {
    if (silent_) {
        return;
    }
    // Cutting short happens once and halves the reply, so 10 bytes become 5.
    if (faults_.cutReplyShort && reply.size() > 1) {
        faults_.cutReplyShort = false;
        reply.truncate(reply.size() / 2);
    }
    if (faults_.strayByteBeforeReadReply && reply.size() == kReadReplyLength) {
        reply.prepend('\x5A');
    }
    // Once enough frames have passed, every reply becomes acks, three more than the reply had
    // bytes.
    if (faults_.floodAckAfterFrames >= 0 && frames_ > faults_.floodAckAfterFrames) {
        reply = QByteArray(reply.size() + 3, char(kAck));
    }
    if (frames_ == faults_.lateReplyFrame) {
        QTimer::singleShot(faults_.lateReplyMs, this, [this, reply] { Send(reply); });
    } else {
        Send(reply);
    }
    // The stray byte goes straight to Reply, not through Emit, so it does not restart the idle
    // clock.
    if (faults_.strayByteAfterReplyMs >= 0) {
        QTimer::singleShot(faults_.strayByteAfterReplyMs, this,
                           [this] { emit Reply(QByteArray(1, '\x5A')); });
    }
}

void RadioSim::Send(const QByteArray& reply) {
    if (faults_.byteGapMs < 0) {
        Emit(reply);
        return;
    }
    // Byte i leaves i × byteGapMs after the call, so a gap of 2 sends at 0, 2, 4 ms and so on.
    for (int i = 0; i < reply.size(); ++i) {
        QTimer::singleShot(i * faults_.byteGapMs, this,
                           [this, byte = reply.mid(i, 1)] { Emit(byte); });
    }
}

void RadioSim::Emit(const QByteArray& bytes) {
    sinceLastByte_.restart();  // a radio that has just answered is still in its session
    emit Reply(bytes);
}

void RadioSim::OnFrame(const QByteArray& frame) {
    ++frames_;
    emit FrameReceived(frame);
    // A line break or hang-up frame is never dispatched and gets no answer. A frame that turns the
    // radio silent is still handled, but Answer drops its reply.
    if (frames_ == faults_.lineBreakAfterFrames) {
        emit LineBreak();
        return;
    }
    if (frames_ == faults_.hangUpAfterFrames) {
        silent_ = true;
        emit HangUp();
        return;
    }
    if (frames_ == faults_.silentAfterFrames) {
        silent_ = true;
    }
    if (tuning_) {
        OnTuningFrame(frame);
    } else {
        OnProgrammingFrame(frame);
    }
}

QByteArray RadioSim::IdentReply() const {
    // A code of "AB" gives "PAB  " followed by the three fixed bytes, and a longer code is cut to
    // 4 characters.
    return "P" + modelCode_.toLatin1().leftJustified(4, ' ', true) + QByteArray("\x01\x00\x00", 3);
}

void RadioSim::OnProgrammingFrame(const QByteArray& frame) {
    const uint8_t command = uint8_t(frame[0]);
    if (frame == kGreetingText) {
        wroteMemory_ = false;
        // The stray zeros come before the ack, and only on the first greeting after being set.
        QByteArray reply(faults_.strayBytesBeforeGreeting, '\x00');
        faults_.strayBytesBeforeGreeting = 0;
        reply += char(faults_.wrongGreetingReply ? kNak : kAck);
        faults_.wrongGreetingReply = false;
        Answer(reply);
    } else if (command == kStart) {
        Answer(IdentReply());
    } else if (command == kAck) {
        Answer(QByteArray(1, char(kAck)));
    } else if (command == kRead) {
        const int address = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
        QByteArray data = image_.mid(address, kBlockLength);
        data += QByteArray(kBlockLength - data.size(), char(0xFF));
        // The first four bytes of a read reply are not examined; this radio echoes the
        // command's address and length behind a 'W'.
        Answer(char(kWrite) + frame.mid(1, 3) + data);
    } else if (command == kWrite || command == kWriteFunB) {
        const int address = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
        // A write past the image's end is not stored, but it is still acknowledged and still
        // counts as a write.
        if (address + kBlockLength <= image_.size()) {
            image_.replace(address, kBlockLength, frame.mid(kBlockCommandLength, kBlockLength));
            // Only a corruptAddress inside the block just written is inverted; a block at 0x0100
            // with corruptAddress 0x0105 gives corrupt = 5.
            const int corrupt = faults_.corruptAddress - address;
            if (corrupt >= 0 && corrupt < kBlockLength) {
                image_[faults_.corruptAddress] = char(~image_[faults_.corruptAddress]);
            }
        }
        wroteMemory_ = true;
        Answer(QByteArray(1, faults_.writeReply));
    } else if (command == kEnd) {
        programming_ = false;
        // WriteCompleted is emitted only for a session that wrote at least one block, and at most
        // once per session.
        if (wroteMemory_) {
            wroteMemory_ = false;
            emit WriteCompleted();
        }
    }
}
