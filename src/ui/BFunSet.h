#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "codeplug/FunctionBoxes.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QWidget;

// fBFunSet: the radio-wide function settings. Shows the record when it opens and writes it
// back on OK only. The channel report loads it without showing it, to print the settings
// with the dialog's own labels and texts.
class TfBFunSet : public QDialog {
    Q_OBJECT

  public:
    explicit TfBFunSet(QWidget* parent);

    // Record to controls.
    void LoadSettings();
    QComboBox* Box(int position) const { return boxes_[position]; }
    QSpinBox* VoxLevel() const { return seVoxLevel_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QCheckBox* MakeSwitch(QWidget* parent, const FunSwitch& fun);
    void SaveSettings();
    void chVoxFunClick();

    std::vector<QComboBox*> boxes_;  // in the order of FunBoxes()
    std::vector<std::pair<QCheckBox*, int TFun::*>> switches_;
    std::vector<QStringList> ownItems_;  // each box's items, without an extra one
    QCheckBox* chVoxFun_;
    QSpinBox* seVoxLevel_;
    QWidget* Panel1_;
};
