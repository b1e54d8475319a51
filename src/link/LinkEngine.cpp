#include "LinkEngine.h"

#include <algorithm>

#include "core/ValueFormat.h"
#include "link/ProtocolBytes.h"

namespace {

using namespace protocol;

QByteArray BlockHeader(uint8_t command, int address) {
    QByteArray frame;
    frame += char(command);
    frame += char((address >> 8) & 0xFF);
    frame += char(address & 0xFF);
    frame += char(kBlockLength);
    return frame;
}

}  // namespace

LinkTiming LinkTiming::Read() {
    return LinkTiming();
}

LinkTiming LinkTiming::Write() {
    LinkTiming timing;
    timing.okPauseMs = 450;
    timing.writeStartPauseMs = 50;
    timing.releasePauseMs = 0;
    return timing;
}

LinkTiming LinkTiming::ForCommandLine() const {
    LinkTiming timing = *this;
    timing.portOpenPauseMs = 0;
    timing.okPauseMs = 0;
    timing.writeStartPauseMs = 0;
    timing.endPollMs = 1;
    timing.endPollCount = 5000;
    return timing;
}

std::vector<LinkStep> ReadSteps(const std::vector<int>& recordAddresses) {
    std::vector<LinkStep> steps;
    for (int address : recordAddresses) {
        for (int half : {0, 8}) {
            steps.push_back({LinkStep::Kind::ReadBlock, address + half, 0, {}});
            steps.push_back({LinkStep::Kind::Ack, 0, 0, {}});
        }
        steps.push_back({LinkStep::Kind::Progress, 0, 0, {}});
    }
    return steps;
}

LinkEngine::LinkEngine(BytePort& port, const LinkTiming& timing, QObject* parent)
    : QObject(parent), port_(port), timing_(timing), replyTimer_(this) {
    replyTimer_.setObjectName(QStringLiteral("TryTime"));
    replyTimer_.setSingleShot(true);
    replyTimer_.setInterval(timing_.replyTimeoutMs);
    connect(&replyTimer_, &QTimer::timeout, this, &LinkEngine::OnReplyTimer);
    connect(&port_, &BytePort::DataAvailable, this, &LinkEngine::OnDataAvailable);
}

void LinkEngine::After(int ms, std::function<void()> action) {
    const unsigned generation = generation_;
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, generation, action = std::move(action)] {
        if (generation == generation_) {
            action();
        }
    });
}

void LinkEngine::Send(const QByteArray& bytes) {
    port_.Write(bytes);
}

void LinkEngine::SendFrame(const QByteArray& frame) {
    // Whatever arrived since the last reply was complete belongs to no exchange: a byte
    // kept now would shift every later reply.
    port_.DiscardInput();
    SendFrameKeepingInput(frame);
}

void LinkEngine::SendFrameKeepingInput(const QByteArray& frame) {
    receiveIndex_ = 0;
    receivedInReply_ = 0;
    Send(frame);
}

void LinkEngine::StartAttempt() {
    ++generation_;
    waiting_ = false;
    buffer_.fill(0);
    receiveIndex_ = 0;
    receivedInReply_ = 0;
    replyTimer_.start();
    state_ = State::AwaitGreetingAck;
    expected_ = 1;
    // 0x02, a pause, then "PROGRAM" one byte at a time with short pauses.
    SendFrame(QByteArray(1, char(kStart)));
    After(timing_.greetingPauseMs, [this] { SendGreetingLetter(0); });
}

void LinkEngine::SendGreetingLetter(int index) {
    static const QByteArray letters = kGreeting;
    Send(QByteArray(1, letters[index]));
    // Each pause counts from the letter before it, so a late timer never shortens a gap.
    if (index + 1 < letters.size()) {
        After(timing_.greetingLetterPauseMs, [this, index] { SendGreetingLetter(index + 1); });
    }
}

void LinkEngine::OnDataAvailable() {
    const QByteArray bytes = port_.ReadAll();
    for (char byte : bytes) {
        // Bytes beyond the buffer are read and dropped.
        if (receiveIndex_ < kReceiveBufferSize) {
            buffer_[receiveIndex_] = uint8_t(byte);
        }
        ++receiveIndex_;
        ++receivedInReply_;
        --expected_;
    }
    if (bytes.isEmpty() || expected_ > 0) {
        return;
    }
    receiveIndex_ = 0;
    OnReplyComplete();
    receivedInReply_ = 0;
}

