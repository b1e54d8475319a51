/*
 * Edits the radio-wide function record App().Fun with one combo box per FunBoxes() entry, check
 * boxes for the switches and a VOX level spin box. The constructor keeps boxes_ in FunBoxes()
 * order and each switch paired with its TFun member, so LoadSettings and SaveSettings walk them by
 * position and member pointer. LoadSettings runs on every show and copies the record into the
 * controls. Only the OK button runs SaveSettings and then accepts, so Cancel leaves the record
 * untouched.
 */
#include "BFunSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "codeplug/FunctionBoxes.h"
#include "core/Globals.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Turns a box's translation kind into the tag Named stores; any kind other than None and FirstOnly
// gets tag 0.
int TagOf(ItemTranslation translation) {
    switch (translation) {
        case ItemTranslation::None:
            return kTagNoTranslation;
        case ItemTranslation::FirstOnly:
            return kTagFirstItemOnly;
        default:
            return 0;
    }
}

QStringList ItemsOf(const QComboBox* box) {
    QStringList items;
    for (int n = 0; n < box->count(); ++n) {
        items.append(box->itemText(n));
    }
    return items;
}

}  // namespace

TfBFunSet::TfBFunSet(QWidget* parent) : QDialog(parent) {
    Named(this, "fBFunSet");
    setWindowTitle(QStringLiteral("功能设置"));
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());

    auto* boxesGrid = new QGridLayout;
    int row = 0;
    for (const FunBox& fun : FunBoxes()) {
        auto* label = Named(new QLabel(QString::fromUtf8(fun.label), this),
                            FunBoxLabelName(row).toLatin1().constData());
        // Each box takes its name and tag from its FunBoxes() entry, and its label's name comes
        // from the row number.
        auto* box = Named(new QComboBox(this), fun.name, TagOf(fun.translation));
        for (const char* item : fun.items) {
            box->addItem(QString::fromUtf8(item));
        }
        box->setMinimumWidth(110);
        label->setBuddy(box);
        boxesGrid->addWidget(label, row, 0, Qt::AlignRight);
        boxesGrid->addWidget(box, row, 1);
        // Position n in boxes_ matches FunBoxes()[n]; LoadSettings and SaveSettings depend on that
        // order.
        boxes_.push_back(box);
        ++row;
    }

    auto* vox = Named(new QGroupBox(QStringLiteral("VOX(声控发射)"), this), "GroupBox1");
    // The VOX switch and the inhibit switch also go through MakeSwitch, so they are loaded and
    // saved along with the other switches.
    chVoxFun_ = MakeSwitch(vox, kVoxFunSwitch);
    Panel1_ = Named(new QWidget(vox), "Panel1");
    auto* levelLabel =
        Named(new QLabel(QString::fromUtf8(kVoxLevelLabel), Panel1_), kVoxLevelLabelName);
    seVoxLevel_ = Named(new QSpinBox(Panel1_), kVoxLevelName);
    seVoxLevel_->setRange(kVoxLevelShownMin, kVoxLevelShownMax);
    levelLabel->setBuddy(seVoxLevel_);
    QCheckBox* chVoxInhibit = MakeSwitch(Panel1_, kVoxInhibitSwitch);
    auto* panelLayout = new QGridLayout(Panel1_);
    panelLayout->setContentsMargins(16, 0, 0, 0);
    panelLayout->addWidget(levelLabel, 0, 0);
    panelLayout->addWidget(seVoxLevel_, 0, 1);
    panelLayout->addWidget(chVoxInhibit, 1, 0, 1, 2);
    auto* voxLayout = new QVBoxLayout(vox);
    voxLayout->addWidget(chVoxFun_);
    voxLayout->addWidget(Panel1_);
    // The level and inhibit panel follows the VOX switch and is enabled only while that switch is
    // checked.
    connect(chVoxFun_, &QCheckBox::toggled, this, &TfBFunSet::chVoxFunClick);

    auto* right = new QVBoxLayout;
    right->addWidget(vox);
    for (const FunSwitch& fun : FunSwitches()) {
        right->addWidget(MakeSwitch(this, fun));
    }
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(boxesGrid);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(columns);
    layout->addLayout(OkCancelButtons(this, [this] {
        SaveSettings();
        accept();
    }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    TranslateOnOpen(this, true);
    // Taken at the end of construction, before any LoadSettings refills the boxes, so each box
    // keeps its own base list for showing and saving.
    for (const QComboBox* box : boxes_) {
        ownItems_.push_back(ItemsOf(box));
    }
}

QCheckBox* TfBFunSet::MakeSwitch(QWidget* parent, const FunSwitch& fun) {
    auto* check = Named(new QCheckBox(QString::fromUtf8(fun.caption), parent), fun.name);
    // Pairs the check box with its TFun member, so loading and saving handle it as a 0 or 1 field.
    switches_.push_back({check, fun.field});
    return check;
}

void TfBFunSet::showEvent(QShowEvent* event) {
    // Loaded before the base show, so the dialog never appears holding stale values.
    LoadSettings();
    QDialog::showEvent(event);
}

void TfBFunSet::LoadSettings() {
    const TFun fun = FunForDialog(App().Fun);
    for (size_t n = 0; n < boxes_.size(); ++n) {
        // ShowFunValue works out, from the box's own items and the stored value, which items to
        // list and which to select; the box is rebuilt from that on every load.
        const FunBoxShown shown = ShowFunValue(ownItems_[n], fun.*FunBoxes()[n].field);
        boxes_[n]->clear();
        boxes_[n]->addItems(shown.items);
        boxes_[n]->setCurrentIndex(shown.selected);
    }
    for (const auto& [check, field] : switches_) {
        // Only a stored 1 shows as checked; 0 or any other value shows as unchecked.
        check->setChecked(fun.*field == 1);
    }
    seVoxLevel_->setValue(VoxLevelShown(fun.VoxLevel));
    // setChecked emits toggled only when the state changes, so the panel's enabled state is set
    // here directly.
    chVoxFunClick();
}

void TfBFunSet::SaveSettings() {
    // A copy of the record as the dialog showed it, taken before any field is written; FunValueOf
    // gets each field's shown value together with the own item count and the selected index.
    const TFun shown = FunForDialog(App().Fun);
    TFun& fun = App().Fun;
    for (size_t n = 0; n < boxes_.size(); ++n) {
        const auto field = FunBoxes()[n].field;
        fun.*field = FunValueOf(int(ownItems_[n].size()), boxes_[n]->currentIndex(), shown.*field);
    }
    for (const auto& [check, field] : switches_) {
        // Switches always store exactly 1 or 0.
        fun.*field = check->isChecked() ? 1 : 0;
    }
    fun.VoxLevel = VoxLevelStored(seVoxLevel_->value());
    // The record is marked modified on every OK, even when no value changed.
    SetModified(true);
}

void TfBFunSet::chVoxFunClick() {
    Panel1_->setEnabled(chVoxFun_->isChecked());
}
