/*
 * Lets the person choose the serial port the radio windows use, and shows what the system reports
 * about the ports. The combo box lists the ports found and preselects the stored one. A label
 * below describes the chosen port and every port reporting an open error, and it is refreshed on
 * each change of choice. OK stores the chosen port's name in the program's settings.
 */
#include "SetPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "core/Globals.h"
#include "link/PortFacts.h"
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
    // What the system knows of the chosen port, and of the ports that cannot be opened now.
    auto* lPortInfo = Named(new QLabel(this), "lPortInfo");
    lPortInfo->setWordWrap(true);
    lPortInfo->setMinimumWidth(360);
    layout->addWidget(lPortInfo, 1, 0, 1, 2);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }), 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    TranslateOnOpen(this, true);
    QStringList ports;
    ListComPorts(ports);
    cbCom_->addItems(ports);
    // PortChoiceIndex maps the stored port name to an entry of the list just built.
    cbCom_->setCurrentIndex(PortChoiceIndex(ports, App().all.ComPort));

    const QList<PortFacts> facts = DescribePorts();
    // The facts are gathered once when the dialog opens and copied into the lambda, so each new
    // choice is described from that snapshot rather than from a fresh query.
    auto describe = [this, facts, lPortInfo] {
        QStringList lines;
        for (const PortFacts& port : facts) {
            if (port.name == cbCom_->currentText() || port.openError != BytePort::OpenError::None) {
                lines << PortFactsLine(port);
            }
        }
        lPortInfo->setText(lines.join(QLatin1Char('\n')));
    };
    describe();
    connect(cbCom_, &QComboBox::currentIndexChanged, this, describe);
}

void TfSetPort::btnOkClick() {
    App().all.ComPort = cbCom_->currentText();
    accept();
}
