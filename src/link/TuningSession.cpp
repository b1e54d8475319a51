/*
 * Drives online tuning as queued sequences. Each sequence fills queue_ with frames and SendQueue
 * starts it. Every reply passes through OnDataAvailable and CheckReply, and the next frame goes
 * out after a short pause. Connect's greeting, identification and ten reads fill image_, and also
 * imageCopy_ until the window first shows. Apply queues three writes and Restore writes imageCopy_
 * back. These sequences end in Complete once their last entry, which awaits no reply, is sent, or
 * in OnReplyTimer when a reply is missing or wrong; both clear busy_, which keeps Apply idle
 * meanwhile.
 */
#include "TuningSession.h"

#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"

using namespace tuning;

// Tuning notices carry no detail, so NoticeText gets an empty one.
void CatalogueTuningNotices::Tell(TransferNotice notice) {
    ShowMessageBox(App().language.Confirmation, NoticeText(notice, {}), kNotice);
}

// The timers are children of the session. Both byte arrays start as kImageSize zero bytes, so
// later reads and writes index into an existing array.
TuningSession::TuningSession(BytePort& port, TuningNotices& notices, const TuningTiming& timing,
                             QObject* parent)
    : QObject(parent),
      port_(port),
      notices_(notices),
      timing_(timing),
      replyTimer_(this),
      closeTimer_(this),
      enableTimer_(this),
      pauseTimer_(this),
      image_(kImageSize, '\0'),
      imageCopy_(kImageSize, '\0') {
    // Each named timer fires once per start; starting it while it runs restarts its interval.
    const auto setUp = [this](QTimer& timer, const char* name, int ms,
                              void (TuningSession::*slot)()) {
        timer.setObjectName(QLatin1String(name));
        timer.setSingleShot(true);
        timer.setInterval(ms);
        connect(&timer, &QTimer::timeout, this, slot);
    };
    setUp(replyTimer_, "TryTime", timing_.replyTimeoutMs, &TuningSession::OnReplyTimer);
    setUp(closeTimer_, "CTimer", timing_.closeDelayMs, &TuningSession::OnCloseTimer);
    setUp(enableTimer_, "KTimer", timing_.enableDelayMs, &TuningSession::OnEnableTimer);
    pauseTimer_.setSingleShot(true);
    // A precise timer keeps the short command pauses (20 ms by default) from being stretched by
    // coarse rounding.
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pauseTimer_, &QTimer::timeout, this, [this] {
        // Taken out first: the action may start the next pause.
        const std::function<void()> action = std::move(pausedAction_);
        action();
    });
    connect(&port_, &BytePort::DataAvailable, this, &TuningSession::OnDataAvailable);
}

void TuningSession::After(int ms, std::function<void()> action) {
    // One pause at a time: a new one, or the end of the sequence, cancels the one pending.
    pausedAction_ = std::move(action);
    // Starting a running timer restarts it, so the action replaced above is dropped without
    // running.
    pauseTimer_.start(ms);
}

// On a failed open the close timer runs, so the window closes without ever showing. On success,
// closeWhenDone_ makes a timeout during this first connection close the window too; Complete
// clears it once the connection succeeds.
void TuningSession::Start() {
    port_.Close();
    After(timing_.portOpenPauseMs, [this] {
        if (port_.Open(portName_) != BytePort::OpenError::None) {
            notices_.Tell(TransferNotice::LPortError);
            closeTimer_.start();
            emit SequenceEnded(false);
            return;
        }
        port_.DiscardInput();
        port_.DiscardOutput();
        closeWhenDone_ = true;
        Connect();
    });
}

// Entry 0 sends the first kGreetingLength tuning seeds and expects kAck, or kAltAck as handled in
// CheckReply. Entry 1 expects kIdentReplyLength bytes, which are judged by their model code, not
// by an acknowledgement byte.
void TuningSession::QueueGreeting() {
    const auto& seeds = App().all.TuningSeeds;
    queue_[0] = {QByteArray(reinterpret_cast<const char*>(seeds.data()), kGreetingLength), 1, kAck,
                 true};
    queue_[1] = {QByteArray(1, char(kIdent)), kIdentReplyLength, 0, false};
}

