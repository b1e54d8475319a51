#pragma once

#include <QCheckBox>

#include "link/WriteTransfer.h"
#include "ui/TransferDialog.h"

// fWriteRadio: writes the program's codeplug into one radio after another.
class TfWriteRadio : public TransferDialog {
    Q_OBJECT

  public:
    explicit TfWriteRadio(QWidget* parent, const PortFactory& makePort = SerialPortFactory());

    QCheckBox* VerifyBox() const { return chVerify_; }

  private:
    WriteTransfer transfer_;
    QCheckBox* chVerify_;
};
