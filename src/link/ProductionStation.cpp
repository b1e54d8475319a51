/*
 * Drives one cable as a chain of steps on the event loop: Look probes until a radio names its
 * model, BackUp reads and saves it when a folder is set, Write sends the codeplug, Verify reads it
 * back when asked, and Finish reports and moves to LookForAbsence, which probes until the radio
 * falls silent and then returns to Look. Steps are chained through After, whose actions are
 * dropped once Stop or the destructor has bumped generation_ since they were scheduled. Probe
 * discards any engine or transfer and Run any probe before starting its own, so the shared port
 * has one user at a time.
 */
#include "ProductionStation.h"

#include <QDir>
#include <QFileInfo>

#include "core/Globals.h"
#include "core/SaveFile.h"
#include "core/SystemAccess.h"
#include "image/CodeplugDiff.h"
#include "image/DataFileCodec.h"
#include "link/MemoryMap.h"
#include "link/ProtocolBytes.h"
#include "link/ReadTransfer.h"
#include "link/WriteTransfer.h"

namespace {

// Nobody sits at a production line to answer: no retry, no forced write, and a read for a
// backup or a comparison keeps whatever the radio holds.
class LineAnswers : public TransferQuestions {
  public:
    bool AskRetry() override { return false; }
    bool AskForceOtherModel(const QString&) override { return false; }
    // True keeps a read that holds impossible values, so a backup is still saved and a verify
    // still compares instead of ending the radio.
    bool AskKeepImpossible(const QString&, const QStringList&) override { return true; }
    // Notices are dropped; what happened reaches the line through AttemptEnded and RadioDone.
    void Tell(TransferNotice, const QString&) override {}
};

// The pause that lets the end byte leave the port before the next greeting.
constexpr int kEndByteMs = 20;

}  // namespace

// The port is held by reference and must outlive the station, which closes it on Stop and on
// destruction.
ProductionStation::ProductionStation(BytePort& port, QString portName, Codeplug codeplug,
                                     ProductionOptions options, QObject* parent)
    : QObject(parent),
      port_(port),
      portName_(std::move(portName)),
      codeplug_(std::move(codeplug)),
      options_(std::move(options)),
      answers_(std::make_unique<LineAnswers>()) {}

// Bumping generation_ voids every pending After action; the transfer and the probe go before the
// port is closed beneath them.
ProductionStation::~ProductionStation() {
    ++generation_;
    transfer_.reset();
    probe_.reset();
    port_.Close();
}

// The generation is captured when the action is scheduled and compared when the timer fires, so a
// stopped line never resumes from an old timer. With ms 0 the action runs on a later turn of the
// event loop, after the signal handler that scheduled it has returned.
void ProductionStation::After(int ms, std::function<void()> action) {
    const unsigned generation = generation_;
    QTimer::singleShot(ms, this, [this, generation, action = std::move(action)] {
        if (generation == generation_) {
            action();
        }
    });
}

// Each state has its command-line wording; a value outside the switch yields an empty string.
QString StateWords(ProductionState state) {
    switch (state) {
        case ProductionState::Stopped:
            return QStringLiteral("stopped");
        case ProductionState::PortFailed:
            return QStringLiteral("the port cannot be opened");
        case ProductionState::Looking:
            return QStringLiteral("waiting for a radio");
        case ProductionState::BackingUp:
            return QStringLiteral("backing up");
        case ProductionState::Writing:
            return QStringLiteral("writing");
        case ProductionState::Verifying:
            return QStringLiteral("verifying");
        case ProductionState::Done:
            return QStringLiteral("done: take the radio off the cable");
    }
    return {};
}

// StateChanged goes out only on a real change, so the repeated Look calls while waiting do not
// repeat it.
void ProductionStation::Enter(ProductionState state) {
    if (state != state_) {
        state_ = state;
        emit StateChanged(state);
    }
}

void ProductionStation::Start() {
    Look();
}

