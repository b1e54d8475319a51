/*
 * Edits one channel of App().ChannelTable at a time. The spin box picks the channel, and
 * LoadChannel copies that row into the editors. Each editor's accept signal writes its own column
 * back through the table's setters. A channel counts as in use only while its receive frequency
 * text is non-empty; otherwise everything below it is disabled and cleared. The loading_ flag
 * keeps signals raised while a row is shown from being taken as edits.
 */
#include "BInfoEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "codeplug/ChannelEdit.h"
#include "core/Globals.h"
#include "ui/EditControls.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

constexpr int kLabelWidth = 80;

// The labels of the top row and of the panel below line up.
void AlignLabels(QGridLayout* grid) {
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnMinimumWidth(2, kLabelWidth);
}

}  // namespace

// Members start in header declaration order, so pMain_ must stay declared before eSend_ and
// channel_, which use it as their parent.
TfBInfoEdit::TfBInfoEdit(QWidget* parent, int startChannel)
    : QDialog(parent),
      table_(App().ChannelTable),
      startChannel_(startChannel),
      sexd_(new ChannelSpinBox(this, "sexd")),
      eReceive_(MakeFrequencyEdit(this, "eReceive")),
      pMain_(Named(new QWidget(this), "pMain")),
      eSend_(MakeFrequencyEdit(pMain_, "eSend")),
      channel_(pMain_) {
    Named(this, "fBInfoEdit");
    setWindowTitle(QStringLiteral("信道编辑"));
    setWindowFlags(kFixedDialogFlags);
    setFont(DialogFont());

    // At least 1, so the range stays valid even for an empty table.
    sexd_->setRange(1, std::max(1, table_.ChannelCount()));
    auto* top = new QGridLayout;
    AlignLabels(top);
    AddLabelled(top, 0, 0, "Label1", "信道", sexd_);
    AddLabelled(top, 0, 1, "Label2", "接收频率", eReceive_);

    // pMain_ is disabled as a whole when the channel is unused; the receive frequency sits outside
    // it, so a frequency can still be typed into an empty channel.
    auto* main = new QGridLayout(pMain_);
    main->setContentsMargins(0, 0, 0, 0);
    AlignLabels(main);
    AddLabelled(main, 0, 1, "Label3", "发射频率", eSend_);
    channel_.AddTo(main, 1);

    auto* btnClose = Named(new QPushButton(QStringLiteral("关闭(&C)"), this), "btnClose");
    btnClose->setAutoDefault(false);  // Enter accepts what was typed; it does not close
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addLayout(top);
    layout->addWidget(pMain_);
    layout->addStretch();
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
    TranslateOnOpen(this, true);
    for (ToneBox* box : {channel_.cbQT, channel_.cbDQT}) {
        box->setItemText(0, table_.Choices().noneWord);  // the none word the table holds
    }

    // Every new channel number loads its row at once.
    connect(sexd_, &QSpinBox::valueChanged, this, &TfBInfoEdit::LoadChannel);
    connect(eReceive_, &QLineEdit::editingFinished, this,
            [this] { FrequencyAccepted(kColRx, eReceive_); });
    connect(eSend_, &QLineEdit::editingFinished, this,
            [this] { FrequencyAccepted(kColTx, eSend_); });
    connect(channel_.cbQT, &ToneBox::Accepted, this,
            [this] { ToneAccepted(kColDecode, channel_.cbQT); });
    connect(channel_.cbDQT, &ToneBox::Accepted, this,
            [this] { ToneAccepted(kColEncode, channel_.cbDQT); });
    // activated and clicked come only from the user, not from the setCurrentIndex and setChecked
    // calls in LoadChannel, so showing a row writes nothing back through these connections.
    connect(channel_.cbkz, &QComboBox::activated, this,
            [this](int index) { ChoiceMade(kColBandwidth, index); });
    connect(channel_.cbfsgl, &QComboBox::activated, this,
            [this](int index) { ChoiceMade(kColPower, index); });
    for (int column : {kColScanAdd, kColBeatShift, kColBusyLock}) {
        connect(CheckOf(column), &QCheckBox::clicked, this,
                [this, column](bool checked) { ChoiceMade(column, YesNoIndex(checked)); });
    }
}

