/*
 * Builds the editors the channel forms share: frequency line edits, tone boxes that accept a
 * typed, listed or picked tone, bandwidth and power choice boxes, yes/no check boxes, and a
 * channel-number spin box that lets an out-of-range number be typed. ChannelControls creates one
 * set of these and AddTo lays them out as label and control pairs, two pairs to a grid row with
 * the check boxes below. ToneBox reports a finished entry through its Accepted signal, raised by a
 * list choice, an edited text or the tone picker.
 */
#include "EditControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "codeplug/ChannelTable.h"
#include "codeplug/ToneTables.h"
#include "ui/KeyFilter.h"
#include "ui/Tags.h"
#include "ui/ToneOption.h"

namespace {

// Every control placed by AddLabelled gets this width.
constexpr int kControlWidth = 90;

// The bandwidth or the power box of a channel, with the grid's built-in items.
QComboBox* MakeChoiceBox(QWidget* parent, int column) {
    // Any column other than kColPower is named "cbkz".
    auto* box = Named(new QComboBox(parent), column == kColPower ? "cbfsgl" : "cbkz");
    box->addItems(BuiltInChoiceTexts(column));
    return box;
}

// The scan add, beat shift or busy lock check box of a channel.
QCheckBox* MakeYesNoCheck(QWidget* parent, int column) {
    // Any column other than scan add and beat shift gets "chfm"; its caption is the default title
    // at column - 1, which QStringList::value turns into an empty string when out of range.
    const char* name = column == kColScanAdd     ? "chsmtj"
                       : column == kColBeatShift ? "chpppy"
                                                 : "chfm";
    return Named(new QCheckBox(DefaultColumnText().value(column - 1), parent), name);
}

}  // namespace

void AddLabelled(QGridLayout* grid, int row, int pair, const char* label, const char* text,
                 QWidget* control) {
    // The label shares the control's parent, and its buddy lets the label's shortcut focus the
    // control.
    auto* created = Named(new QLabel(QString::fromUtf8(text), control->parentWidget()), label);
    created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    created->setBuddy(control);
    control->setFixedWidth(kControlWidth);
    // Pair p takes grid columns 2p and 2p + 1: pair 1 fills columns 2 and 3.
    grid->addWidget(created, row, 2 * pair);
    grid->addWidget(control, row, 2 * pair + 1);
}

QLineEdit* MakeFrequencyEdit(QWidget* parent, const char* name) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setAlignment(Qt::AlignRight);
    // GuardCellEditor takes the frequency key set for this edit, as ToneBox passes the tone keys
    // for its own.
    GuardCellEditor(edit, kFrequencyKeys);
    return edit;
}

ToneBox::ToneBox(QWidget* parent, const char* name) : QComboBox(parent) {
    Named(this, name, kTagFirstItemOnly);
    setEditable(true);
    addItems(DropDownToneList());
    setMaxVisibleItems(16);
    // Typed tones are never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // the typed text goes to the tone check as typed
    GuardCellEditor(this, kToneKeys);
    // The filter sits on the inner line edit, so a double-click on the text opens the picker.
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &ToneBox::Accepted);
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires on focus loss; checking and clearing the modified flag means
        // unchanged text, or a second finish of the same typing, emits nothing.
        if (lineEdit()->isModified()) {
            lineEdit()->setModified(false);
            emit Accepted();
        }
    });
}

void ToneBox::PickTone() {
    // The picker runs modally over the top-level window; an empty selection leaves the text as it
    // was and emits nothing.
    TfToneOption picker(window());
    picker.exec();
    if (!picker.SelectedTone().isEmpty()) {
        setEditText(picker.SelectedTone());
        emit Accepted();
    }
}

bool ToneBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        PickTone();
        // The double-click is consumed, so the line edit does not also select a word.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

ChannelControls::ChannelControls(QWidget* parent)
    : cbQT(new ToneBox(parent, "cbQT")),
      cbDQT(new ToneBox(parent, "cbDQT")),
      cbkz(MakeChoiceBox(parent, kColBandwidth)),
      cbfsgl(MakeChoiceBox(parent, kColPower)),
      chsmtj(MakeYesNoCheck(parent, kColScanAdd)),
      chpppy(MakeYesNoCheck(parent, kColBeatShift)),
      chfm(MakeYesNoCheck(parent, kColBusyLock)) {
    cbfsgl->setCurrentIndex(ChannelValues().Power);  // what a new channel gets
}

void ChannelControls::AddTo(QGridLayout* grid, int row) const {
    AddLabelled(grid, row, 0, "Label4", "QT/DQT解码", cbQT);
    AddLabelled(grid, row, 1, "Label5", "QT/DQT编码", cbDQT);
    AddLabelled(grid, row + 1, 0, "Label6", "宽带/窄带", cbkz);
    AddLabelled(grid, row + 1, 1, "Label7", "发射功率", cbfsgl);
    auto* checks = new QHBoxLayout;
    // The check boxes sit side by side in scan add, beat shift, busy lock order.
    for (QCheckBox* check : {chsmtj, chpppy, chfm}) {
        checks->addWidget(check);
    }
    // They span all four columns, below the two rows of pairs.
    grid->addLayout(checks, row + 2, 0, 1, 4);
}

QCheckBox* ChannelControls::CheckOf(int column) const {
    switch (column) {
        case kColScanAdd:
            return chsmtj;
        case kColBeatShift:
            return chpppy;
        // Any column other than scan add and beat shift maps to the busy lock box.
        default:
            return chfm;
    }
}

ChannelSpinBox::ChannelSpinBox(QWidget* parent, const char* name) : QSpinBox(parent) {
    Named(this, name);
    setKeyboardTracking(false);
    // An out-of-range value left in the box is moved to the nearest limit.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State ChannelSpinBox::validate(QString& input, int& pos) const {
    // With a maximum of, say, 200, typing "250" is Invalid to QSpinBox, but since it parses as a
    // number it becomes Intermediate and the keystroke is kept; a non-number stays Invalid.
    const QValidator::State state = QSpinBox::validate(input, pos);
    bool number = false;
    input.toInt(&number);
    // A number above the last channel may be typed; fixup brings it back.
    return state == QValidator::Invalid && number ? QValidator::Intermediate : state;
}

void ChannelSpinBox::fixup(QString& input) const {
    bool number = false;
    const int typed = input.toInt(&number);
    // "250" with a maximum of 200 becomes "200"; text that is no number becomes the current value.
    input = QString::number(number ? std::clamp(typed, minimum(), maximum()) : value());
}
