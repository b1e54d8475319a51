#include "WriteRadio.h"

#include "ui/Tags.h"

TfWriteRadio::TfWriteRadio(QWidget* parent, const PortFactory& makePort)
    : TransferDialog(parent, "fWriteRadio", QStringLiteral("向对讲机写数据"), makePort()),
      transfer_(Port(), this) {
    Attach(&transfer_);
    // Not part of the classic window: off unless the person asks for it.
    chVerify_ = Named(new QCheckBox(QStringLiteral("写入后回读校验"), this), "chVerify");
    AddOption(chVerify_);
    connect(chVerify_, &QCheckBox::toggled, &transfer_, &WriteTransfer::SetVerify);
}
