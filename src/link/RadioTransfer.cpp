/*
 * Holds what the read and write transfers share: the constructor wires the engine's
 * identification, worker and timeout signals and the port's line errors to the virtual handlers,
 * and Close cuts all of them once. After and the close timer drive the later steps, and After
 * drops its action once Close has run. ReportOnce keeps one failure notice per attempt until a
 * subclass clears reported_.
 */
#include "RadioTransfer.h"

#include "link/PortFacts.h"

namespace {

// The questions of every transfer until SetQuestions replaces them; one object shared by all of
// them.
CatalogueQuestions g_catalogueQuestions;

}  // namespace

RadioTransfer::RadioTransfer(BytePort& port, const LinkTiming& timing, QObject* parent)
    : QObject(parent),
      port_(port),
      questions_(&g_catalogueQuestions),
      timing_(timing),
      engine_(port, timing, this),
      closeTimer_(this) {
    closeTimer_.setObjectName(QStringLiteral("CloseTime"));
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(timing_.closeDelayMs);
    connect(&closeTimer_, &QTimer::timeout, this, &RadioTransfer::CloseRequested);
    connect(&engine_, &LinkEngine::IdentReceived, this, [this](const QString& code) {
        emit Identified(code);
        OnIdent(code);
    });
    connect(&engine_, &LinkEngine::WorkerFinished, this, [this](bool ok) { OnWorkerFinished(ok); });
    connect(&engine_, &LinkEngine::ReplyTimedOut, this, [this] { OnReplyTimedOut(); });
    connect(&port_, &BytePort::LineError, this, [this] { OnLineError(); });
}

RadioTransfer::~RadioTransfer() {
    Close();
}

void RadioTransfer::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Abandoning the engine and disconnecting it and the port before the port closes keeps any
    // signal still in flight from reaching a handler of a closed transfer.
    closeTimer_.stop();
    engine_.Abandon();
    engine_.disconnect(this);
    port_.disconnect(this);
    port_.Close();
}

void RadioTransfer::After(int ms, std::function<void()> action) {
    // PreciseTimer keeps the protocol pauses close to their set length.
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, action = std::move(action)] {
        if (!closed_) {
            action();
        }
    });
}

void RadioTransfer::OpenRadioPortThenCheck(bool discardQueues) {
    // Closed first so that portOpenPauseMs separates close and open even when the port was already
    // open.
    port_.Close();
    After(timing_.portOpenPauseMs, [this, discardQueues] {
        if (const BytePort::OpenError error = port_.Open(portName_);
            error != BytePort::OpenError::None) {
            ReportOnce(TransferNotice::LPortError, WhyNotOpen(FailedOpen(portName_, error)));
            StartCloseTimer();
            emit AttemptEnded(TransferOutcome::PortNotOpened);
            return;
        }
        // Whatever the line held before the port was ours is not a reply.
        if (discardQueues) {
            port_.DiscardInput();
            port_.DiscardOutput();
        }
    });
}

void RadioTransfer::ReportOnce(TransferNotice notice, const QString& detail) {
    if (reported_) {
        return;
    }
    reported_ = true;
    questions_->Tell(notice, detail);
}

void RadioTransfer::SetOkEnabled(bool enabled) {
    if (okEnabled_ != enabled) {
        okEnabled_ = enabled;
        emit OkEnabledChanged(enabled);
    }
}

void RadioTransfer::SetProgress(int value, int maximum) {
    progressMaximum_ = maximum;
    emit ProgressChanged(value, maximum);
}
