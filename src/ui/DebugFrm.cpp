/*
 * Runs the online tuning dialog around a TuningSession that holds the radio exchange: the dialog
 * owns the byte port and hands it to the session, forwards button clicks and slider or box input
 * to it, and redraws itself on the session's signals for showing, closing, enabling, progress,
 * oscillator values, channel refresh, sliders and markers. StartOnlineTuning creates the dialog,
 * which deletes itself on close, and StartTuning sets the port name and starts the session while
 * the dialog is still hidden; ShowRequested opens it later. Closing works only once CloseRequested
 * has set closing_, so Escape and close requests are ignored before that.
 */
#include "DebugFrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "ui/MessageBoxes.h"
#include "ui/Tags.h"
#include "ui/TranslateForm.h"

namespace {

// The real pauses; tests shorten them through the session.
TuningTiming WindowTiming() {
    return TuningTiming();
}

QLabel* BoldLabel(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(parent), name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // A common minimum width of 110 pixels for every value label.
    label->setMinimumWidth(110);
    return label;
}

}  // namespace

TfDebugFrm::TfDebugFrm(QWidget* parent, std::unique_ptr<BytePort> port)
    : QDialog(parent), port_(std::move(port)), session_(*port_, notices_, WindowTiming(), this) {
    Named(this, "fDebugFrm");
    Named(port_.get(), "myPort");
    // The dialog frees itself on close, which is why StartOnlineTuning keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("在线调整"));
    // No border icons: the window closes only through its buttons and timers.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);

    auto* grid = new QGridLayout;
    // A pair puts its caption at the given column and its value at the next one, so two pairs fill
    // the four grid columns of a row.
    const auto pair = [this, grid](int row, int column, const char* captionName,
                                   const QString& caption, QLabel* value) {
        grid->addWidget(Named(new QLabel(caption, this), captionName), row, column);
        grid->addWidget(value, row, column + 1);
    };
    cbChs_ = Named(new QComboBox(this), "cbChs", kTagNoTranslation);
    grid->addWidget(Named(new QLabel(QStringLiteral("信道"), this), "lChs"), 0, 0);
    grid->addWidget(cbChs_, 0, 1);
    pair(1, 0, "lCRx", QStringLiteral("接收频率:"), lRx_ = BoldLabel(this, "lRx"));
    pair(1, 2, "lCTx", QStringLiteral("发射频率:"), lTx_ = BoldLabel(this, "lTx"));
    pair(2, 0, "lCEqt", QStringLiteral("QT/DQT解码:"), lEQT_ = BoldLabel(this, "lEQT"));
    pair(2, 2, "lCDqt", QStringLiteral("QT/DQT编码:"), lDQT_ = BoldLabel(this, "lDQT"));
    pair(3, 0, "lCVco", QStringLiteral("温补:"), lVco_ = BoldLabel(this, "lVco"));
    pair(3, 2, "lCIF", QStringLiteral("中频:"), lMidFrq_ = BoldLabel(this, "lMidFrq"));

    // Name order per control: caption, slider, value box, marker, as MakeControl reads them.
    const char* powerNames[] = {"lPower", "tbPower", "tsPower", "fS0"};
    const char* scanNames[] = {"lScan", "tbScan", "tsScan", "fS1"};
    const char* cssNames[] = {"lCSS", "tbCss", "tsCss", "fS2"};
    controls_ = {MakeControl(TuningSlider::Power, powerNames, QStringLiteral("发射功率:高")),
                 MakeControl(TuningSlider::Sensitivity, scanNames, QStringLiteral("接收灵敏度")),
                 MakeControl(TuningSlider::ToneLevel, cssNames, QStringLiteral("QT/DQT编码"))};
    // Rows 0 to 3 hold the channel and value labels; each control takes a caption row and a slider
    // row, so the three controls fill rows 4 to 9.
    int row = 4;
    for (const Control& control : controls_) {
        grid->addWidget(control.caption, row++, 0, 1, 4);
        auto* line = new QHBoxLayout;
        line->addWidget(control.bar, 1);
        line->addWidget(control.box);
        line->addWidget(control.marker);
        grid->addLayout(line, row++, 0, 1, 4);
        // The lambdas in WireControl capture a copy of the struct, which holds the same widget
        // pointers.
        WireControl(control);
    }
    // The caption prefix of lPower and the none word: texts to translate, never shown.
    pPower_ = Named(new QLabel(QStringLiteral("发射功率:"), this), "pPower");
    pPower_->hide();
    Named(new QLabel(QStringLiteral("无"), this), "lNone")->hide();

    cxBar_ = Named(new QProgressBar(this), "cxBar");
    cxBar_->setTextVisible(false);
    cxBar_->hide();
    cbConnect_ = Named(new QPushButton(QStringLiteral("连机(&L)"), this), "cbConnect");
    btnOk_ = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    btnCancel_ = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbConnect_);
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cxBar_);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint, so showing or hiding cxBar resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);

    // The buttons act on the session only; the dialog reacts solely to the session's signals.
    connect(cbConnect_, &QPushButton::clicked, &session_, &TuningSession::Connect);
    connect(btnOk_, &QPushButton::clicked, &session_, &TuningSession::Finish);
    connect(btnCancel_, &QPushButton::clicked, &session_, &TuningSession::Restore);
    connect(cbChs_, &QComboBox::currentIndexChanged, this, &TfDebugFrm::DisplayChannel);
    connect(&session_, &TuningSession::ShowRequested, this, &QDialog::open);
    connect(&session_, &TuningSession::CloseRequested, this, [this] {
        // closing_ must be set before close(), since closeEvent and reject check it.
        closing_ = true;
        close();
    });
    connect(&session_, &TuningSession::WindowEnabled, this, &QWidget::setEnabled);
    connect(&session_, &TuningSession::ProgressChanged, this,
            [this](int value, int maximum, bool visible) {
                // A maximum of at least 1 avoids the 0 to 0 range, which QProgressBar draws as a
                // busy indicator.
                cxBar_->setMaximum(std::max(1, maximum));
                cxBar_->setValue(value);
                cxBar_->setVisible(visible);
            });
    connect(&session_, &TuningSession::OscillatorRead, this, &TfDebugFrm::ShowOscillator);
    connect(&session_, &TuningSession::ChannelRefreshDue, this, &TfDebugFrm::RefreshChannel);
    connect(&session_, &TuningSession::SlidersShown, this, &TfDebugFrm::ShowSliders);
    connect(&session_, &TuningSession::MarkerShown, this, &TfDebugFrm::ShowMarker);
}

