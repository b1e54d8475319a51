/*
 * Read-only preview of an import. It shows the file path, a blank line, then the differences, or
 * the no-change text when there are none. Any notes follow after another blank line under their
 * own heading.
 */
#include "ImportPreview.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

TfImportPreview::TfImportPreview(QWidget* parent, const QString& file,
                                 const QStringList& differences, const QStringList& notes)
    : QDialog(parent) {
    Named(this, "fImportPreview");
    setWindowTitle(QStringLiteral("导入预览"));
    auto* lChanges = Named(new QLabel(QStringLiteral("导入将做以下更改："), this), "lChanges");
    auto* lNoChange = Named(new QLabel(QStringLiteral("（没有更改）"), this), "lNoChange");
    auto* lNotes = Named(new QLabel(QStringLiteral("导入时检查改动的值："), this), "lNotes");
    // These two labels are never shown; they exist so their texts can be translated and copied
    // into the memo.
    lNoChange->hide();
    lNotes->hide();
    // The memo holds file data, so it is tagged to be left out of translation.
    mChanges_ = Named(new QPlainTextEdit(this), "mChanges", kTagNoTranslation);
    mChanges_->setReadOnly(true);
    mChanges_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lChanges);
    layout->addWidget(mChanges_);
    layout->addLayout(OkCancelButtons(this, [this] { accept(); }));
    TranslateOnOpen(this, false);
    QStringList lines{file, QString()};
    lines += differences.isEmpty() ? QStringList{lNoChange->text()} : differences;
    if (!notes.isEmpty()) {
        lines << QString() << lNotes->text();
        lines += notes;
    }
    mChanges_->setPlainText(lines.join(QLatin1Char('\n')));
    resize(640, 420);
}
