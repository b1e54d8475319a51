#pragma once

#include <QDialog>

class QPlainTextEdit;

// fFrmAbout: the product, its version and date, the maker's notices and the program's icon.
// A click on the box or its texts closes it; one in the warning text does not.
class TfFrmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit TfFrmAbout(QWidget* parent);

    QPlainTextEdit* Memo() const { return Memo1_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPlainTextEdit* Memo1_;
};

// The version of the build.
QString ProgramVersion();
