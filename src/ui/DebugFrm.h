#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "link/TuningSession.h"
#include "ui/TransferDialog.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

// fDebugFrm: online tuning of a connected radio. It stays hidden while it connects, shows
// itself modally when the radio has answered and destroys itself when it closes; it closes
// only through its buttons and the session's timers.
class TfDebugFrm : public QDialog {
    Q_OBJECT

  public:
    TfDebugFrm(QWidget* parent, std::unique_ptr<BytePort> port);
    // Connects to the radio on the chosen port.
    void StartTuning();
    TuningSession& Session() { return session_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape does not end tuning: only the buttons and the timers close the window.
    void reject() override;

  private:
    // A slider with its value box, caption and marker.
    struct Control {
        TuningSlider slider;
        QLabel* caption;
        QSlider* bar;
        QSpinBox* box;
        QLabel* marker;
    };
    Control MakeControl(TuningSlider slider, const char* names[4], const QString& caption);
    void WireControl(const Control& control);
    void DisplayChannel();
    void ShowSliders();
    void ShowMarker(TuningSlider slider);
    void ShowOscillator();
    void RefreshChannel();
    const Control* ControlOf(const QObject* widget) const;

    std::unique_ptr<BytePort> port_;
    CatalogueTuningNotices notices_;
    TuningSession session_;
    QComboBox* cbChs_;
    QLabel* lRx_;
    QLabel* lTx_;
    QLabel* lEQT_;
    QLabel* lDQT_;
    QLabel* lVco_;
    QLabel* lMidFrq_;
    QLabel* pPower_;
    std::array<Control, 3> controls_;
    QPushButton* cbConnect_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
    QProgressBar* cxBar_;
    bool closing_ = false;
};

// Command 22: opens the tuning window when some channel has a receive frequency.
void StartOnlineTuning(QWidget* mainWindow, const PortFactory& makePort);
