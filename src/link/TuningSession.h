#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "link/BytePort.h"
#include "link/TransferQuestions.h"
#include "link/TuningValues.h"

// The pauses and timers of online tuning. Every pause is a wait of at least its time.
struct TuningTiming {
    int replyTimeoutMs = 1000;  // TryTime
    int closeDelayMs = 500;     // CTimer
    int enableDelayMs = 1000;   // KTimer
    int commandPauseMs = 20;    // before each command that awaits a reply
    int portOpenPauseMs = 50;
};

// The notices of online tuning: the windows show the catalogue's texts, the command line
// prints its own lines.
class TuningNotices {
  public:
    virtual ~TuningNotices() = default;
    virtual void Tell(TransferNotice notice) = 0;
};

// The window's notices: message boxes with the catalogue's texts, through ShowMessageBox.
class CatalogueTuningNotices : public TuningNotices {
  public:
    void Tell(TransferNotice notice) override;
};

// One command of the queue: the frame and what its reply must be.
struct TuningEntry {
    QByteArray frame;
    int replyLength = 0;
    uint8_t acknowledgement = 0;
    bool greeting = false;  // a 0x07 answer turns the next entry into 0x4D 0x02
};

// Online tuning of a connected radio: a queue of commands, each sent when the radio has
// answered the one before, the calibration block as read and as changed, and the sequences
// that connect, apply a value, end and restore. Everything runs on the thread of the port;
// pauses are timers. The window only shows what this holds and passes on its events.
class TuningSession : public QObject {
    Q_OBJECT

  public:
    static constexpr int kQueueSize = 13;
    static constexpr int kReceiveBufferSize = 81;

    TuningSession(BytePort& port, TuningNotices& notices, const TuningTiming& timing,
                  QObject* parent = nullptr);

    void SetPortName(const QString& name) { portName_ = name; }
    // Opens the port and connects; the window closes unseen when either fails.
    void Start();
    // Reads the calibration block again.
    void Connect();
    // OK: the end byte, nothing written back; the window closes shortly after.
    void Finish();
    // Cancel: writes back what the radio held when the window opened, then ends and closes.
    void Restore();
    // Writes back the given block instead (positions 0x00 to 0x91), as Cancel does.
    void RestoreBlock(const QByteArray& block);
    // The window closes: the port closes and nothing in flight goes on.
    void Close();

    // The channel under test; its sliders are put in place without sending anything.
    void SelectChannel(const TuningChannel& channel);
    const TuningChannel& Channel() const { return channel_; }
    // The window shows: no slider has moved and no key was typed.
    void ClearControlFlags() { sliderMoved_ = valueTyped_ = false; }
    // A slider's position changed, by hand or by a refresh.
    void SliderMoved();
    // The mouse was released over a slider: a moved slider applies its position.
    void SliderReleased(TuningSlider slider, int position);
    // A key was typed into a value box.
    void ValueKeyTyped() { valueTyped_ = true; }
    // A value box changed: a typed value is applied.
    void ValueChanged(TuningSlider slider, int value);
    // Sends the three writes for a value of the slider (a position, not a stored byte).
    void Apply(TuningSlider slider, int value);

    const QByteArray& Image() const { return image_; }
    const QByteArray& ImageAtConnection() const { return imageCopy_; }
    // After a failed restore: the first position that may not hold the restored value, or
    // -1 when nothing was written.
    int FirstUnconfirmedWrite() const { return firstUnconfirmedWrite_; }

  signals:
    // The radio answered the connection: the window shows itself, modally.
    void ShowRequested();
    void CloseRequested();
    void WindowEnabled(bool enabled);
    void ProgressChanged(int value, int maximum, bool visible);
    // The oscillator and intermediate frequencies were read.
    void OscillatorRead();
    // New values were read: the window selects its first channel again.
    void ChannelRefreshDue();
    // The slider positions for the channel under test, while nothing is sent.
    void SlidersShown();
    // The marker of the slider whose value was just sent.
    void MarkerShown(TuningSlider slider);
    // A sequence came to its end, or failed.
    void SequenceEnded(bool success);

  private:
    void QueueGreeting();
    void QueueCommand(uint8_t command, int address, const QByteArray& data, int position,
                      int length);
    void QueueEnd(int position);
    void SendQueue();
    void SendCurrent();
    void OnDataAvailable();
    bool CheckReply();
    void Complete();
    void EndSequence(bool success);
    void OnReplyTimer();
    void OnCloseTimer();
    void OnEnableTimer();
    void After(int ms, std::function<void()> action);
    void SetProgress(int value, bool visible);

    BytePort& port_;
    TuningNotices& notices_;
    TuningTiming timing_;
    QString portName_;
    QTimer replyTimer_;   // TryTime
    QTimer closeTimer_;   // CTimer
    QTimer enableTimer_;  // KTimer
    QTimer pauseTimer_;   // the pause before a command, or before the port opens
    std::function<void()> pausedAction_;

    std::array<TuningEntry, kQueueSize> queue_;
    int queueLength_ = 0;
    int currentEntry_ = 0;
    QByteArray received_;
    bool awaiting_ = false;  // the current entry was sent and its reply is awaited
    bool busy_ = false;      // a sequence is on its way: no value is applied until it ends
    int progressMaximum_ = 0;
    bool progressVisible_ = false;
    int firstUnconfirmedWrite_ = -1;

    QByteArray image_;      // TuningImage
    QByteArray imageCopy_;  // ImageCopy: the block as the radio held it at connection
    bool refreshing_ = false;
    bool closeWhenDone_ = false;
    bool neverShown_ = true;
    bool sliderMoved_ = false;
    bool valueTyped_ = false;
    TuningChannel channel_;
};
