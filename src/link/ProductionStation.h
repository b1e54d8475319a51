#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <memory>

#include "image/Codeplug.h"
#include "link/BytePort.h"
#include "link/LinkEngine.h"
#include "link/TransferQuestions.h"

class RadioTransfer;

// What a production line does with each radio.
struct ProductionOptions {
    bool verify = false;   // read the radio back and compare it with what was written
    QString backupFolder;  // when set, the radio's memory is saved here before the write
    LinkTiming readTiming = LinkTiming::Read().ForCommandLine();
    LinkTiming writeTiming = LinkTiming::Write().ForCommandLine();
    int lookPauseMs = 300;  // between two looks for a radio on the cable
};

// Where a cable of the line stands.
enum class ProductionState { Stopped, PortFailed, Looking, BackingUp, Writing, Verifying, Done };
// The state in English, for the command line.
QString StateWords(ProductionState state);

// One radio of the line.
struct ProductionResult {
    QDateTime time;
    QString port;
    QString modelCode;
    QString outcome;  // "written", "other model refused", "interrupted: may be partly written", ...
    bool written = false;
    double seconds = 0;
    QString verify;  // empty when not asked; "same", "differs" or "failed"
    QStringList differences;
    QString backupFile;
};

// One cable of the production line: waits for a radio to answer, backs it up, writes it,
// verifies it, reports the result, and waits until the radio no longer answers before it
// takes the next one, so that a radio left on the cable is never written twice. A radio of
// another model is refused; nothing is ever forced.
class ProductionStation : public QObject {
    Q_OBJECT

  public:
    ProductionStation(BytePort& port, QString portName, Codeplug codeplug,
                      ProductionOptions options, QObject* parent = nullptr);
    ~ProductionStation() override;

    void Start();
    // Ends the line on this cable; a radio in the middle of its write is reported as
    // interrupted.
    void Stop();
    const QString& PortName() const { return portName_; }

  signals:
    void StateChanged(ProductionState state);
    void RadioDone(const ProductionResult& result);
    void Stopped();

  private:
    void Look();
    void LookForAbsence();
    // Greets the radio: answered with its model code, or silent.
    void Probe(std::function<void(const QString& modelCode)> answered,
               std::function<void()> silent);
    void Greet(std::function<void(const QString& modelCode)> answered,
               std::function<void()> silent);
    // Starts one transfer on this cable, the one before it ended.
    void Run(std::unique_ptr<RadioTransfer> transfer);
    void BackUp();
    void Write();
    void Verify();
    void Finish(const QString& outcome, bool written);
    void Enter(ProductionState state);
    void After(int ms, std::function<void()> action);
    void EndTransfer();

    BytePort& port_;
    QString portName_;
    Codeplug codeplug_;
    ProductionOptions options_;
    std::unique_ptr<TransferQuestions> answers_;
    std::unique_ptr<RadioTransfer> transfer_;
    std::unique_ptr<LinkEngine> probe_;
    ProductionState state_ = ProductionState::Stopped;
    unsigned generation_ = 0;  // bumped by Stop, so that nothing of a stopped line runs
    ProductionResult current_;
    qint64 startedMs_ = 0;
};
Q_DECLARE_METATYPE(ProductionResult)
