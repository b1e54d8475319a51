/*
 * Helpers shared by the transfer benchmarks. A floor counts the line bytes and demanded pauses of
 * a read or write of kRecords records, and Ms turns that into time at the simulator's byte rate.
 * StartBench starts the core and a paced simulator, and stores the simulator's device as the
 * settings' port, which ShowAndSettle then uses. So it must run before any transfer is shown.
 * TimeOk presses OK and waits in a local event loop for AttemptEnded. RatioSummary reduces timed
 * runs to ratios against a floor, and MachineStalls measures scheduling noise.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "link/PreciseWakeUps.h"
#include "sim/PtyRadio.h"

namespace {

// Each floor multiplies its per-record cost by 2 * kRecords, that is 48 exchanges.
constexpr int kRecords = 24;

Floor GreetingFloor(const LinkTiming& t) {
    // Out: 0x02 "PROGRAM", 0x02; in: 0x06 and 8 identification bytes; then the worker's
    // acknowledgement (1 out, 1 in) and the end byte.
    return {8 + 1 + 9 + 2 + 1, double(t.okPauseMs + t.writeStartPauseMs + t.greetingPauseMs +
                                      6 * t.greetingLetterPauseMs + t.identPauseMs +
                                      t.workerStartPauseMs + t.releasePauseMs)};
}

}  // namespace

// For example, the greeting's 21 bytes cost 21 * kByteMs, plus its pauses.
double Floor::Ms() const {
    return bytes * PtyRadio::kByteMs + pausesMs;
}

Floor ReadFloor(const LinkTiming& t) {
    Floor floor = GreetingFloor(t);
    // Each of the 48 exchanges adds 4 + 12 + 1 + 1 = 18 bytes, 864 in all, and two release pauses,
    // 96 in all.
    floor.bytes += kRecords * 2 * (4 + 12 + 1 + 1);
    floor.pausesMs += kRecords * 2 * 2 * t.releasePauseMs;
    return floor;
}

Floor WriteFloor(const LinkTiming& t) {
    Floor floor = GreetingFloor(t);
    // The write adds 48 exchanges of 12 + 1 = 13 bytes, 624 in all, and no pauses beyond the
    // greeting's.
    floor.bytes += kRecords * 2 * (12 + 1);
    return floor;
}

bool StartBench(QProcess& simulator, int argc, char* argv[]) {
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    RequestPreciseWakeUps();  // as the programs do
    SetMessageBoxHandler([](const QString&, const QString&, int kind) { return SafeAnswer(kind); });
    // --paced makes the simulator reply at the real line rate, so measured times are comparable
    // with the floors.
    simulator.start(QString::fromLocal8Bit(argc > 1 ? argv[1] : "xkm-radio-sim"), {"--paced"});
    // The simulator's first line is its device path. No output within ten seconds counts as a
    // failed start.
    if (!simulator.waitForReadyRead(10000)) {
        QTextStream(stderr) << "xkm-radio-sim did not start" << Qt::endl;
        return false;
    }
    App().all.ComPort = QString::fromUtf8(simulator.readLine()).trimmed();
    return true;
}

double TimeOk(RadioTransfer& transfer) {
    QEventLoop loop;
    bool success = false;
    // The connection is removed after the wait, so a later TimeOk on the same transfer never runs
    // this lambda with dead captures.
    const auto ended = QObject::connect(&transfer, &RadioTransfer::AttemptEnded, &loop,
                                        [&](TransferOutcome outcome) {
                                            success = outcome == TransferOutcome::Success;
                                            loop.quit();
                                        });
    QElapsedTimer clock;
    clock.start();
    // The clock starts before Ok, so the time covers the whole attempt up to AttemptEnded.
    transfer.Ok();
    loop.exec();
    QObject::disconnect(ended);
    return success ? clock.nsecsElapsed() / 1e6 : -1;
}

void ShowAndSettle(RadioTransfer& transfer) {
    transfer.SetPortName(App().all.ComPort);
    transfer.Show();
    QEventLoop settle;
    // 200 ms lets the port open before OK is pressed, keeping the opening out of the timed
    // attempt.
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
}

double TimeAttempt(RadioTransfer& transfer) {
    ShowAndSettle(transfer);
    const double ms = TimeOk(transfer);
    transfer.Close();
    return ms;
}

QString RatioSummary(std::vector<double> ms, double floorMs) {
    // Failed runs are exactly -1. They are counted, then removed, so they neither skew the median
    // nor become the best.
    const auto failed = std::count(ms.begin(), ms.end(), -1.0);
    std::erase(ms, -1.0);
    if (ms.empty()) {
        return QStringLiteral("every run failed");
    }
    std::sort(ms.begin(), ms.end());
    // For example, sorted 10, 12, 15, 20 gives (12 + 15) / 2 = 13.5. An odd count takes the middle
    // value.
    const double median =
        ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    return QStringLiteral("median ratio %1, best %2 over %3 runs%4")
        .arg(median / floorMs, 0, 'f', 3)
        .arg(ms.front() / floorMs, 0, 'f', 3)
        .arg(ms.size())
        .arg(failed ? QStringLiteral(", %1 failed").arg(failed) : QString());
}

QString MachineStalls() {
    using Clock = std::chrono::steady_clock;
    // 1800 sleeps of at least 1 ms take about two seconds.
    constexpr int kSleeps = 1800;
    double stalledMs = 0;
    int stalls = 0;
    for (int i = 0; i < kSleeps; ++i) {
        const auto before = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This is lateness beyond the requested 1 ms. Only more than 2 ms late counts as a stall,
        // so ordinary timer slack is left out.
        const double lateMs =
            std::chrono::duration<double, std::milli>(Clock::now() - before).count() - 1;
        if (lateMs > 2) {
            stalledMs += lateMs;
            ++stalls;
        }
    }
    return QStringLiteral("machine: %1 stalls of over 2 ms, %2 ms in all, in %3 sleeps of 1 ms")
        .arg(stalls)
        .arg(stalledMs, 0, 'f', 0)
        .arg(kSleeps);
}
