#include "SetPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "core/Globals.h"
#include "link/PortList.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

TfSetPort::TfSetPort(QWidget* parent) : QDialog(parent) {
    Named(this, "fSetPort");
    setWindowTitle(QStringLiteral("端口设置"));
    setWindowFlags(kFixedDialogFlags);
    auto* lbName = Named(new QLabel(QStringLiteral("通信端口："), this), "lbName");
    lbName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbCom_ = Named(new QComboBox(this), "cbCom");
    cbCom_->setMinimumWidth(160);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(lbName, 0, 0);
    layout->addWidget(cbCom_, 0, 1);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }), 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    TranslateOnOpen(this, true);
    QStringList ports;
    ListComPorts(ports);
    cbCom_->addItems(ports);
    cbCom_->setCurrentIndex(PortChoiceIndex(ports, App().all.ComPort));
}

void TfSetPort::btnOkClick() {
    App().all.ComPort = cbCom_->currentText();
    accept();
}