TfDebugFrm::Control TfDebugFrm::MakeControl(TuningSlider slider, const char* names[4],
                                            const QString& caption) {
    // The slider's enum value becomes the tag of its slider widget.
    const int tag = int(slider);
    Control control{slider, Named(new QLabel(caption, this), names[0]),
                    Named(new QSlider(Qt::Horizontal, this), names[1], tag),
                    Named(new QSpinBox(this), names[2]), Named(new QLabel(this), names[3])};
    // The slider keeps its own range; the value box accepts 0 to 999 and its handler clamps.
    control.bar->setRange(0, SliderMaximum(slider));
    control.bar->setMinimumWidth(300);
    // Up to three digits are typed; what lies beyond the range is brought into it.
    control.box->setRange(0, 999);
    // The box reports a typed value on Enter or focus loss, not on each keystroke.
    control.box->setKeyboardTracking(false);
    control.marker->setFixedSize(12, 12);
    control.marker->setStyleSheet(QStringLiteral("background: #00c000; border-radius: 6px;"));
    control.marker->hide();
    return control;
}

void TfDebugFrm::WireControl(const Control& control) {
    control.bar->installEventFilter(this);
    control.box->installEventFilter(this);
    // Every slider move, whether dragged or set by the box or by ShowSliders, reports SliderMoved
    // and mirrors into the box; dragging to 40 sets the box to 40, whose handler then reports
    // ValueChanged(40), and its bar->setValue(40) changes nothing, so the signals stop there.
    connect(control.bar, &QSlider::valueChanged, this, [this, control](int position) {
        session_.SliderMoved();
        control.box->setValue(position);
    });
    connect(control.box, &QSpinBox::valueChanged, this, [this, control](int value) {
        // A value above the slider maximum is put back into the box, which fires this handler
        // again with the clamped value; only that second pass reaches the session.
        const int kept = std::clamp(value, 0, SliderMaximum(control.slider));
        if (kept != value) {
            control.box->setValue(kept);
            return;
        }
        session_.ValueChanged(control.slider, kept);
        control.bar->setValue(kept);
    });
}