void LinkEngine::OnReplyComplete() {
    switch (state_) {
        case State::Running:
            // A read reply must be exactly its 12 bytes. One byte more, in the same burst
            // or before the acknowledgement, means a stray byte came first and every data
            // byte of the reply sits one place late.
            if (AtReadBlock() &&
                (waiting_ ? receivedInReply_ > kReadReplyLength : receivedInReply_ > 0)) {
                readReplyOverrun_ = true;
            }
            // Only a worker that waits is released; stray and late bytes are dropped. The
            // reply is kept now: a byte arriving during the release pause is not part of it.
            if (waiting_) {
                waiting_ = false;
                reply_ = QByteArray(reinterpret_cast<const char*>(buffer_.data()),
                                    std::min(receivedInReply_, kReceiveBufferSize));
                if (timing_.releasePauseMs > 0) {
                    After(timing_.releasePauseMs, [this] { StepDone(true); });
                } else {
                    StepDone(true);
                }
            }
            break;
        case State::AwaitGreetingAck:
            if (buffer_[0] == kAck || (receivedInReply_ > 1 && buffer_[1] == kAck)) {
                state_ = State::AwaitIdent;
                expected_ = kIdentLength;
                replyTimer_.stop();
                After(timing_.identPauseMs, [this] {
                    SendFrame(QByteArray(1, char(kStart)));
                    replyTimer_.start();
                });
            }
            break;
        case State::AwaitIdent: {
            replyTimer_.stop();
            // Bytes 1 to 4 of the identification are the model code.
            const QByteArray ident(reinterpret_cast<const char*>(buffer_.data()), kIdentLength);
            emit IdentReceived(BytesToText(ident, kIdentLength).mid(1, 4));
            break;
        }
        case State::Finished:
            break;
    }
}

void LinkEngine::OnReplyTimer() {
    // Nothing of this attempt goes on: neither a worker that waited for the reply nor the
    // greeting or identification that a late reply would otherwise carry forward.
    Abandon();
    emit ReplyTimedOut();
}

void LinkEngine::StartWorker(std::vector<LinkStep> steps) {
    ++generation_;
    state_ = State::Running;
    steps_.clear();
    steps_.push_back({LinkStep::Kind::Ack, 0, 0, {}});
    steps_.insert(steps_.end(), std::make_move_iterator(steps.begin()),
                  std::make_move_iterator(steps.end()));
    steps_.push_back({LinkStep::Kind::End, 0, 0, {}});
    nextStep_ = 0;
    recordsDone_ = 0;
    readReplyOverrun_ = false;
    readBlocks_.clear();
    After(timing_.workerStartPauseMs, [this] { RunNextStep(); });
}

bool LinkEngine::AtReadBlock() const {
    return state_ == State::Running && nextStep_ < steps_.size() &&
           steps_[nextStep_].kind == LinkStep::Kind::ReadBlock;
}

void LinkEngine::Exchange(const QByteArray& frame, int replyLength, bool keepInput) {
    expected_ = replyLength;
    waiting_ = true;
    if (keepInput) {
        SendFrameKeepingInput(frame);
    } else {
        SendFrame(frame);
    }
    // Every exchange of the worker, acknowledgements included, gets the reply timer: a
    // radio that falls silent ends in the time-out question instead of a wait for ever.
    replyTimer_.start();
}

void LinkEngine::RunNextStep() {
    if (nextStep_ >= steps_.size()) {
        EndWorker(true);
        return;
    }
    const LinkStep& step = steps_[nextStep_];
    switch (step.kind) {
        case LinkStep::Kind::Ack:
            // After a read, a byte still on its way belongs to that read's reply: it must
            // fail this acknowledgement rather than be thrown away unseen.
            Exchange(QByteArray(1, char(kAck)), 1,
                     nextStep_ > 0 && steps_[nextStep_ - 1].kind == LinkStep::Kind::ReadBlock);
            break;
        case LinkStep::Kind::ReadBlock:
            Exchange(BlockHeader(kRead, step.address), kReadReplyLength);
            break;
        case LinkStep::Kind::WriteBlock:
            Exchange(BlockHeader(step.command, step.address) + step.data, 1);
            break;
        case LinkStep::Kind::End:
            expected_ = 1;
            Send(QByteArray(1, char(kEnd)));
            PollTransmitQueue(timing_.endPollCount);
            break;
        case LinkStep::Kind::Progress:
            emit WorkerProgress(++recordsDone_);
            ++nextStep_;
            RunNextStep();
            break;
    }
}

void LinkEngine::StepDone(bool success) {
    replyTimer_.stop();
    const LinkStep& step = steps_[nextStep_];
    if (success && step.kind == LinkStep::Kind::Ack) {
        success = reply_.startsWith(char(kAck));
    }
    if (success && step.kind == LinkStep::Kind::ReadBlock) {
        success = !readReplyOverrun_;
        readBlocks_[step.address] = reply_.mid(kBlockCommandLength, kBlockLength);
    }
    if (!success) {
        EndWorker(false);
        return;
    }
    ++nextStep_;
    RunNextStep();
}

void LinkEngine::PollTransmitQueue(int pollsLeft) {
    if (port_.BytesToWrite() == 0 || pollsLeft <= 0) {
        ++nextStep_;
        RunNextStep();
        return;
    }
    After(timing_.endPollMs, [this, pollsLeft] { PollTransmitQueue(pollsLeft - 1); });
}

void LinkEngine::FailWaitingExchange() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    ++generation_;  // a pending release of this exchange must not run
    StepDone(false);
}

void LinkEngine::EndWorker(bool success) {
    waiting_ = false;
    ++generation_;
    state_ = State::Finished;
    emit WorkerFinished(success);
}

void LinkEngine::Abandon() {
    ++generation_;
    waiting_ = false;
    state_ = State::Finished;
    replyTimer_.stop();
}
