// xkm-radio-sim: a simulated radio on a pseudo-terminal. Prints the device path on its first
// line and plays the radio there until it is stopped.

#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>

#include "core/Globals.h"
#include "core/SaveFile.h"
#include "core/SystemAccess.h"
#include "image/DataFileCodec.h"
#include "link/MemoryMap.h"
#include "link/PortList.h"
#include "link/ProtocolBytes.h"
#include "link/TuningValues.h"
#include "sim/PtyRadio.h"

namespace {

// Self-pipe for stopping. The signal handler writes one byte to the write end, and a socket
// notifier on the read end quits the event loop outside the handler. Both ends stay -1 until
// pipe() succeeds.
int g_stopPipe[2] = {-1, -1};

// Runs inside a signal handler, so it only calls write(2), which is async-signal-safe. The byte's
// value is never read; only its arrival matters.
void OnStopSignal(int) {
    const char byte = 1;
    // A failed write is dropped; the result is kept only to silence the unused-result warning.
    [[maybe_unused]] ssize_t ignored = ::write(g_stopPipe[1], &byte, 1);
}

// Prints the message to standard error with the program's prefix and returns 1, so callers can
// return the result directly as the exit status.
int Fail(const QString& message) {
    QTextStream(stderr) << "xkm-radio-sim: " << message << Qt::endl;
    return 1;
}

// An unset option gives -1. An unparsable value gives 0 from toInt, so a bad number acts as 0
// rather than as unset.
int IntOption(const QCommandLineParser& parser, const QString& name) {
    return parser.isSet(name) ? parser.value(name).toInt() : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated XKM radio on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {"model", "Model code the radio identifies as (default: the data file's, else 7461).",
         "CODE"},
        {"from", "Data file the radio's memory starts from (default: erased).", "FILE.dat"},
        {"save", "Data file the memory is saved to after every completed write.", "FILE.dat"},
        {"paced", "Reply at the line rate of 9600 baud 8N2 instead of at once."},
        {"trace", "Write the received frames with their times to this file.", "FILE"},
        {"silent-after", "Stop answering after N frames (once).", "N"},
        {"wrong-greeting", "Answer the first greeting wrongly."},
        {"cut-reply", "Cut the first reply of more than one byte short."},
        {"stray", "Send N stray bytes before the first greeting reply.", "N"},
        {"break-after", "Send a line break after N frames (once).", "N"},
        {"stray-after-reply", "Send a stray byte MS milliseconds after every reply.", "MS"},
        {"flood-after", "After N frames answer everything with a run of 0x06 bytes.", "N"},
        {"byte-gap", "Send the bytes of every reply MS milliseconds apart.", "MS"},
        {"nak-writes", "Answer every block write with 0x15 instead of 0x06."},
        {"hang-up-after", "Close the pseudo-terminal after N frames and stop.", "N"},
        {"corrupt-write", "Store the byte at ADDRESS inverted whenever it is written.", "ADDRESS"},
        {"calibration",
         "The 160-byte calibration block the radio starts from (default: a "
         "12.8 MHz oscillator, a 21.7 MHz IF and middling levels).",
         "CAL.bin"},
        {"tuning-alt-ident",
         "Answer the tuning greeting with 0x07 and identify only on 0x4D 0x02."},
    });
    // process ends the program itself on --help or on an unknown option.
    parser.process(application);

    // Without --from, the model is the first in the model list and the memory is all 0xFF, an
    // erased radio.
    const TMacType* model = App().MacList.ModelAt(0);
    QByteArray image(kRadioMemorySize, char(0xFF));
    if (parser.isSet("from")) {
        QFile file(parser.value("from"));
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(file.fileName() + ": " + file.errorString());
        }
        const QByteArray bytes = file.readAll();
        // The file is decoded to check it and to learn its model; the radio image is then built
        // from the raw bytes.
        const DecodedDataFile decoded = DecodeDataFile(bytes, App().MacList, App().FrqList);
        if (!decoded.codeplug) {
            return Fail(file.fileName() + ": " + decoded.error);
        }
        model = decoded.codeplug->model;
        image = RadioImageFromDataFile(bytes, *model);
    }
    // --model overrides the code the radio identifies as. model follows it only when the list
    // knows that code. Otherwise the radio reports the given code but saves with the earlier
    // model.
    const QString code = parser.isSet("model") ? parser.value("model") : model->Code();
    if (const TMacType* named = App().MacList.FindByCode(code)) {
        model = named;
    }

    RadioSim radio(code, image);
    // Options not given arrive as -1. The stray count is clamped to at least 0. corrupt-write
    // parses with base 0, so hex with 0x and octal with a leading zero work alongside decimal; an
    // unparsable address gives 0.
    radio.SetFaults(
        {.silentAfterFrames = IntOption(parser, "silent-after"),
         .wrongGreetingReply = parser.isSet("wrong-greeting"),
         .cutReplyShort = parser.isSet("cut-reply"),
         .strayBytesBeforeGreeting = std::max(0, IntOption(parser, "stray")),
         .lineBreakAfterFrames = IntOption(parser, "break-after"),
         .writeReply = char(parser.isSet("nak-writes") ? protocol::kNak : protocol::kAck),
         .strayByteAfterReplyMs = IntOption(parser, "stray-after-reply"),
         .floodAckAfterFrames = IntOption(parser, "flood-after"),
         .byteGapMs = IntOption(parser, "byte-gap"),
         .hangUpAfterFrames = IntOption(parser, "hang-up-after"),
         .corruptAddress =
             parser.isSet("corrupt-write") ? parser.value("corrupt-write").toInt(nullptr, 0) : -1,
         .tuningAltIdent = parser.isSet("tuning-alt-ident")});
    if (parser.isSet("calibration")) {
        QFile file(parser.value("calibration"));
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(file.fileName() + ": " + file.errorString());
        }
        const QByteArray block = file.readAll();
        // The block must be exactly tuning::kBlockSize bytes; a file of any other size ends the
        // program before the port opens.
        if (block.size() != tuning::kBlockSize) {
            return Fail(file.fileName() + ": a calibration block has 160 bytes");
        }
        radio.SetCalibration(block);
    }
    // Pacing and the trace file are set on the line before Open. A trace path that cannot be
    // written stops the program before any pseudo-terminal exists.
    PtyRadio line(radio);
    line.SetPaced(parser.isSet("paced"));
    if (parser.isSet("trace") && !line.SetTrace(parser.value("trace"))) {
        return Fail(parser.value("trace") + ": cannot be written");
    }
    QString error;
    if (!line.Open(&error)) {
        return Fail("no pseudo-terminal: " + error);
    }
    if (parser.isSet("save")) {
        const QString path = parser.value("save");
        // Each completed write rewrites the save file atomically from the current image, using the
        // model chosen above. A failure is only printed, since Fail's result is dropped, and the
        // radio keeps running.
        QObject::connect(&radio, &RadioSim::WriteCompleted, [&radio, model, path] {
            const QString error = WriteFileAtomically(
                path, DataFileFromRadioImage(radio.Image(), *model, App().FrqList, Now()));
            if (!error.isEmpty()) {
                Fail(path + ": " + error);
            }
        });
    }

    // The pipe exists before the handlers are installed, so a caught signal never writes to
    // descriptor -1.
    if (pipe(g_stopPipe) != 0) {
        return Fail("cannot set up the stop signal");
    }
    QSocketNotifier stop(g_stopPipe[0], QSocketNotifier::Read);
    // A simulated hang-up and a stop signal both end the event loop, so the withdrawal after exec
    // still runs.
    QObject::connect(&radio, &RadioSim::HangUp, &application, &QCoreApplication::quit);
    QObject::connect(&stop, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    // SIGHUP is caught too, so closing the controlling terminal also ends the loop cleanly.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);

    // The port is announced before the device path is printed. A launcher that reads the first
    // line, as the benchmarks do, therefore finds the port already announced.
    AnnounceSimulatedPort(line.DevicePath());
    QTextStream(stdout) << line.DevicePath() << Qt::endl;
    const int status = application.exec();
    // Runs only after a normal quit; the earlier failure returns never announced a port.
    WithdrawSimulatedPort();
    return status;
}
