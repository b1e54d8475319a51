// The link engine's reply handling. A simulated radio answers every frame, and the fuzz
// input decides the fate of each answer: it arrives, is lost, is replaced or followed by
// bytes of the input, or a line error comes instead. Whatever happens, the attempt ends.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "FuzzSupport.h"
#include "core/Globals.h"
#include "image/MemoryLayout.h"
#include "link/LinkEngine.h"
#include "link/MemoryMap.h"
#include "link/ProtocolBytes.h"
#include "sim/RadioSim.h"

namespace {

// A port to the radio that does to each reply what the script says.
class ScriptedPort : public BytePort {
  public:
    ScriptedPort(RadioSim& radio, QByteArray script) : radio_(radio), script_(std::move(script)) {
        connect(&radio_, &RadioSim::Reply, this, &ScriptedPort::OnReply);
    }

    OpenError Open(const QString&) override { return OpenError::None; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void DiscardInput() override { input_.clear(); }
    void DiscardOutput() override {}
    bool Write(const QByteArray& bytes) override {
        QTimer::singleShot(0, this, [this, bytes] { radio_.Receive(bytes); });
        return true;
    }
    qint64 BytesToWrite() const override { return 0; }
    QByteArray ReadAll() override { return std::exchange(input_, {}); }
    QString ErrorText() const override { return QStringLiteral("fuzzed line"); }

  private:
    enum Fate { kArrives, kLost, kReplaced, kFollowed, kLineError, kFateCount };

    QByteArray Take(int count) {
        const QByteArray taken = script_.left(count);
        script_.remove(0, taken.size());
        return taken;
    }
    void OnReply(const QByteArray& reply) {
        const QByteArray fate = Take(1);
        const int kind = fate.isEmpty() ? kArrives : uint8_t(fate[0]) % kFateCount;
        const int extra = fate.isEmpty() ? 0 : uint8_t(fate[0]) / kFateCount % 16;
        QByteArray bytes;
        switch (kind) {
            case kArrives:
                bytes = reply;
                break;
            case kLost:
                return;
            case kReplaced:
                bytes = Take(extra);
                break;
            case kFollowed:
                bytes = reply + Take(extra);
                break;
            case kLineError:
                QTimer::singleShot(0, this, [this] { emit LineError(); });
                return;
        }
        QTimer::singleShot(0, this, [this, bytes] {
            input_ += bytes;
            emit DataAvailable();
        });
    }

    RadioSim& radio_;
    QByteArray script_;
    QByteArray input_;
};

std::vector<LinkStep> Steps(bool write, const TMacType& model) {
    if (!write) {
        return ReadSteps(ReadAddresses(model));
    }
    std::vector<LinkStep> steps;
    for (int address : ReadAddresses(model)) {
        steps.push_back(
            {LinkStep::Kind::WriteBlock, address, protocol::kWrite, QByteArray(8, 'w')});
    }
    return steps;
}

LinkTiming FastTiming() {
    LinkTiming timing;
    timing.replyTimeoutMs = 20;
    timing.closeDelayMs = timing.retryDelayMs = timing.portOpenPauseMs = timing.okPauseMs = 0;
    timing.releasePauseMs = timing.greetingPauseMs = timing.greetingLetterPauseMs = 0;
    timing.identPauseMs = timing.workerStartPauseMs = 0;
    timing.endPollMs = 1;
    timing.endPollCount = 5;
    return timing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const TMacType& model = *App().MacList.ModelAt(0);
    RadioSim radio(model.Code(), QByteArray(kRadioMemorySize, char(0xFF)));
    ScriptedPort port(radio, BytesOf(data + 1, size - 1));
    LinkEngine engine(port, FastTiming());
    bool ended = false;
    QObject::connect(&engine, &LinkEngine::IdentReceived,
                     [&, write = data[0] % 2 == 1] { engine.StartWorker(Steps(write, model)); });
    QObject::connect(&engine, &LinkEngine::ReplyTimedOut, [&] { ended = true; });
    QObject::connect(&engine, &LinkEngine::WorkerFinished, [&] { ended = true; });
    // As a transfer window does: a line error fails the waiting exchange, or ends the attempt.
    QObject::connect(&port, &BytePort::LineError, [&] {
        if (engine.WorkerWaiting()) {
            engine.FailWaitingExchange();
        } else {
            engine.Abandon();
            ended = true;
        }
    });
    engine.StartAttempt();
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    Require(ended, "an attempt did not end within 5 s");
    engine.Abandon();
    QCoreApplication::processEvents();  // timers of the ended attempt find nothing to do
    return 0;
}
