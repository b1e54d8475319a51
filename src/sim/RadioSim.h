#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// Faults a simulated radio shows on demand. The first six happen once; afterwards the radio
// behaves again. The others make a hostile radio for good.
struct SimFaults {
    int silentAfterFrames = -1;  // stops answering after this many frames
    bool wrongGreetingReply = false;
    bool cutReplyShort = false;  // the next reply longer than one byte loses its second half
    int strayBytesBeforeGreeting = 0;
    int lineBreakAfterFrames = -1;  // a break on the line after this many frames
    int lateReplyFrame = -1;        // the reply to this frame comes lateReplyMs late
    int lateReplyMs = 0;
    char writeReply = 0x06;          // what the radio answers to a block write
    int strayByteAfterReplyMs = -1;  // a stray byte follows every reply this much later
    int floodAckAfterFrames = -1;    // after this many frames every reply is a run of 0x06
    int byteGapMs = -1;              // reply bytes go out one by one, this far apart
    int hangUpAfterFrames = -1;      // the line closes for good after this many frames (in
                                     // the process the radio falls silent for good)
    int corruptAddress = -1;         // a block write stores the byte at this address inverted
    bool tuningAltIdent = false;     // answers the tuning greeting with 0x07, then listens
                                     // for 0x4D 0x02 only
    // every answer to a block read starts with a stray byte
    bool strayByteBeforeReadReply = false;
};

// A radio as the programming protocol sees it: it answers the greeting, the
// identification, the block reads and writes and the end byte from a memory image laid out
// as the memory map. It only turns received bytes into replies; whoever hosts it moves
// the bytes. Five zero bytes begin a tuning session instead, which moves the calibration
// block until an end byte; the radio keeps the block for as long as it runs.
class RadioSim : public QObject {
    Q_OBJECT

  public:
    static constexpr int kIdleResetMs = 400;  // a line silent this long returns the radio to idle

    RadioSim(const QString& modelCode, const QByteArray& image, QObject* parent = nullptr);

    void SetFaults(const SimFaults& faults) { faults_ = faults; }
    // Tests that compress the protocol's pauses compress the radio's patience too.
    void SetIdleResetMs(int ms) { idleResetMs_ = ms; }
    int IdleResetMs() const { return idleResetMs_; }
    void Receive(const QByteArray& bytes);
    const QByteArray& Image() const { return image_; }
    const QByteArray& Calibration() const { return calibration_; }
    void SetCalibration(const QByteArray& block) { calibration_ = block; }
    int FramesReceived() const { return frames_; }

  signals:
    void Reply(const QByteArray& bytes);
    void FrameReceived(const QByteArray& frame);
    void LineBreak();
    // An end byte closed a session that wrote memory.
    void WriteCompleted();
    // The line is gone: whoever hosts the radio closes it.
    void HangUp();

  private:
    void OnFrame(const QByteArray& frame);
    void OnProgrammingFrame(const QByteArray& frame);
    void OnTuningFrame(const QByteArray& frame);
    void AddToFrame(char byte);
    bool WatchForGreeting(char byte);
    QByteArray IdentReply() const;
    void Answer(QByteArray reply);
    void Send(const QByteArray& reply);
    void Emit(const QByteArray& bytes);
    int FrameLength(uint8_t first) const;

    QString modelCode_;
    QByteArray image_;
    QByteArray calibration_;
    SimFaults faults_;
    int idleResetMs_ = kIdleResetMs;
    bool programming_ = false;
    bool silent_ = false;
    bool wroteMemory_ = false;
    bool tuning_ = false;
    bool altIdent_ = false;  // the tuning greeting was answered with 0x07
    int zeroRun_ = 0;        // zero bytes in a row while idle
    QByteArray pending_;
    QByteArray greetingWindow_;
    QElapsedTimer sinceLastByte_;  // since the last byte received or sent
    int frames_ = 0;
};
