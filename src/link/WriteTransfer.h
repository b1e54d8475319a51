#pragma once

#include <vector>

#include "link/MemoryMap.h"
#include "link/RadioTransfer.h"

// How the radio's model compares with the current model before a write.
enum class ModelComparison { SameModel, Ask, Refused };
ModelComparison CompareModels(const QString& radioCode, const TMacType& current);

// The program's codeplug as a write sends it; the channel and scan maps of the program
// follow it.
Codeplug CaptureProgramCodeplug();

// The write window's logic: greets the radio, compares its model with the current one
// (asking before a forced write), and writes every record of the memory map. The window
// stays open after a success, ready for the next radio.
class WriteTransfer : public RadioTransfer {
    Q_OBJECT

  public:
    WriteTransfer(BytePort& port, QObject* parent = nullptr,
                  const LinkTiming& timing = LinkTiming::Write());

    void Show() override;
    void Ok() override;
    // Starts an attempt at once (Retry).
    void StartWrite();
    // What the write sends, taken at the start of every attempt; the program's codeplug
    // unless replaced.
    void SetCodeplugSource(std::function<Codeplug()> source) { source_ = std::move(source); }
    // After a successful write, read the radio back and tell whether it holds what was sent.
    void SetVerify(bool verify) { verify_ = verify; }

  protected:
    void OnIdent(const QString& modelCode) override;
    void OnWorkerFinished(bool success) override;
    void OnReplyTimedOut() override;
    void OnLineError() override;

  private:
    void AskToForce(const QString& modelCode);
    void StartWorker();
    void StartVerify();
    void FinishVerify(bool success);

    std::function<Codeplug()> source_;
    Codeplug codeplug_;
    std::vector<RecordWrite> records_;
    bool lineError_ = false;
    bool verify_ = false;
    bool verifying_ = false;  // the write is done; the radio is being read back
    QString forcedCode_;      // the model code a person agreed to overwrite in this attempt
};