ToneBox* TfBInfoEdit::ToneOf(int column) const {
    // Any column other than kColDecode gives the encode box.
    return column == kColDecode ? channel_.cbQT : channel_.cbDQT;
}

QComboBox* TfBInfoEdit::ChoiceOf(int column) const {
    // Any column other than kColPower gives the bandwidth box.
    return column == kColPower ? channel_.cbfsgl : channel_.cbkz;
}

void TfBInfoEdit::showEvent(QShowEvent* event) {
    // Set on every show, so reopening the dialog starts at startChannel_ again.
    sexd_->setValue(startChannel_);
    sexd_->selectAll();  // a channel number typed first replaces the one shown
    // Called directly because valueChanged does not fire when the spin box already held
    // startChannel_.
    LoadChannel();
    QDialog::showEvent(event);
}

int TfBInfoEdit::Row() const {
    // Table row for the channel number shown.
    return RowOfChannel(sexd_->value());
}

void TfBInfoEdit::LoadChannel() {
    loading_ = true;
    const int row = Row();
    eReceive_->setText(table_.Text(kColRx, row));
    // In use means the receive text is non-empty after trimming; a text of spaces only counts as
    // empty.
    const bool used = !table_.Text(kColRx, row).trimmed().isEmpty();
    pMain_->setEnabled(used);
    if (!used) {
        ClearEditors();
        loading_ = false;
        return;
    }
    eSend_->setText(table_.Text(kColTx, row));
    for (ToneBox* box : {channel_.cbQT, channel_.cbDQT}) {
        const QString tone = table_.Text(box == channel_.cbQT ? kColDecode : kColEncode, row);
        // A stored none word selects item 0, whose text is the table's none word.
        if (tone == table_.Choices().noneWord) {
            box->setCurrentIndex(0);
        }
        box->setEditText(tone);
    }
    channel_.cbfsgl->setCurrentIndex(table_.Back(kColPower, row).toInt());
    channel_.cbkz->setCurrentIndex(table_.Back(kColBandwidth, row).toInt());
    for (int column : {kColScanAdd, kColBeatShift, kColBusyLock}) {
        // A stored back value of exactly "1" shows as unchecked; any other value, an empty one
        // included, shows as checked.
        CheckOf(column)->setChecked(table_.Back(column, row) != QStringLiteral("1"));
    }
    loading_ = false;
}

void TfBInfoEdit::ClearEditors() {
    eSend_->clear();
    for (ToneBox* box : {channel_.cbQT, channel_.cbDQT}) {
        box->setCurrentIndex(0);
        box->setEditText(box->itemText(0));
    }
    channel_.cbkz->setCurrentIndex(0);
    for (QCheckBox* check : {channel_.chsmtj, channel_.chpppy, channel_.chfm}) {
        check->setChecked(false);
    }
    // The power box keeps what it showed.
}

void TfBInfoEdit::FrequencyAccepted(int column, QLineEdit* edit) {
    const QString typed = edit->text();
    // editingFinished also fires when the field merely loses focus; an unchanged text, or one that
    // arrives during loading, writes nothing.
    if (loading_ || typed == table_.Text(column, Row())) {
        return;
    }
    // The typed text for this column and row goes to EditChannelFrequency, whose notice is shown
    // only after the reload.
    const FrequencyNotice notice = EditChannelFrequency(table_, column, Row(), typed);
    // The boxes show what the table now holds before any notice takes the focus.
    LoadChannel();
    ShowFrequencyNotice(notice, typed.trimmed());
    // After a numeric, non-empty send frequency, the focus moves on to the decode tone.
    if (column == kColTx && notice != FrequencyNotice::NotANumber && !typed.trimmed().isEmpty()) {
        channel_.cbQT->setFocus();
        channel_.cbQT->lineEdit()->selectAll();  // what is typed next replaces the tone
    }
}

void TfBInfoEdit::ToneAccepted(int column, ToneBox* box) {
    // The text is compared untrimmed but stored trimmed; the reload then shows the tone as the
    // table holds it.
    if (loading_ || box->currentText() == table_.Text(column, Row())) {
        return;
    }
    table_.SetTone(column, Row(), box->currentText().trimmed());
    LoadChannel();
}

void TfBInfoEdit::ChoiceMade(int column, int index) {
    if (!loading_) {
        // Choices go into the table at once, with no confirmation step.
        table_.SetChoice(column, Row(), index);
    }
}
