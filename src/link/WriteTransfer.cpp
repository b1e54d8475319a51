/*
 * Writes the program's codeplug into a radio and can read it back to check it. Ok waits a pause
 * and then StartWrite converts the codeplug into records before the radio is greeted. OnIdent
 * either writes at once, asks before overwriting another model, or refuses. StartWorker turns each
 * record into block writes for the engine, and OnWorkerFinished may then start a verify that
 * greets the radio again and compares what it reads. The flags reported_, lineError_ and
 * verifying_ are shared by every callback and decide which outcome an attempt ends with.
 */
#include "WriteTransfer.h"

#include <QElapsedTimer>

#include "core/ConversionError.h"
#include "core/Globals.h"

// Only a known radio model whose channel count differs from the current model's is refused. An
// unknown code, or a known one with the same count, leads to a question. For example, a current
// model of 16 channels against a listed radio of 32 gives Refused.
ModelComparison CompareModels(const QString& radioCode, const TMacType& current) {
    if (radioCode == current.Code()) {
        return ModelComparison::SameModel;
    }
    const TMacType* radioModel = App().MacList.FindByCode(radioCode);
    if (radioModel && radioModel->ChannelCount() != current.ChannelCount()) {
        return ModelComparison::Refused;
    }
    return ModelComparison::Ask;
}

Codeplug CaptureProgramCodeplug() {
    TApp& app = App();
    Codeplug codeplug = CaptureCodeplug(app.ChannelTable);
    const ChannelMaps maps = BuildChannelMaps(codeplug);
    // The maps are stored before anything else can fail, so each capture replaces the program's
    // maps even when the later WriteRecords throws.
    app.all.ChannelMap = maps.channelMap;
    app.all.ScanMap = maps.scanMap;
    return codeplug;
}

WriteTransfer::WriteTransfer(BytePort& port, QObject* parent, const LinkTiming& timing)
    : RadioTransfer(port, timing, parent), source_(&CaptureProgramCodeplug) {
    // The worker reports only how far it has got, so the maximum is whatever StartWorker or
    // StartVerify last set.
    connect(&engine_, &LinkEngine::WorkerProgress, this,
            [this](int done) { SetProgress(done, ProgressMaximum()); });
}

void WriteTransfer::Show() {
    OpenRadioPortThenCheck(false);
}

void WriteTransfer::Ok() {
    // OK goes off before the pause, so that a second press cannot schedule a second write.
    SetOkEnabled(false);
    After(timing_.okPauseMs, [this] { StartWrite(); });
}

void WriteTransfer::StartWrite() {
    engine_.SetTransferState(LinkEngine::State::Running);
    reported_ = false;
    lineError_ = false;
    verifying_ = false;
    // Clearing forcedCode_ means a Yes from an earlier attempt never skips the question for a new
    // radio.
    forcedCode_.clear();
    SetOkEnabled(false);
    // The codeplug is taken now, so that a row the codec cannot take stops the write before
    // the radio is touched.
    try {
        codeplug_ = source_();
        records_ = WriteRecords(codeplug_, *codeplug_.model, App().FrqList);
    } catch (const ConversionError& error) {
        ReportOnce(TransferNotice::UnencodableRow, error.message());
        SetOkEnabled(true);
        emit AttemptEnded(TransferOutcome::UnencodableRow);
        return;
    }
    // The port is checked after the conversion, so an unencodable row is told even when the port
    // is closed.
    if (!port_.IsOpen()) {
        ReportOnce(TransferNotice::LPortError);
        emit AttemptEnded(TransferOutcome::PortNotOpened);
        return;
    }
    port_.DiscardInput();
    port_.DiscardOutput();
    After(timing_.writeStartPauseMs, [this] { engine_.StartAttempt(); });
}

void WriteTransfer::OnIdent(const QString& modelCode) {
    // While verifying, the radio was just written, so its greeting leads straight to reading the
    // model's addresses without comparing models.
    if (verifying_) {
        engine_.StartWorker(ReadSteps(ReadAddresses(*codeplug_.model)));
        return;
    }
    switch (CompareModels(modelCode, *codeplug_.model)) {
        case ModelComparison::SameModel:
            StartWorker();
            break;
        case ModelComparison::Ask:
            if (modelCode == forcedCode_) {
                StartWorker();  // greeted again after a Yes: the same radio, no second question
            } else {
                AskToForce(modelCode);
            }
            break;
        case ModelComparison::Refused:
            questions_->Tell(TransferNotice::ModError, {});
            emit AttemptEnded(TransferOutcome::OtherModelRefused);
            break;
    }
}