// A stopped line, or one whose port failed and which has already emitted Stopped, is left as it
// is, so Stopped is not sent twice.
void ProductionStation::Stop() {
    if (state_ == ProductionState::Stopped || state_ == ProductionState::PortFailed) {
        return;
    }
    // Only a write in progress yields a result; a stop while looking, backing up or verifying
    // reports no radio.
    if (state_ == ProductionState::Writing) {
        Finish(QStringLiteral("interrupted: the radio may be partly written"), false);
    }
    // Bumped after that Finish, so the LookForAbsence it schedules while the state is still
    // Writing never runs.
    ++generation_;
    transfer_.reset();
    probe_.reset();
    port_.Close();
    Enter(ProductionState::Stopped);
    emit Stopped();
}

// The port is closed and reopened on every probe; when it cannot be reopened the line on this
// cable ends as PortFailed with Stopped emitted and no further look scheduled.
void ProductionStation::Probe(std::function<void(const QString&)> answered,
                              std::function<void()> silent) {
    probe_.reset();
    transfer_.reset();
    port_.Close();
    if (port_.Open(portName_) != BytePort::OpenError::None) {
        Enter(ProductionState::PortFailed);
        emit Stopped();
        return;
    }
    // A radio may still be in the session of a transfer that stopped after its
    // identification: the end byte sends it back to idle before it is greeted.
    port_.Write(QByteArray(1, char(protocol::kEnd)));
    After(kEndByteMs, [this, answered, silent] { Greet(answered, silent); });
}

void ProductionStation::Greet(std::function<void(const QString&)> answered,
                              std::function<void()> silent) {
    // Drops whatever the line holds after the end byte, so the engine sees only replies to its own
    // greeting.
    port_.DiscardInput();
    // A fresh engine for each probe; replacing probe_ destroys the previous one together with its
    // connections.
    probe_ = std::make_unique<LinkEngine>(port_, options_.readTiming);
    connect(probe_.get(), &LinkEngine::IdentReceived, this, [this, answered](const QString& code) {
        // Leave the radio's session at once, so the next greeting finds it idle.
        probe_->Abandon();
        port_.Write(QByteArray(1, char(protocol::kEnd)));
        After(kEndByteMs, [answered, code] { answered(code); });
    });
    // A timeout means no radio answered; silent runs on a later turn, outside the engine's signal.
    connect(probe_.get(), &LinkEngine::ReplyTimedOut, this, [this, silent] { After(0, silent); });
    probe_->StartAttempt();
}

// Each silent probe schedules another Look after lookPauseMs, so the station keeps polling until a
// radio answers or the line is stopped.
void ProductionStation::Look() {
    Enter(ProductionState::Looking);
    Probe(
        [this](const QString& code) {
            // A fresh result for each radio, so verify, differences and backupFile of the previous
            // radio never carry over; seconds are counted from startedMs_ set here, so they
            // include the backup.
            current_ = ProductionResult{};
            current_.time = Now();
            current_.port = portName_;
            current_.modelCode = code;
            startedMs_ = QDateTime::currentMSecsSinceEpoch();
            options_.backupFolder.isEmpty() ? Write() : BackUp();
        },
        [this] { After(options_.lookPauseMs, [this] { Look(); }); });
}

// The model code of an answer is ignored here: any answer schedules another LookForAbsence, and
// only silence leads back to Look.
void ProductionStation::LookForAbsence() {
    Enter(ProductionState::Done);
    Probe([this](const QString&) { After(options_.lookPauseMs, [this] { LookForAbsence(); }); },
          [this] { After(options_.lookPauseMs, [this] { Look(); }); });
}

// Replacing transfer_ destroys the previous transfer, whose destructor closes the port; Show then
// reopens it and Ok starts the attempt, with LineAnswers answering every question.
void ProductionStation::Run(std::unique_ptr<RadioTransfer> transfer) {
    probe_.reset();
    transfer_ = std::move(transfer);
    transfer_->SetPortName(portName_);
    transfer_->SetQuestions(*answers_);
    transfer_->Show();
    transfer_->Ok();
}

