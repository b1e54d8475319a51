/*
 * The commands that talk to a radio over a serial port. read saves the radio as a data file, write
 * sends a data file (with an optional backup first and an optional comparison after), verify
 * compares a file with the radio, and ports lists the ports. ScriptAnswers answers the transfer's
 * questions without asking anyone. RunAttempt drives one ReadTransfer or WriteTransfer to its end
 * in a local event loop. ReadRadio builds on RunAttempt, and both the backup and the comparison
 * read the radio through ReadRadio.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

#include "CliSupport.h"
#include "Commands.h"
#include "core/Globals.h"
#include "core/SystemAccess.h"
#include "image/CodeplugDiff.h"
#include "link/MemoryMap.h"
#include "link/PortFacts.h"
#include "link/ProtocolBytes.h"
#include "link/ReadTransfer.h"
#include "link/SerialBytePort.h"
#include "link/WriteTransfer.h"

namespace {

// The tool's answers: the options a script gave, else the safe ones. Each notice and
// question is a line: the program's text, and English beside it for people who read it.
class ScriptAnswers : public TransferQuestions {
  public:
    // A read for a comparison keeps what the radio holds, however impossible: the comparison
    // names it.
    explicit ScriptAnswers(bool forceOtherModel, bool keepImpossible = false)
        : force_(forceOtherModel), keepImpossible_(keepImpossible) {}

    // No retry is ever taken: the communication error is told and the attempt fails.
    bool AskRetry() override {
        Tell(TransferNotice::ComError, {});
        return false;
    }
    // The answer is only what --force gave; the line is printed either way and marks a forced
    // write.
    bool AskForceOtherModel(const QString& radioCode) override {
        Err() << "xkm-cli: " << App().language.Modforce << " (the radio is of model " << radioCode
              << ", not of the file's; --force writes it all the same)"
              << (force_ ? " -> forced" : "") << Qt::endl;
        return force_;
    }
    bool AskKeepImpossible(const QString& modelName, const QStringList& values) override {
        if (keepImpossible_) {
            return true;
        }
        Err() << "xkm-cli: the radio sent values that no " << modelName
              << " can hold, so the line may be out of step; nothing is kept:\n  "
              << values.join(QStringLiteral("\n  ")) << Qt::endl;
        return false;
    }
    void Tell(TransferNotice notice, const QString& detail) override {
        // One line: the notice, what the program knows of it, and the English beside it.
        Err() << "xkm-cli: " << NoticeText(notice, detail).replace(QLatin1Char('\n'), ": ")
              << English(notice) << Qt::endl;
    }

  private:
    // Notices without an English text here get none, and the program's own text stands alone.
    static QString English(TransferNotice notice) {
        switch (notice) {
            case TransferNotice::ReadOk:
                return QStringLiteral(" (read complete)");
            case TransferNotice::WriteOk:
                return QStringLiteral(" (write complete)");
            case TransferNotice::ComError:
                return QStringLiteral(
                    " (check all connections and the communication port setting)");
            case TransferNotice::ModError:
                return QStringLiteral(" (wrong model)");
            case TransferNotice::LPortError:
                return QStringLiteral(" (the port cannot be opened)");
            case TransferNotice::UnencodableRow:
            case TransferNotice::VerifySame:
            case TransferNotice::VerifyDiffers:
                break;
        }
        return {};
    }

    bool force_;
    bool keepImpossible_;
};

// Shown only on a terminal, where the bar redraws one line with a carriage return. With width 30,
// 50 of 200 fills 50*30/200 = 7 marks and 23 dots. The line ends when the value reaches the
// maximum, and a maximum of 0 fills nothing.
void ShowProgress(const RadioTransfer& transfer) {
    if (!isatty(STDERR_FILENO)) {
        return;
    }
    QObject::connect(&transfer, &RadioTransfer::ProgressChanged, [](int value, int maximum) {
        const int width = 30;
        const int filled = maximum > 0 ? value * width / maximum : 0;
        Err() << "\r[" << QString(filled, QLatin1Char('#'))
              << QString(width - filled, QLatin1Char('.')) << "] " << value << "/" << maximum
              << (value == maximum ? "\n" : "") << Qt::flush;
    });
}

// A radio left in its programming session takes the next command's greeting for commands:
// a command that stops after the identification ends the session with the end byte.
void EndRadioSession(BytePort& port) {
    port.Write(QByteArray(1, char(protocol::kEnd)));
    // Waits at most 500 ms for the byte to leave, running events in 10 ms slices so the port can
    // send it.
    QElapsedTimer waited;
    waited.start();
    while (port.BytesToWrite() > 0 && waited.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Runs one attempt of the transfer to its end, on the named port.
bool RunAttempt(RadioTransfer& transfer, BytePort& port, const QString& portName,
                TransferQuestions& answers) {
    bool success = false;
    bool identified = false;
    QEventLoop loop;
    // Both connections use loop as their context, so they are dropped when loop is destroyed at
    // return. Later signals from transfer then reach no dead locals.
    QObject::connect(&transfer, &RadioTransfer::AttemptEnded, &loop, [&](TransferOutcome outcome) {
        success = outcome == TransferOutcome::Success;
        loop.quit();
    });
    QObject::connect(&transfer, &RadioTransfer::Identified, &loop,
                     [&identified] { identified = true; });
    transfer.SetPortName(portName);
    transfer.SetQuestions(answers);
    transfer.Show();
    transfer.Ok();
    loop.exec();
    // The end byte is sent only when the attempt failed after the radio identified itself; a
    // failure before that sends nothing.
    if (!success && identified) {
        EndRadioSession(port);
    }
    transfer.Close();
    return success;
}

// --port, -o and --backup take values for every radio command, and each command passes its own
// flags.
Arguments ParseRadioArguments(const QStringList& arguments, const QStringList& flags) {
    return Parse(arguments,
                 {QStringLiteral("--port"), QStringLiteral("-o"), QStringLiteral("--backup")},
                 flags);
}

// What a read of the radio brought back: its codeplug and the bytes of every block.
struct RadioRead {
    Codeplug codeplug;
    std::map<int, QByteArray> blocks;
};

// Reads the radio on the port; nothing when the read did not complete.
std::optional<RadioRead> ReadRadio(const QString& portName, bool keepImpossible) {
    // keepImpossible decides whether values no model can hold fail the read: it is false for read,
    // and true for backups and comparisons.
    ScriptAnswers answers(false, keepImpossible);
    SerialBytePort port;
    ReadTransfer transfer(port, nullptr, LinkTiming::Read().ForCommandLine());
    ShowProgress(transfer);
    if (!RunAttempt(transfer, port, portName, answers)) {
        return std::nullopt;
    }
    // After success, the codeplug and every raw block read are taken from the transfer.
    return RadioRead{*transfer.ReadCodeplug(), transfer.Engine().ReadBlocks()};
}

// Compares what the radio holds with what was (or was to be) written; prints the
// differences and gives the exit status.
int CompareWithRadio(const Codeplug& sent, const QString& portName) {
    const auto read = ReadRadio(portName, true);
    if (!read) {
        return kExitTrouble;
    }
    // The records the codeplug would write are compared with the raw blocks read. If every record
    // matches, the result is success without comparing codeplugs. Otherwise the record differences
    // come first, then the field differences.
    const QStringList records =
        CompareWrittenRecords(WriteRecords(sent, *sent.model, App().FrqList), read->blocks);
    if (records.isEmpty()) {
        Err() << "xkm-cli: the radio holds every record as written" << Qt::endl;
        return kExitOk;
    }
    QStringList lines = records + DescribeDifferences(sent, read->codeplug);
    Err() << "xkm-cli: the radio differs from what was written:\n  "
          << lines.join(QStringLiteral("\n  ")) << Qt::endl;
    return kExitDiffer;
}

// Saves what the radio holds before it is written, named by time, model and port.
bool BackUpRadio(const QString& folder, const QString& portName) {
    const auto read = ReadRadio(portName, true);
    if (!read) {
        Err() << "xkm-cli: the radio could not be backed up, so nothing was written" << Qt::endl;
        return false;
    }
    // The name joins a yyyyMMdd-HHmmss time, the model name and the last part of the port's path,
    // inside the folder.
    const QString name = QStringLiteral("%1-%2-%3.dat")
                             .arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                                  read->codeplug.model->Name(), QFileInfo(portName).fileName());
    const QString path = QDir(folder).filePath(name);
    // A backup that cannot be saved stops the write as well.
    if (!WriteWhole(path, EncodeDataFile(read->codeplug, App().FrqList, Now()))) {
        Err() << "xkm-cli: nothing was written" << Qt::endl;
        return false;
    }
    Err() << "xkm-cli: backup of the radio in " << path << Qt::endl;
    return true;
}

}  // namespace

int RunRead(const QStringList& arguments) {
    const Arguments parsed = ParseRadioArguments(arguments, {});
    // read takes no positional argument, only --port and -o.
    if (!parsed.error.isEmpty() || !parsed.positional.isEmpty() || !parsed.Has("--port") ||
        !parsed.Has("-o")) {
        return Usage(parsed.error.isEmpty() ? QStringLiteral("read takes --port PORT -o FILE.dat")
                                            : parsed.error);
    }
    // keepImpossible is false here, so values no model can hold make the read fail with exit
    // status 1 and write no file.
    const auto read = ReadRadio(parsed.Value("--port"), false);
    if (!read) {
        return kExitFailed;
    }
    return WriteWhole(parsed.Value("-o"), EncodeDataFile(read->codeplug, App().FrqList, Now()))
               ? kExitOk
               : kExitFailed;
}

int RunWrite(const QStringList& arguments) {
    const Arguments parsed =
        ParseRadioArguments(arguments, {QStringLiteral("--force"), QStringLiteral("--verify")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1 || !parsed.Has("--port")) {
        return Usage(
            parsed.error.isEmpty()
                ? QStringLiteral(
                      "write takes --port PORT FILE.dat [--force] [--verify] [--backup DIR]")
                : parsed.error);
    }
    // The file is decoded before any backup, so a bad file never reaches the radio.
    const auto decoded = OpenDataFile(parsed.positional.front());
    if (!decoded) {
        return kExitFailed;
    }
    const QString portName = parsed.Value("--port");
    // With --backup, a failed backup returns before the write starts.
    if (parsed.Has("--backup") && !BackUpRadio(parsed.Value("--backup"), portName)) {
        return kExitFailed;
    }
    ScriptAnswers answers(parsed.Has("--force"));
    SerialBytePort port;
    WriteTransfer transfer(port, nullptr, LinkTiming::Write().ForCommandLine());
    // The source returns its own captured copy of the decoded codeplug.
    transfer.SetCodeplugSource([codeplug = *decoded->codeplug] { return codeplug; });
    ShowProgress(transfer);
    if (!RunAttempt(transfer, port, portName, answers)) {
        return kExitFailed;
    }
    if (parsed.Has("--verify")) {
        // Any comparison result but success, a failed read-back included, becomes exit status 1,
        // unlike verify.
        return CompareWithRadio(*decoded->codeplug, portName) == kExitOk ? kExitOk : kExitFailed;
    }
    return kExitOk;
}

int RunVerify(const QStringList& arguments) {
    const Arguments parsed = ParseRadioArguments(arguments, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1 || !parsed.Has("--port")) {
        return Usage(parsed.error.isEmpty() ? QStringLiteral("verify takes --port PORT FILE.dat")
                                            : parsed.error);
    }
    // Unlike write, verify also accepts JSON and CSV files. It keeps diff's exit statuses: 1 for
    // differences, 2 when either side cannot be had.
    const auto codeplug = OpenAnyCodeplug(parsed.positional.front());
    if (!codeplug) {
        return kExitTrouble;
    }
    return CompareWithRadio(*codeplug, parsed.Value("--port"));
}

int RunPorts(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        return Usage(QStringLiteral("ports takes nothing"));
    }
    QTextStream out(stdout);
    // One line per port found, on standard output.
    for (const PortFacts& facts : DescribePorts()) {
        out << PortFactsLine(facts) << "\n";
    }
    return kExitOk;
}
