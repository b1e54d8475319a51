/*
 * Dialog that edits the two lines of the embedded message. Each line starts from App().EnMsg, and
 * only OK writes both back as Latin-1 bytes, so Cancel leaves them as they were.
 */
#include "EmbeddedMessage.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Builds one line edit limited to TEnMsg::kLineLength characters. The validator pattern is a class
// of the escaped message characters repeated any number of times, so an empty line is also
// accepted.
QLineEdit* MessageLine(QWidget* parent, const char* name, const QByteArray& line) {
    auto* edit = Named(new QLineEdit(QString::fromLatin1(line), parent), name);
    edit->setMaxLength(TEnMsg::kLineLength);
    edit->setFixedWidth(260);
    // Typed, pasted or composed, a character outside the set does not go in.
    const QRegularExpression accepted(
        QStringLiteral("[%1]*").arg(QRegularExpression::escape(MessageCharacters())));
    edit->setValidator(new QRegularExpressionValidator(accepted, edit));
    return edit;
}

}  // namespace

TfEmbeddedMessage::TfEmbeddedMessage(QWidget* parent) : QDialog(parent) {
    Named(this, "fEmbeddedMessage");
    setWindowTitle(QStringLiteral("嵌入信息"));
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());
    edEMA_ = MessageLine(this, "edEMA", App().EnMsg.LineA);
    edEMB_ = MessageLine(this, "edEMB", App().EnMsg.LineB);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(edEMA_);
    layout->addWidget(edEMB_);
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
    TranslateOnOpen(this, true);
}

// Both lines are written before accept, so the caller sees the new lines once exec returns
// Accepted.
void TfEmbeddedMessage::btnOkClick() {
    App().EnMsg.LineA = edEMA_->text().toLatin1();
    App().EnMsg.LineB = edEMB_->text().toLatin1();
    accept();
}
