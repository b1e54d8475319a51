#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// fImportPreview: what an import would change in the codeplug, and what the checks changed
// in the file's values, before anything is taken. OK takes the import; Cancel leaves the
// codeplug as it is.
class TfImportPreview : public QDialog {
    Q_OBJECT

  public:
    TfImportPreview(QWidget* parent, const QString& file, const QStringList& differences,
                    const QStringList& notes);

    QPlainTextEdit* Memo() const { return mChanges_; }

  private:
    QPlainTextEdit* mChanges_;
};
