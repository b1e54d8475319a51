// xkm-cli calibration read|write: the radio's calibration block saved to a file and written
// back from one, through the tuning commands.

#include <QEventLoop>

#include "CliSupport.h"
#include "Commands.h"
#include "link/SerialBytePort.h"
#include "link/TuningSession.h"

namespace {

using namespace tuning;

// Reports a failed tuning sequence as one line on standard error. A port that cannot be opened
// gets its own English text; every other notice is put down to the radio not answering as it
// should.
class CommandLineNotices : public TuningNotices {
  public:
    void Tell(TransferNotice notice) override {
        Err() << "xkm-cli: " << NoticeText(notice, {})
              << (notice == TransferNotice::LPortError ? " (the port cannot be opened)"
                                                       : " (the radio did not answer as it should)")
              << Qt::endl;
    }
};

// Timing for the command line: no pause after the port opens.
TuningTiming CommandLineTiming() {
    TuningTiming timing;
    timing.portOpenPauseMs = 0;
    timing.closeDelayMs = 100;  // time for the end byte to leave
    return timing;
}

// Formats a position or byte value as hex with at least two digits: 5 gives "0x05" and 300 gives
// "0x12c".
QString Position(int position) {
    return QStringLiteral("0x%1").arg(position, 2, 16, QLatin1Char('0'));
}

// A tuning session on the named port, run step by step: each step starts a sequence, and
// the next runs when it has succeeded. The last step ends the session.
class CalibrationRun {
  public:
    explicit CalibrationRun(const QString& portName) {
        session_.SetPortName(portName);
        // Each successful sequence runs the next queued step, and the first step runs after the
        // sequence that Start begins. A failure ends the run at once with kExitFailed. A success
        // with no step left starts nothing more.
        QObject::connect(&session_, &TuningSession::SequenceEnded, [this](bool success) {
            if (!success) {
                loop_.exit(kExitFailed);
                return;
            }
            if (nextStep_ < steps_.size()) {
                steps_[nextStep_++]();
            }
        });
        // A close request ends the loop only after Finish was called, so the exit status is always
        // the one given to Finish. An earlier close request is ignored here.
        QObject::connect(&session_, &TuningSession::CloseRequested, [this] {
            if (finishing_) {
                loop_.exit(status_);
            }
        });
    }

    TuningSession& Session() { return session_; }
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Ends the session with the end byte and the given status.
    void Finish(int status) {
        status_ = status;
        finishing_ = true;
        session_.Finish();
    }
    int Run() {
        session_.Start();
        return loop_.exec();
    }

  private:
    SerialBytePort port_;
    CommandLineNotices notices_;
    // Members are built in declaration order, so port_ and notices_ exist before session_ takes
    // references to them. They are destroyed after session_.
    TuningSession session_{port_, notices_, CommandLineTiming()};
    QEventLoop loop_;
    std::vector<std::function<void()>> steps_;
    size_t nextStep_ = 0;
    bool finishing_ = false;
    int status_ = kExitOk;
};

int RunCalibrationRead(const QString& portName, const QString& output) {
    CalibrationRun run(portName);
    // The only step runs once the opening sequence has filled the session's image. It saves the
    // first kBlockSize bytes, and the status says whether the file was written.
    run.Then([&run, &output] {
        const bool saved = WriteWhole(output, run.Session().Image().left(kBlockSize));
        run.Finish(saved ? kExitOk : kExitFailed);
    });
    return run.Run();
}

// The positions of the written part that the radio read back holds otherwise.
QStringList Differences(const QByteArray& wanted, const QByteArray& held) {
    QStringList lines;
    // Only the first kRestoreSize bytes are compared, so both arrays must hold at least that many.
    for (int i = 0; i < kRestoreSize; ++i) {
        if (wanted.at(i) != held.at(i)) {
            lines << QStringLiteral("%1: file %2, radio %3")
                         .arg(Position(i), Position(uint8_t(wanted.at(i))),
                              Position(uint8_t(held.at(i))));
        }
    }
    return lines;
}

int RunCalibrationWrite(const QString& portName, const QString& path, const QByteArray& block) {
    CalibrationRun run(portName);
    // stage records how far the run got, so the message after a failure can say what the radio may
    // now hold.
    enum class Stage { Connecting, Writing, ReadingBack } stage = Stage::Connecting;
    // After the opening sequence, the steps run in order: write the block, connect again to read
    // the radio back, then compare the read-back image with the file.
    run.Then([&run, &block, &stage] {
        stage = Stage::Writing;
        run.Session().RestoreBlock(block);
    });
    run.Then([&run, &stage] {
        stage = Stage::ReadingBack;
        run.Session().Connect();
    });
    run.Then([&run, &path, &block] {
        const QStringList differences = Differences(block, run.Session().Image());
        if (!differences.isEmpty()) {
            Err() << path << ": the radio read back differs:\n  "
                  << differences.join(QStringLiteral("\n  ")) << Qt::endl;
        }
        run.Finish(differences.isEmpty() ? kExitOk : kExitFailed);
    });
    const int status = run.Run();
    if (status == kExitOk) {
        return status;
    }
    // A negative value is taken to mean nothing reached the radio. Otherwise every position from
    // it to the end of the restored part is in doubt; 16, for example, gives a range starting at
    // "0x10".
    const int first = run.Session().FirstUnconfirmedWrite();
    Err() << path << ": "
          << (stage == Stage::ReadingBack
                  ? QStringLiteral("written, but the radio could not be read back to compare")
              : first < 0 ? QStringLiteral("nothing was written; the radio is as it was")
                          : QStringLiteral("positions %1 to %2 may not hold the file's bytes; "
                                           "write the file again")
                                .arg(Position(first), Position(kRestoreSize - 1)))
          << Qt::endl;
    return status;
}

}  // namespace

int RunCalibration(const QStringList& arguments) {
    const Arguments parsed = Parse(arguments, {QStringLiteral("--port"), QStringLiteral("-o")});
    const QString action = parsed.positional.value(0);
    const QString portName = parsed.Value(QStringLiteral("--port"));
    // read needs exactly one positional argument, --port and -o. write needs the file as a second
    // positional argument and no -o. Anything else prints the usage line with exit status 2.
    if (parsed.error.isEmpty() && action == QLatin1String("read") &&
        parsed.positional.size() == 1 && !portName.isEmpty() && parsed.Has(QStringLiteral("-o"))) {
        return RunCalibrationRead(portName, parsed.Value(QStringLiteral("-o")));
    }
    if (parsed.error.isEmpty() && action == QLatin1String("write") &&
        parsed.positional.size() == 2 && !portName.isEmpty() && !parsed.Has(QStringLiteral("-o"))) {
        const QString path = parsed.positional.at(1);
        const auto block = ReadWhole(path);
        if (!block) {
            return kExitFailed;
        }
        // The size is checked before any port is opened, so a file of the wrong length leaves the
        // radio untouched.
        if (block->size() != kBlockSize) {
            return Failed(path, QStringLiteral("holds %1 bytes; a calibration block has %2, "
                                               "nothing was written")
                                    .arg(block->size())
                                    .arg(kBlockSize));
        }
        return RunCalibrationWrite(portName, path, *block);
    }
    return Usage(parsed.error.isEmpty()
                     ? QStringLiteral("calibration takes read --port PORT -o CAL.bin "
                                      "or write --port PORT CAL.bin")
                     : parsed.error);
}