// A write updates image_ even when refreshing_ keeps it out of the queue. A frame is command,
// address high, address low, length, then a write's data; a read at 0x30 of 16 is 53 00 30 10 and
// expects 4 + 16 = 20 bytes. queueLength_ becomes position + 1, so entries must be queued in
// rising position.
void TuningSession::QueueCommand(uint8_t command, int address, const QByteArray& data, int position,
                                 int length) {
    if (command == kWrite) {
        image_.replace(address, length, data.left(length));
    }
    if (refreshing_) {
        return;
    }
    TuningEntry& entry = queue_[position];
    entry.frame = QByteArray(1, char(command));
    entry.frame += char((address >> 8) & 0xFF);
    entry.frame += char(address & 0xFF);
    entry.frame += char(length);
    entry.greeting = false;
    if (command == kWrite) {
        entry.frame += data.left(length);
        entry.replyLength = 1;
        entry.acknowledgement = kAck;
    } else {
        entry.replyLength = kReadHeaderLength + length;
        entry.acknowledgement = 0;
    }
    queueLength_ = position + 1;
}

void TuningSession::QueueEnd(int position) {
    queue_[position] = {QByteArray(1, char(kEnd)), 0, 0, false};
}

// Positions 2 to 11 read addresses 0, 16, up to 144, covering the 160-byte block; SendQueue then
// appends kApply at 12. refreshing_ is raised only after queuing, or QueueCommand would skip the
// reads, and it stays up so Complete emits ChannelRefreshDue.
void TuningSession::Connect() {
    refreshing_ = false;
    QueueGreeting();
    for (int i = 0; i < kReadCount; ++i) {
        QueueCommand(kRead, kReadLength * i, {}, i + 2, kReadLength);
    }
    refreshing_ = true;
    SendQueue();
}

// A lone end frame awaits no reply: SendQueue sends it at once and starts the close timer, with no
// Complete and no SequenceEnded.
void TuningSession::Finish() {
    QueueEnd(0);
    queueLength_ = 1;
    SendQueue();
}

void TuningSession::Restore() {
    closeWhenDone_ = true;
    // The entries are made whatever the display is doing: a restore must send them all.
    refreshing_ = false;
    QueueGreeting();
    for (int i = 0; i < kReadCount; ++i) {
        const int address = kReadLength * i;
        // Lengths are 16 up to address 0x80, then 0x92 - 0x90 = 2 at 0x90, so exactly kRestoreSize
        // bytes go back.
        const int length = std::min(kReadLength, kRestoreSize - address);
        QueueCommand(kWrite, address, imageCopy_.mid(address, length), i + 2, length);
    }
    // With the end frame last, SendQueue adds no kApply, and Complete closes the window because
    // closeWhenDone_ is set.
    QueueEnd(kQueueSize - 1);
    queueLength_ = kQueueSize;
    SendQueue();
}

void TuningSession::RestoreBlock(const QByteArray& block) {
    // At most kBlockSize bytes replace as many, so imageCopy_ keeps its length; a 146-byte block
    // replaces positions 0 to 145 and leaves the rest as read.
    imageCopy_.replace(0, std::min<qsizetype>(block.size(), kBlockSize), block.left(kBlockSize));
    Restore();
}

void TuningSession::SendQueue() {
    if (!port_.IsOpen()) {
        return;
    }
    // kApply is appended unless the queue already ends in kEnd or is full, so Apply's three writes
    // become four entries.
    if (uint8_t(queue_[queueLength_ - 1].frame.at(0)) != kEnd && queueLength_ < kQueueSize) {
        queue_[queueLength_++] = {QByteArray(1, char(kApply)), 0, 0, false};
    }
    progressMaximum_ = queueLength_;
    SetProgress(0, progressVisible_);
    replyTimer_.stop();
    pauseTimer_.stop();  // nothing of an earlier sequence goes on
    busy_ = true;
    awaiting_ = false;
    // Reset so that a timeout reports only a write of this sequence.
    firstUnconfirmedWrite_ = -1;
    currentEntry_ = 0;
    emit WindowEnabled(false);
    // The first entry of the sequences from Connect, Restore and Apply awaits a reply and goes out
    // after commandPauseMs with the reply timer running. Finish's end frame is sent at once.
    if (queue_[0].replyLength > 0) {
        After(timing_.commandPauseMs, [this] {
            SetProgress(0, true);
            replyTimer_.start();
            SendCurrent();
        });
        return;
    }
    SendCurrent();
    if (uint8_t(queue_[0].frame.at(0)) == kEnd) {
        busy_ = false;
        closeTimer_.start();
    }
}

