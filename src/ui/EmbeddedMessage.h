#pragma once

#include <QDialog>

class QLineEdit;

// fEmbeddedMessage: the two lines of the message, edited on a copy that OK writes back.
class TfEmbeddedMessage : public QDialog {
    Q_OBJECT

  public:
    explicit TfEmbeddedMessage(QWidget* parent);

    QLineEdit* LineA() const { return edEMA_; }
    QLineEdit* LineB() const { return edEMB_; }

  private:
    void btnOkClick();

    QLineEdit* edEMA_;
    QLineEdit* edEMB_;
};
