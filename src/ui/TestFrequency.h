#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

// fTestFrequency: the sixteen receive and transmit test frequencies, edited in a grid on a
// copy that OK writes back. Closing after an accepted entry reminds the person to write the
// radio before its test mode.
class TfTestFrequency : public QDialog {
    Q_OBJECT

  public:
    explicit TfTestFrequency(QWidget* parent);

    QTableWidget* Grid() const { return gvData_; }
    void done(int result) override;

  private:
    void BuildGrid();
    void btnOkClick();

    QTableWidget* gvData_;
    QLabel* Label1_;
    bool changed_ = false;
};
