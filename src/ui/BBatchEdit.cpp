/*
 * Fills many channels of the channel table in one step from two start frequencies, a spacing, a
 * run of channels and one set of tones and choices. The constructor builds the controls and gives
 * them their starting values; btnOkClick reads every control into a BatchFill and hands it with
 * the table to FillChannels. The OK callback never calls accept, so the values stay in place for
 * another run.
 */
#include "BBatchEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "codeplug/BatchFill.h"
#include "core/Globals.h"
#include "ui/EditControls.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// Radio button with UTF-8 text under the given parent, carrying the object name that Named sets.
QRadioButton* Radio(QWidget* parent, const char* name, const char* text) {
    return Named(new QRadioButton(QString::fromUtf8(text), parent), name);
}

}  // namespace

TfBBatchEdit::TfBBatchEdit(QWidget* parent)
    : QDialog(parent),
      eReceive_(MakeFrequencyEdit(this, "eReceive")),
      eSend_(MakeFrequencyEdit(this, "eSend")),
      cbJg_(Named(new QComboBox(this), "cbJg", kTagNoTranslation)),
      channel_(this) {
    Named(this, "fBBatchEdit");
    setWindowTitle(QStringLiteral("批量编辑信息"));
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());
    // At least 1, so the range boxes below still get a valid range of 1 to 1 when the table
    // reports no channels.
    const int channels = std::max(1, App().ChannelTable.ChannelCount());

    cbJg_->addItems(BatchSpacings());
    auto* values = new QGridLayout;
    AddLabelled(values, 0, 0, "Label1", "起始接收频率(MHz)", eReceive_);
    AddLabelled(values, 0, 1, "Label2", "起始发射频率(MHz)", eSend_);
    AddLabelled(values, 1, 0, "Label3", "频道间隔(KHz)", cbJg_);
    // The shared channel controls (tone boxes, choice boxes and check boxes) start at row 2 of the
    // same grid.
    channel_.AddTo(values, 2);
    values->setColumnStretch(4, 1);

    auto* run = new QGroupBox(this);
    // All channels is the default; the from/to panel is enabled only while rOne_ is checked,
    // through the toggled connection below.
    QRadioButton* rall = Radio(run, "rall", "全部频道(&A)");
    rall->setChecked(true);
    rOne_ = Radio(run, "rOne", "频道(&G)");
    pPd_ = Named(new QWidget(run), "pPd");
    pPd_->setEnabled(false);
    seFrom_ = new ChannelSpinBox(pPd_, "seFrom");
    seTo_ = new ChannelSpinBox(pPd_, "seTo");
    auto* range = new QGridLayout(pPd_);
    range->setContentsMargins(0, 0, 0, 0);
    AddLabelled(range, 0, 0, "Label8", "从(&F)", seFrom_);
    AddLabelled(range, 0, 1, "Label9", "到(&T)", seTo_);
    // Both ends of the range are limited to 1 through the channel count taken above.
    for (ChannelSpinBox* box : {seFrom_, seTo_}) {
        box->setRange(1, channels);
        box->setFixedWidth(60);
    }
    auto* runLayout = new QGridLayout(run);
    runLayout->addWidget(rall, 0, 0);
    runLayout->addWidget(rOne_, 1, 0);
    runLayout->addWidget(pPd_, 1, 1);
    connect(rOne_, &QRadioButton::toggled, pPd_, &QWidget::setEnabled);

    auto* order = new QGroupBox(this);
    QRadioButton* rasc = Radio(order, "rasc", "递增");
    rasc->setChecked(true);
    rdesc_ = Radio(order, "rdesc", "递减");
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(rasc);
    orderLayout->addWidget(rdesc_);
    auto* runAndOrder = new QHBoxLayout;
    runAndOrder->addWidget(run);
    runAndOrder->addWidget(order);
    runAndOrder->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addLayout(values);
    layout->addLayout(runAndOrder);
    // OK only runs btnOkClick; nothing here calls accept.
    layout->addLayout(OkCancelButtons(this, [this] { btnOkClick(); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
    TranslateOnOpen(this, true);

    const ChoiceTexts& texts = App().ChannelTable.Choices();
    for (QLineEdit* edit : {eReceive_, eSend_}) {
        // Both frequencies start at the snapped form of 0, and every finished edit is replaced by
        // its snapped text, so the boxes show what SnapFrequencyText makes of the input.
        edit->setText(SnapFrequencyText(QStringLiteral("0")));
        connect(edit, &QLineEdit::editingFinished, edit,
                [edit] { edit->setText(SnapFrequencyText(edit->text())); });
    }
    eReceive_->selectAll();  // the first thing typed replaces the start frequency
    // The tone boxes start at the table's none word; when a tone is accepted, the box shows what
    // CheckedTone makes of the typed text.
    for (ToneBox* box : {channel_.cbQT, channel_.cbDQT}) {
        box->setItemText(0, texts.noneWord);  // the none word the table holds
        box->setEditText(texts.noneWord);
        connect(box, &ToneBox::Accepted, box,
                [box, &texts] { box->setEditText(texts.CheckedTone(box->currentText())); });
    }
}

void TfBBatchEdit::btnOkClick() {
    BatchFill fill;
    fill.rxText = eReceive_->text();
    fill.txText = eSend_->text();
    // from and to are read even when all channels is chosen; range is what tells the two modes
    // apart.
    fill.range = rOne_->isChecked();
    fill.from = seFrom_->value();
    fill.to = seTo_->value();
    // The spacing goes in as the chosen item's text, not as an index.
    fill.spacing = cbJg_->currentText();
    fill.descending = rdesc_->isChecked();
    fill.decodeTone = channel_.cbQT->currentText();
    fill.encodeTone = channel_.cbDQT->currentText();
    fill.choices.Power = channel_.cbfsgl->currentIndex();
    fill.choices.Bandwidth = channel_.cbkz->currentIndex();
    // Each of the three switches goes in as the index YesNoIndex gives for its checked state.
    fill.choices.ScanAdd = YesNoIndex(channel_.chsmtj->isChecked());
    fill.choices.BeatShift = YesNoIndex(channel_.chpppy->isChecked());
    fill.choices.BusyLock = YesNoIndex(channel_.chfm->isChecked());
    FillChannels(App().ChannelTable, fill);
}
