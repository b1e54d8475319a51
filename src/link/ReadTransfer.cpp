/*
 * Runs a read: Show opens the port, Ok starts an attempt after okPauseMs, the engine's
 * identification picks the model and starts the read steps for its addresses, and the finished
 * worker turns the blocks into a codeplug. Failures end in AttemptEnded with their outcome, while
 * a first line error restarts the attempt through retryTimer_ instead. The two free functions then
 * carry a complete read into the program's tables.
 */
#include "ReadTransfer.h"

#include "core/Globals.h"
#include "image/ReadCheck.h"
#include "link/MemoryMap.h"

ReadTransfer::ReadTransfer(BytePort& port, QObject* parent, const LinkTiming& timing)
    : RadioTransfer(port, timing, parent), retryTimer_(this) {
    retryTimer_.setObjectName(QStringLiteral("ReTime"));
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(timing_.retryDelayMs);
    // The retry presses OK itself, so a quiet retry takes the same path as the button.
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        SetOkEnabled(true);
        Ok();
    });
    connect(&engine_, &LinkEngine::WorkerProgress, this,
            [this](int done) { SetProgress(done, ProgressMaximum()); });
}

void ReadTransfer::Show() {
    readComplete_ = false;
    firstLineError_ = true;
    OpenRadioPortThenCheck(true);
}

void ReadTransfer::Ok() {
    readComplete_ = false;
    lineError_ = false;
    engine_.SetTransferState(LinkEngine::State::Running);
    reported_ = false;
    SetOkEnabled(false);
    After(timing_.okPauseMs, [this] {
        if (!port_.IsOpen()) {
            ReportOnce(TransferNotice::LPortError);
            emit AttemptEnded(TransferOutcome::PortNotOpened);
            return;
        }
        engine_.StartAttempt();
    });
}

void ReadTransfer::OnIdent(const QString& modelCode) {
    model_ = App().MacList.FindByCode(modelCode);
    if (!model_) {
        questions_->Tell(TransferNotice::ModError, {});
        emit AttemptEnded(TransferOutcome::UnknownModel);
        return;
    }
    reported_ = false;
    // The bar's maximum is the channel count plus 8, e.g. a model with 16 channels gives 24.
    SetProgress(0, model_->ChannelCount() + 8);
    engine_.StartWorker(ReadSteps(ReadAddresses(*model_)));
}

void ReadTransfer::OnWorkerFinished(bool success) {
    if (!success) {
        ReportOnce(TransferNotice::ComError);
        // While a quiet retry is pending the attempt is not ended, so no outcome is reported for
        // an attempt about to restart.
        if (!retryTimer_.isActive()) {
            emit AttemptEnded(lineError_ ? TransferOutcome::LineError
                                         : TransferOutcome::ProtocolError);
        }
        return;
    }
    const auto& blocks = engine_.ReadBlocks();
    // An address the worker did not read counts as 8 bytes of 0xFF.
    auto block = [&blocks](int address) {
        const auto found = blocks.find(address);
        return found == blocks.end() ? QByteArray(8, char(0xFF)) : found->second;
    };
    std::map<int, Record> records;
    for (int address : ReadAddresses(*model_)) {
        // Each record takes 16 bytes: the block at its address and the block 8 bytes on.
        records[address] = RecordFrom(block(address) + block(address + 8));
    }
    Codeplug codeplug = DecodeRadioRecords(records, *model_, App().MacList, App().FrqList);
    SetProgress(ProgressMaximum(), ProgressMaximum());
    questions_->Tell(TransferNotice::ReadOk, {});
    const QStringList impossible = ImpossibleValues(codeplug, App().MacList);
    // Declining leaves codeplug_ as it was, and readComplete_ stays false from Ok.
    if (!impossible.isEmpty() && !questions_->AskKeepImpossible(model_->Name(), impossible)) {
        SetProgress(0, ProgressMaximum());  // nothing was kept
        SetOkEnabled(true);
        emit AttemptEnded(TransferOutcome::ImpossibleValues);
        return;
    }
    codeplug.fun.ValidateRanges();
    readComplete_ = true;
    codeplug_ = std::move(codeplug);
    // After closeDelayMs the close timer emits CloseRequested.
    StartCloseTimer();
    emit AttemptEnded(TransferOutcome::Success);
}

void ReadTransfer::OnReplyTimedOut() {
    if (reported_) {
        // A failure was told already; the attempt is over unless a retry is on its way.
        if (!retryTimer_.isActive()) {
            SetOkEnabled(true);
            emit AttemptEnded(TransferOutcome::TimedOut);
        }
        return;
    }
    // The first timeout of an attempt asks; a retry starts a whole new attempt through Ok, which
    // clears reported_ again.
    reported_ = true;
    const bool retry = questions_->AskRetry();
    SetOkEnabled(true);
    if (retry) {
        Ok();
    } else {
        emit AttemptEnded(TransferOutcome::TimedOut);
    }
}

void ReadTransfer::OnLineError() {
    port_.DiscardInput();
    port_.DiscardOutput();
    if (firstLineError_) {
        // The first line error of the window is retried once without a word: nothing of
        // the failed attempt goes on, times out or asks anything.
        firstLineError_ = false;
        reported_ = true;
        engine_.Abandon();
        retryTimer_.start();
        return;
    }
    // lineError_ makes a later failed worker report LineError instead of ProtocolError.
    lineError_ = true;
    engine_.StartReplyTimer();
    engine_.FailWaitingExchange();
}

void ApplyReadToProgram(const Codeplug& codeplug) {
    ApplyCodeplug(codeplug, App().StagingTable);
    SetModified(true);
}

void TakeOverReadData() {
    TApp& app = App();
    app.ChannelTable.ResetTable();
    SetModified(true);
    SetCurrentFile({});
    RefreshStatus();
    const TChannelTable& staging = app.StagingTable;
    // Copying starts at row 2 and stops at the shorter table, so rows 0 and 1 are never carried
    // over.
    for (int row = 2; row < staging.RowCount() && row < app.ChannelTable.RowCount(); ++row) {
        if (const auto values = staging.ReadChannelRow(row)) {
            app.ChannelTable.FillChannelRow(row, *values);
        }
    }
}