void TuningSession::SendCurrent() {
    const TuningEntry& entry = queue_[currentEntry_];
    // Whatever arrived since the last reply belongs to no command.
    port_.DiscardInput();
    // Clearing received_ along with the port input makes each reply count from its first byte.
    received_.clear();
    awaiting_ = entry.replyLength > 0;
    port_.Write(entry.frame);
}

void TuningSession::OnDataAvailable() {
    const QByteArray bytes = port_.ReadAll();
    // Bytes beyond the buffer are read and dropped.
    received_ += bytes.left(kReceiveBufferSize - received_.size());
    if (!awaiting_ || received_.size() < queue_[currentEntry_].replyLength || !CheckReply()) {
        return;  // a wrong reply leaves the reply timer running
    }
    replyTimer_.stop();
    awaiting_ = false;
    ++currentEntry_;
    SetProgress(currentEntry_, progressVisible_);
    // Reached only when the last entry itself awaited a reply. The queues built here end with a
    // replyless entry instead, and sending that below leads to Complete.
    if (currentEntry_ >= queueLength_) {
        return;
    }
    After(timing_.commandPauseMs, [this] {
        SendCurrent();
        if (awaiting_) {
            replyTimer_.start();
        } else {
            Complete();
        }
    });
}

bool TuningSession::CheckReply() {
    // Called only once received_ holds replyLength bytes, and replyLength is above zero while
    // awaiting_, so at(0) exists.
    const TuningEntry& entry = queue_[currentEntry_];
    const uint8_t first = uint8_t(received_.at(0));
    if (entry.replyLength == 1) {
        if (first == entry.acknowledgement) {
            return true;
        }
        // Only the greeting may ask for the other identification: after a write it would
        // turn the next write into a request and leave that block unwritten.
        if (first == kAltAck && entry.greeting) {
            // The next entry keeps its kIdentReplyLength, so the other identification is checked
            // like the plain one.
            TuningEntry& next = queue_[currentEntry_ + 1];
            next.frame = QByteArray(1, char(kAltIdentPrefix)) + char(kIdent);
            return true;
        }
        return false;
    }
    const uint8_t command = uint8_t(entry.frame.at(0));
    if (command == kIdent || command == kAltIdentPrefix) {
        // Reply bytes 1 to 4 are taken as a model code. If App().MacList does not find it, the
        // reply is refused and the reply timer runs out.
        return App().MacList.FindByCode(QString::fromLatin1(received_.mid(1, 4))) != nullptr;
    }
    if (command != kRead) {
        return false;
    }
    // Only the address low byte is used; Connect's reads start at most at 0x90. For the read at
    // 0x30, reply bytes 4 to 19 land in image_[48..63].
    const int from = uint8_t(entry.frame.at(2));
    const int length = uint8_t(entry.frame.at(3));
    for (int i = 0; i < length && from + i < kImageSize; ++i) {
        image_[from + i] = received_.at(kReadHeaderLength + i);
        // What the radio held when the window opened stays the block a Cancel restores:
        // a reconnect after changes must not make the changes the thing to go back to.
        if (neverShown_) {
            imageCopy_[from + i] = received_.at(kReadHeaderLength + i);
        }
    }
    // The read at 0 covers 0x00 to 0x0F, which holds kOscillator and kIntermediate.
    if (from == 0) {
        emit OscillatorRead();
    }
    return true;
}

void TuningSession::Complete() {
    SetProgress(progressMaximum_, progressVisible_);
    const uint8_t command = uint8_t(queue_[currentEntry_].frame.at(0));
    // The first kApply ever shows the window and ends the copying into imageCopy_; each kApply
    // enables the window after enableDelayMs.
    if (command == kApply) {
        enableTimer_.start();
        if (neverShown_) {
            neverShown_ = false;
            emit ShowRequested();
        }
    }
    if (command == kEnd && closeWhenDone_) {
        closeTimer_.start();
    }
    // Connect leaves refreshing_ up, so a finished read makes the window select its first channel
    // again.
    if (refreshing_) {
        emit ChannelRefreshDue();
    }
    refreshing_ = false;
    closeWhenDone_ = false;
    EndSequence(true);
}

