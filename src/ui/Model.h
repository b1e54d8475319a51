#pragma once

#include <QDialog>

class QComboBox;

// fModel: the user picks the model and band the codeplug is made for. It opens on the current
// model and band; the main window applies the choice when Confirmed.
class TfModel : public QDialog {
    Q_OBJECT

  public:
    explicit TfModel(QWidget* parent);

    bool Confirmed() const { return confirmed_; }
    QComboBox* ModelChooser() const { return cbCopmut_; }
    QComboBox* BandChooser() const { return cbPd_; }

  private:
    void btnOkClick();
    void cbCopmutChange();

    QComboBox* cbCopmut_;
    QComboBox* cbPd_;
    bool confirmed_ = false;
};
