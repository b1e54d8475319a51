/*
 * Writes one data file to radio after radio on several serial ports at once, with one
 * ProductionStation per --port, all run by a single event loop. Each station's signals update a
 * per-port tally, which feeds that port's status line and the closing summary. Each finished radio
 * is also added to the log. The run ends when every station has stopped, which Ctrl-C, SIGTERM or
 * reaching --count finished radios brings about. The exit status is 0 only if no port counted a
 * failure.
 */
#include <unistd.h>
#include <QEventLoop>
#include <QSocketNotifier>
#include <csignal>
#include <memory>
#include <vector>

#include "CliSupport.h"
#include "Commands.h"
#include "StatusLines.h"
#include "link/ProductionLog.h"
#include "link/ProductionStation.h"
#include "link/SerialBytePort.h"

namespace {

// The pipe between the signal handler and the event loop; both ends stay -1 until pipe() fills
// them.
int g_interruptPipe[2] = {-1, -1};

// Only writes one byte, which a signal handler may do. The stopping itself happens in the event
// loop when the read end becomes readable.
void OnInterrupt(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(g_interruptPipe[1], &byte, 1);
}

// What one cable has done so far, for its status line and the summary.
struct PortTally {
    QString state;
    int written = 0;
    int failed = 0;
    QString last;

    // A state S with 3 written and 1 failed gives "S, 3 written, 1 failed". ", last: " and the
    // last result are added once there is one.
    QString Line() const {
        QString line =
            QStringLiteral("%1, %2 written, %3 failed").arg(state).arg(written).arg(failed);
        return last.isEmpty() ? line : line + QStringLiteral(", last: ") + last;
    }
};

// The model code and outcome, with ", verify " and the verify word added only when the result has
// one.
QString ResultWords(const ProductionResult& result) {
    return result.modelCode + QLatin1Char(' ') + result.outcome +
           (result.verify.isEmpty() ? QString() : QStringLiteral(", verify ") + result.verify);
}

}  // namespace

int RunProduce(const QStringList& arguments) {
    QStringList rest = arguments;
    QStringList ports;
    // Every --port pair is taken out before Parse, because Parse keeps only the last value of a
    // repeated option. A trailing --port with no name is a usage error.
    while (rest.contains(QStringLiteral("--port"))) {
        const int at = rest.indexOf(QStringLiteral("--port"));
        if (at + 1 >= rest.size()) {
            return Usage(QStringLiteral("--port needs a port"));
        }
        ports << rest[at + 1];
        rest.remove(at, 2);
    }
    const Arguments parsed = Parse(
        rest, {QStringLiteral("--backup"), QStringLiteral("--log"), QStringLiteral("--count")},
        {QStringLiteral("--verify")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1 || ports.isEmpty()) {
        return Usage(parsed.error.isEmpty()
                         ? QStringLiteral("produce takes FILE.dat --port PORT [--port PORT ...] "
                                          "[--verify] [--backup DIR] [--log LOG.csv] [--count N]")
                         : parsed.error);
    }
    const auto bytes = ReadWhole(parsed.positional.front());
    // The raw bytes go to the log, and the file is decoded only when it could be read.
    const auto decoded = bytes ? OpenDataFile(parsed.positional.front()) : std::nullopt;
    if (!decoded) {
        return kExitFailed;
    }
    ProductionLog log(parsed.Value("--log"), *bytes);
    if (const QString error = log.Open(); !error.isEmpty()) {
        return Failed(parsed.Value("--log"), error);
    }
    // -1 when --count is missing. A value toInt cannot read gives 0, and that, like any value
    // below 1, sets no limit.
    const int count = parsed.Has("--count") ? parsed.Value("--count").toInt() : -1;
    ProductionOptions options;
    options.verify = parsed.Has("--verify");
    options.backupFolder = parsed.Value("--backup");

    std::vector<std::unique_ptr<SerialBytePort>> serialPorts;
    std::vector<std::unique_ptr<ProductionStation>> stations;
    std::map<QString, PortTally> tally;
    StatusLines status(Err(), ports, StatusLines::TerminalIsLive(), StatusLines::TerminalColumns());
    for (const QString& name : ports) {
        tally[name].state = QStringLiteral("starting");
        status.Set(name, tally[name].Line());
    }
    int done = 0;
    int running = int(ports.size());
    QEventLoop loop;
    auto stopAll = [&stations] {
        for (auto& station : stations) {
            station->Stop();
        }
    };
    for (const QString& name : ports) {
        serialPorts.push_back(std::make_unique<SerialBytePort>());
        stations.push_back(std::make_unique<ProductionStation>(*serialPorts.back(), name,
                                                               *decoded->codeplug, options));
        ProductionStation* station = stations.back().get();
        QObject::connect(station, &ProductionStation::StateChanged,
                         [&, name](ProductionState state) {
                             tally[name].state = StateWords(state);
                             status.Set(name, tally[name].Line(), tally[name].state);
                         });
        QObject::connect(
            station, &ProductionStation::RadioDone, [&, name](const ProductionResult& result) {
                PortTally& port = tally[name];
                // A radio counts as good when it was written and its verify word is neither
                // "differs" nor "failed", so an empty verify word counts as good.
                const bool good =
                    result.written && result.verify != "differs" && result.verify != "failed";
                (good ? port.written : port.failed) += 1;
                port.last = ResultWords(result);
                // The bell tells a dealer at the bench that a radio can come off its cable.
                status.Print(QStringLiteral("\a") + name + QStringLiteral(": ") + port.last);
                for (const QString& line : result.differences) {
                    status.Print(QStringLiteral("  ") + line);
                }
                status.Set(name, port.Line());
                log.Add(result);
                // done counts finished radios over all ports, good or failed, and reaching the
                // limit stops every station.
                if (count > 0 && ++done >= count) {
                    stopAll();
                }
            });
        // running starts at the number of ports, and the loop ends with the last station's Stopped
        // signal.
        QObject::connect(station, &ProductionStation::Stopped, [&] {
            if (--running == 0) {
                loop.quit();
            }
        });
    }
    // The pipe is made before the handlers are set and before any station starts, so a failure
    // here returns with no station started.
    if (pipe(g_interruptPipe) != 0) {
        return Failed(QStringLiteral("xkm-cli"), QStringLiteral("cannot watch for Ctrl-C"));
    }
    QSocketNotifier interrupt(g_interruptPipe[0], QSocketNotifier::Read);
    QObject::connect(&interrupt, &QSocketNotifier::activated, stopAll);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    for (auto& station : stations) {
        station->Start();
    }
    loop.exec();
    status.Finish();
    bool allGood = true;
    for (const QString& name : ports) {
        const PortTally& port = tally[name];
        Err() << name << ": " << port.written << " written, " << port.failed << " failed"
              << Qt::endl;
        allGood = allGood && port.failed == 0;
    }
    return allGood ? kExitOk : kExitFailed;
}