void ProductionStation::BackUp() {
    Enter(ProductionState::BackingUp);
    // No parent: transfer_ owns the transfer once Run has taken it.
    auto read = std::make_unique<ReadTransfer>(port_, nullptr, options_.readTiming);
    ReadTransfer* transfer = read.get();
    connect(
        transfer, &RadioTransfer::AttemptEnded, this, [this, transfer](TransferOutcome outcome) {
            // Every reaction is deferred with After(0) because Finish and Write replace or reset
            // transfer_, which would destroy this transfer while it is still emitting the signal.
            if (outcome != TransferOutcome::Success) {
                After(0, [this] {
                    Finish(QStringLiteral("backup failed: nothing was written"), false);
                });
                return;
            }
            // On Success the read has set its codeplug, so ReadCodeplug holds a value here.
            const Codeplug& held = *transfer->ReadCodeplug();
            // QFileInfo keeps only the last part of the port name, so a port given as a device
            // path adds just its device name to the file name.
            const QString name = QStringLiteral("%1-%2-%3.dat")
                                     .arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")),
                                          held.model->Name(), QFileInfo(portName_).fileName());
            const QString path = QDir(options_.backupFolder).filePath(name);
            const QString error =
                WriteFileAtomically(path, EncodeDataFile(held, App().FrqList, Now()));
            if (!error.isEmpty()) {
                After(0, [this, error] {
                    Finish(QStringLiteral("backup not saved (%1): nothing was written").arg(error),
                           false);
                });
                return;
            }
            current_.backupFile = path;
            After(0, [this] { Write(); });
        });
    Run(std::move(read));
}

void ProductionStation::Write() {
    Enter(ProductionState::Writing);
    auto write = std::make_unique<WriteTransfer>(port_, nullptr, options_.writeTiming);
    // Every radio is written from the same codeplug_, held by the station for the whole run.
    write->SetCodeplugSource([this] { return codeplug_; });
    connect(write.get(), &RadioTransfer::AttemptEnded, this, [this](TransferOutcome outcome) {
        After(0, [this, outcome] {
            // Any failed write is reported as not written, including a timeout or line error that
            // may have left the radio partly written.
            if (outcome != TransferOutcome::Success) {
                Finish(OutcomeWords(outcome), false);
            } else if (options_.verify) {
                Verify();
            } else {
                Finish(QStringLiteral("written"), true);
            }
        });
    });
    Run(std::move(write));
}

// A failed read-back still reports the radio as written; only its verify field becomes "failed".
void ProductionStation::Verify() {
    Enter(ProductionState::Verifying);
    auto read = std::make_unique<ReadTransfer>(port_, nullptr, options_.readTiming);
    ReadTransfer* transfer = read.get();
    connect(
        transfer, &RadioTransfer::AttemptEnded, this, [this, transfer](TransferOutcome outcome) {
            if (outcome != TransferOutcome::Success) {
                current_.verify = QStringLiteral("failed");
            } else {
                // The records the write would send are compared with the blocks read back; an
                // empty list means every written record came back the same, and a difference adds
                // DescribeDifferences between the codeplug and the one read.
                const QStringList records =
                    CompareWrittenRecords(WriteRecords(codeplug_, *codeplug_.model, App().FrqList),
                                          transfer->Engine().ReadBlocks());
                current_.verify =
                    records.isEmpty() ? QStringLiteral("same") : QStringLiteral("differs");
                if (!records.isEmpty()) {
                    current_.differences =
                        records + DescribeDifferences(codeplug_, *transfer->ReadCodeplug());
                }
            }
            After(0, [this] { Finish(QStringLiteral("written"), true); });
        });
    Run(std::move(read));
}

// Reached at the end of each radio and from Stop during a write; seconds cover the time since the
// radio answered, e.g. 12345 ms give 12.345 and are logged as 12.3.
void ProductionStation::Finish(const QString& outcome, bool written) {
    transfer_.reset();
    current_.outcome = outcome;
    current_.written = written;
    current_.seconds = (QDateTime::currentMSecsSinceEpoch() - startedMs_) / 1000.0;
    emit RadioDone(current_);
    // A line that is already stopped or whose port failed schedules nothing more.
    if (state_ != ProductionState::Stopped && state_ != ProductionState::PortFailed) {
        After(options_.lookPauseMs, [this] { LookForAbsence(); });
    }
}
