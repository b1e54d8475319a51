/*
 * Reads the radio through a port made by the given factory, and an attempt that ends in success
 * applies the read codeplug to the program.
 */
#include "ReadRadio.h"

TfReadRadio::TfReadRadio(QWidget* parent, const PortFactory& makePort)
    : TransferDialog(parent, "fReadRadio", QStringLiteral("从对讲机读取信息"), makePort()),
      transfer_(Port(), this) {
    Attach(&transfer_);
    connect(&transfer_, &RadioTransfer::AttemptEnded, this, [this](TransferOutcome outcome) {
        if (outcome == TransferOutcome::Success) {
            ApplyReadToProgram(*transfer_.ReadCodeplug());
        }
    });
}
