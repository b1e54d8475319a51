#pragma once

#include <QDialog>

#include "ui/EditControls.h"

class QLineEdit;
class QWidget;
class TChannelTable;

// fBInfoEdit: one channel of the channel table at a time, in ordinary controls. Every
// accepted change goes into the table at once; there is nothing to confirm, only Close.
class TfBInfoEdit : public QDialog {
    Q_OBJECT

  public:
    TfBInfoEdit(QWidget* parent, int startChannel);

    ChannelSpinBox* Chooser() const { return sexd_; }
    QLineEdit* Receive() const { return eReceive_; }
    QLineEdit* Send() const { return eSend_; }
    ToneBox* ToneOf(int column) const;
    QComboBox* ChoiceOf(int column) const;
    QCheckBox* CheckOf(int column) const { return channel_.CheckOf(column); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int Row() const;
    void LoadChannel();
    void ClearEditors();
    void FrequencyAccepted(int column, QLineEdit* edit);
    void ToneAccepted(int column, ToneBox* box);
    void ChoiceMade(int column, int index);

    TChannelTable& table_;
    int startChannel_;
    bool loading_ = false;
    ChannelSpinBox* sexd_;
    QLineEdit* eReceive_;
    QWidget* pMain_;
    QLineEdit* eSend_;
    ChannelControls channel_;
};