const TfDebugFrm::Control* TfDebugFrm::ControlOf(const QObject* widget) const {
    // A search over the three controls; any other watched object yields nullptr.
    for (const Control& control : controls_) {
        if (control.bar == widget || control.box == widget) {
            return &control;
        }
    }
    return nullptr;
}

bool TfDebugFrm::eventFilter(QObject* watched, QEvent* event) {
    const Control* control = ControlOf(watched);
    if (control == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    const bool onBar = watched == control->bar;
    switch (event->type()) {
        case QEvent::KeyPress:
            // Keys on a slider are swallowed; keys in a value box are reported, then handled as
            // usual.
            if (onBar) {
                return true;  // the keyboard does not move a slider
            }
            session_.ValueKeyTyped();
            break;
        case QEvent::Wheel:
            return onBar;  // nor does the wheel, which no release would apply
        case QEvent::MouseButtonRelease:
            // Only a release on the slider commits its current position to the session.
            if (onBar) {
                session_.SliderReleased(control->slider, control->bar->value());
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfDebugFrm::StartTuning() {
    // The port name comes from the global settings and must be set before Start.
    session_.SetPortName(App().all.ComPort);
    session_.Start();
}

void TfDebugFrm::showEvent(QShowEvent* event) {
    TranslateOnOpen(this, true);
    QDialog::showEvent(event);
    // The combo is blocked while refilled, so neither clear() nor addItem() runs DisplayChannel or
    // tells the session of a channel; the blocker ends with this function.
    session_.ClearControlFlags();
    const QSignalBlocker quiet(cbChs_);
    cbChs_->clear();
    // One entry per channel number that TuningChannelNumbers returns from the global table.
    for (int channel : TuningChannelNumbers(App().ChannelTable)) {
        cbChs_->addItem(QString::number(channel));
    }
}

void TfDebugFrm::closeEvent(QCloseEvent* event) {
    // Until CloseRequested has set closing_, every close request is ignored and the session keeps
    // running.
    if (!closing_) {
        event->ignore();
        return;
    }
    session_.Close();
    QDialog::closeEvent(event);
}

void TfDebugFrm::reject() {
    // Escape lands here and does nothing until closing_ is set.
    if (closing_) {
        QDialog::reject();
    }
}

void TfDebugFrm::RefreshChannel() {
    // Setting an already current index emits no change, so index 0 is shown directly; any other
    // index moves to 0 and the signal calls DisplayChannel.
    if (cbChs_->currentIndex() == 0) {
        DisplayChannel();
    } else {
        cbChs_->setCurrentIndex(0);
    }
}

void TfDebugFrm::DisplayChannel() {
    const TuningChannel channel =
        TuningChannelOf(App().ChannelTable, cbChs_->currentText().toInt());
    lRx_->setText(channel.rx);
    lTx_->setText(channel.tx);
    // The caption is the hidden pPower_ text plus the channel's power text, so a translated prefix
    // carries into the visible caption.
    controls_[0].caption->setText(pPower_->text() + channel.powerText);
    lEQT_->setText(channel.decodeShown);
    lDQT_->setText(channel.encodeShown);
    // The session is told of the channel only after the labels show it.
    session_.SelectChannel(channel);
}

void TfDebugFrm::ShowSliders() {
    const TuningChannel& channel = session_.Channel();
    for (const Control& control : controls_) {
        const bool enabled = SliderEnabled(control.slider, channel);
        control.bar->setEnabled(enabled);
        control.box->setEnabled(enabled);
        // Setting the position runs the slider's handler, so SliderMoved reaches the session and
        // the box follows; each marker is hidden until ShowMarker.
        control.bar->setValue(SliderPosition(control.slider, channel, session_.Image()));
        control.marker->hide();
    }
}

void TfDebugFrm::ShowMarker(TuningSlider slider) {
    for (const Control& control : controls_) {
        // At most one marker is visible: the one whose slider matches.
        control.marker->setVisible(control.slider == slider);
    }
}

void TfDebugFrm::ShowOscillator() {
    lVco_->setText(OscillatorText(session_.Image()));
    lMidFrq_->setText(IntermediateText(session_.Image()));
}

void StartOnlineTuning(QWidget* mainWindow, const PortFactory& makePort) {
    // With no tuning channel no window is created, and the port factory is not called.
    if (TuningChannelNumbers(App().ChannelTable).isEmpty()) {
        return;
    }
    (new TfDebugFrm(mainWindow, makePort()))->StartTuning();
}
