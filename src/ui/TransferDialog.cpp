/*
 * Builds the shared frame of the radio read and write windows and wires it to a RadioTransfer. The
 * constructor lays out the progress bar above a right-aligned OK and Cancel row. A subclass then
 * calls Attach with its transfer, which binds OK to the transfer's Ok slot and lets the transfer
 * drive the bar, the OK button's state and the closing of the window. The first show translates
 * the window and starts the transfer. Each done closes the transfer before the dialog finishes, so
 * Attach must run before the window is shown or closed.
 */
#include "TransferDialog.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "link/SerialBytePort.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

// Each call of the returned factory makes a new serial port, so every window built with it owns a
// port of its own.
PortFactory SerialPortFactory() {
    return [] { return std::make_unique<SerialBytePort>(); };
}

TransferDialog::TransferDialog(QWidget* parent, const char* name, const QString& caption,
                               std::unique_ptr<BytePort> port)
    : QDialog(parent), port_(std::move(port)) {
    Named(this, name);
    Named(port_.get(), "myPort");
    setWindowTitle(caption);
    setWindowFlags(kFixedDialogFlags);
    pBar_ = Named(new QProgressBar(this), "pBar");
    pBar_->setFixedWidth(300);
    pBar_->setMinimum(0);
    pBar_->setValue(0);
    btnOk_ = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    btnCancel_ = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    btnOk_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(pBar_);
    layout->addLayout(buttons);
    // SetFixedSize resizes the window to its size hint whenever that changes, so an option
    // inserted later by AddOption makes it grow, and the person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
    // Reject, like the accept from CloseRequested, ends in done and so closes the transfer.
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TransferDialog::AddOption(QWidget* option) {
    // The top-level layout is the QVBoxLayout made in the constructor, so the cast holds;
    // inserting right after the bar keeps the button row last.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(pBar_) + 1, option);
}

void TransferDialog::Attach(RadioTransfer* transfer) {
    transfer_ = transfer;
    transfer->SetPortName(App().all.ComPort);
    connect(btnOk_, &QPushButton::clicked, transfer, &RadioTransfer::Ok);
    connect(transfer, &RadioTransfer::OkEnabledChanged, this, &TransferDialog::EnableOk);
    connect(transfer, &RadioTransfer::ProgressChanged, this, [this](int value, int maximum) {
        // A maximum of 0 is raised to 1, so the bar shows empty instead of Qt's busy indicator:
        // (0, 0) shows as 0 of 1.
        pBar_->setMaximum(std::max(1, maximum));
        pBar_->setValue(value);
    });
    connect(transfer, &RadioTransfer::CloseRequested, this, &QDialog::accept);
}

void TransferDialog::EnableOk(bool enabled) {
    btnOk_->setEnabled(enabled);
    if (enabled) {
        // A disabled OK passed the focus to Cancel; Enter must start the next radio again.
        btnOk_->setDefault(true);
        btnOk_->setFocus();
    }
}

void TransferDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // shown_ limits translation and the transfer's start to the first show; a later show does
    // neither again.
    if (!shown_) {
        shown_ = true;
        // false leaves combo box items as they are, and only the other texts are translated.
        TranslateOnOpen(this, false);
        transfer_->Show();
    }
}

void TransferDialog::done(int result) {
    // The port closes and nothing of the transfer touches the window any more.
    transfer_->Close();
    QDialog::done(result);
}
