#pragma once

#include <QComboBox>
#include <QSpinBox>

class QCheckBox;
class QGridLayout;
class QLineEdit;

// The controls the channel edit and batch edit dialogs share.

// A frequency box: digits and the decimal point, MHz with five decimals.
QLineEdit* MakeFrequencyEdit(QWidget* parent, const char* name);

// A label and the control it names in a row of a four-column grid, pair 0 on the left.
void AddLabelled(QGridLayout* grid, int row, int pair, const char* label, const char* text,
                 QWidget* control);

// Scan add, beat shift and busy lock: a checked box is item 0, "yes".
inline int YesNoIndex(bool checked) {
    return checked ? 0 : 1;
}

// A tone box: the drop-down tone list, typed tones (digits, the point, D, I and N), and the
// tone picker on a double-click. Accepted is emitted when an item is chosen from the list,
// when Enter is pressed or the focus leaves after typing, and when the picker hands a tone.
class ToneBox : public QComboBox {
    Q_OBJECT

  public:
    ToneBox(QWidget* parent, const char* name);

    // Opens the tone picker, as a double-click does.
    void PickTone();

  signals:
    void Accepted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The tones and choices of a channel, as both editing dialogs show them.
struct ChannelControls {
    explicit ChannelControls(QWidget* parent);

    // Into a four-column grid from `row` on: the tones, width and power, the three checks.
    void AddTo(QGridLayout* grid, int row) const;
    QCheckBox* CheckOf(int column) const;

    ToneBox* cbQT;
    ToneBox* cbDQT;
    QComboBox* cbkz;
    QComboBox* cbfsgl;
    QCheckBox* chsmtj;
    QCheckBox* chpppy;
    QCheckBox* chfm;
};

// A channel chooser: a typed number outside the channels becomes the nearest channel.
class ChannelSpinBox : public QSpinBox {
    Q_OBJECT

  public:
    ChannelSpinBox(QWidget* parent, const char* name);

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