void TuningSession::EndSequence(bool success) {
    busy_ = false;
    emit SequenceEnded(success);
}

void TuningSession::OnReplyTimer() {
    replyTimer_.stop();
    pauseTimer_.stop();
    awaiting_ = false;
    const TuningEntry& entry = queue_[currentEntry_];
    // The address comes from frame bytes 1 and 2; a restore that times out on its write to 0x30
    // records 48. A timeout on any other entry leaves -1.
    if (uint8_t(entry.frame.at(0)) == kWrite) {
        firstUnconfirmedWrite_ = uint8_t(entry.frame.at(1)) << 8 | uint8_t(entry.frame.at(2));
    }
    refreshing_ = false;
    emit WindowEnabled(true);
    notices_.Tell(TransferNotice::ComError);
    SetProgress(0, false);
    // Set by Start and Restore, so a failed connection or restore closes the window.
    if (closeWhenDone_) {
        closeTimer_.start();
    }
    EndSequence(false);
}

void TuningSession::OnCloseTimer() {
    emit WindowEnabled(true);
    closeTimer_.stop();
    SetProgress(0, false);
    emit CloseRequested();
}

// Fires enableDelayMs after a kApply completes; until then the window stays disabled from
// SendQueue.
void TuningSession::OnEnableTimer() {
    enableTimer_.stop();
    SetProgress(currentEntry_, false);
    emit WindowEnabled(true);
}

void TuningSession::Close() {
    // Stopping the pause keeps a pending action off a closed port, and with awaiting_ false any
    // late data is ignored.
    pauseTimer_.stop();
    awaiting_ = false;
    busy_ = false;
    replyTimer_.stop();
    closeTimer_.stop();
    enableTimer_.stop();
    port_.Close();
}

void TuningSession::SetProgress(int value, bool visible) {
    progressVisible_ = visible;
    // Each report carries progressMaximum_, the length of the current queue.
    emit ProgressChanged(value, progressMaximum_, visible);
}

void TuningSession::SelectChannel(const TuningChannel& channel) {
    channel_ = channel;
    const bool wasRefreshing = refreshing_;
    // Any ValueChanged or Apply reached from within the emit sees refreshing_ set. ValueChanged
    // then applies nothing, and Apply only updates image_ without queuing or sending.
    refreshing_ = true;
    emit SlidersShown();
    refreshing_ = wasRefreshing;
}

void TuningSession::SliderMoved() {
    // Moving a slider clears a typed value, so a value-box change the slider drives is not applied
    // again by ValueChanged.
    sliderMoved_ = true;
    valueTyped_ = false;
}

void TuningSession::SliderReleased(TuningSlider slider, int position) {
    // A click without a move sends nothing.
    if (sliderMoved_) {
        Apply(slider, position);
    }
    sliderMoved_ = false;
}

void TuningSession::ValueChanged(TuningSlider slider, int value) {
    if (valueTyped_ && !refreshing_) {
        Apply(slider, value);
    }
}

void TuningSession::Apply(TuningSlider slider, int value) {
    // Example: sensitivity 200 on a channel received at 462.5625 writes the test frequency, the
    // decode tone, then 200 at 0x38 + 6 = 0x3E. The writes take positions 0 to 2, and SendQueue
    // adds kApply at 3.
    if (busy_ || !SliderEnabled(slider, channel_)) {
        return;
    }
    std::vector<TuningWrite> writes;
    try {
        writes = ApplyWrites(slider, channel_, value);
    } catch (const ConversionError&) {
        return;  // a channel the radio cannot be tuned on: nothing is sent
    }
    emit MarkerShown(slider);
    for (int i = 0; i < int(writes.size()); ++i) {
        QueueCommand(kWrite, writes[i].address, writes[i].data, i, int(writes[i].data.size()));
    }
    if (!refreshing_) {
        SendQueue();
    }
}
