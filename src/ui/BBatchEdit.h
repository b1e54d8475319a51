#pragma once

#include <QDialog>

#include "ui/EditControls.h"

class QLineEdit;
class QRadioButton;
class QWidget;

// fBBatchEdit: fills a run of channels in one go, all channels or a range, with stepped
// frequencies and the same tones and choices. OK fills and the dialog stays open for the next
// run; Cancel closes it.
class TfBBatchEdit : public QDialog {
    Q_OBJECT

  public:
    explicit TfBBatchEdit(QWidget* parent);

  private:
    void btnOkClick();

    QLineEdit* eReceive_;
    QLineEdit* eSend_;
    QComboBox* cbJg_;
    ChannelControls channel_;
    QRadioButton* rOne_;
    QWidget* pPd_;
    ChannelSpinBox* seFrom_;
    ChannelSpinBox* seTo_;
    QRadioButton* rdesc_;
};