void WriteTransfer::AskToForce(const QString& modelCode) {
    QElapsedTimer asked;
    asked.start();
    if (!questions_->AskForceOtherModel(modelCode)) {
        emit AttemptEnded(TransferOutcome::ForceDeclined);
        return;
    }
    // A Yes given within the radio's session time writes the radio still waiting. A later Yes
    // greets it again, and OnIdent's Ask branch then finds forcedCode_ and writes without a second
    // question.
    if (asked.elapsed() < timing_.radioSessionMs) {
        StartWorker();
        return;
    }
    // The radio has left its programming session while the question was open: greet it
    // again and write it if it is still the radio the person said Yes to.
    forcedCode_ = modelCode;
    engine_.StartAttempt();
}

// Each record makes three steps: its first 8 bytes at its address, the rest at address + 8, then a
// progress tick. The maximum is the record count, so 3 records give 9 steps and progress running
// from 0 to 3.
void WriteTransfer::StartWorker() {
    reported_ = false;
    SetProgress(0, int(records_.size()));
    std::vector<LinkStep> steps;
    for (const RecordWrite& write : records_) {
        const QByteArray bytes = RecordBytes(write.record);
        steps.push_back({LinkStep::Kind::WriteBlock, write.address, write.command, bytes.left(8)});
        steps.push_back(
            {LinkStep::Kind::WriteBlock, write.address + 8, write.command, bytes.mid(8)});
        steps.push_back({LinkStep::Kind::Progress, 0, 0, {}});
    }
    engine_.StartWorker(std::move(steps));
}

void WriteTransfer::OnWorkerFinished(bool success) {
    if (verifying_) {
        FinishVerify(success);
        return;
    }
    if (success) {
        SetProgress(ProgressMaximum(), ProgressMaximum());
        questions_->Tell(TransferNotice::WriteOk, {});
        // Progress is emptied after the notice, so that a following verify starts from zero.
        SetProgress(0, ProgressMaximum());
        if (verify_) {
            StartVerify();
            return;
        }
    } else {
        ReportOnce(TransferNotice::ComError);
    }
    SetOkEnabled(true);
    // A failure counts as a LineError only when OnLineError has set lineError_ during the attempt,
    // and as a ProtocolError otherwise.
    emit AttemptEnded(success      ? TransferOutcome::Success
                      : lineError_ ? TransferOutcome::LineError
                                   : TransferOutcome::ProtocolError);
}

void WriteTransfer::OnReplyTimedOut() {
    // reported_ is set by an earlier timeout, a line error or ReportOnce. A second timeout after
    // that ends the attempt without asking again.
    if (reported_) {
        // A failure was told already; the attempt is over, OK starts the next.
        SetOkEnabled(true);
        emit AttemptEnded(TransferOutcome::TimedOut);
        return;
    }
    SetOkEnabled(true);
    reported_ = true;
    if (questions_->AskRetry()) {
        if (verifying_) {
            StartVerify();  // the radio is written; only the read back starts again
        } else {
            StartWrite();
        }
    } else {
        emit AttemptEnded(TransferOutcome::TimedOut);
    }
}

void WriteTransfer::OnLineError() {
    // Only the first failure of an attempt is told. lineError_ makes the finishing handlers choose
    // LineError over ProtocolError.
    const bool notify = !reported_;
    reported_ = true;
    lineError_ = true;
    engine_.FailWaitingExchange();
    if (notify) {
        questions_->Tell(TransferNotice::ComError, {});
    }
}

void WriteTransfer::StartVerify() {
    verifying_ = true;
    reported_ = false;
    SetOkEnabled(false);
    SetProgress(0, int(ReadAddresses(*codeplug_.model).size()));
    // The radio is greeted again, and with verifying_ set OnIdent routes the greeting to the read
    // back.
    engine_.StartAttempt();
}

void WriteTransfer::FinishVerify(bool success) {
    verifying_ = false;
    SetOkEnabled(true);
    if (!success) {
        ReportOnce(TransferNotice::ComError);
        emit AttemptEnded(lineError_ ? TransferOutcome::LineError : TransferOutcome::ProtocolError);
        return;
    }
    // Each difference becomes one line of the notice.
    const QStringList differences = CompareWrittenRecords(records_, engine_.ReadBlocks());
    SetProgress(0, ProgressMaximum());
    if (differences.isEmpty()) {
        questions_->Tell(TransferNotice::VerifySame, {});
        emit AttemptEnded(TransferOutcome::Success);
    } else {
        questions_->Tell(TransferNotice::VerifyDiffers, differences.join(QLatin1Char('\n')));
        emit AttemptEnded(TransferOutcome::VerifyDiffers);
    }
}
