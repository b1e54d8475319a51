#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "sim/PtyRadio.h"

namespace {

constexpr int kRecords = 24;

Floor GreetingFloor(const LinkTiming& t) {
    // Out: 0x02 "PROGRAM", 0x02; in: 0x06 and 8 identification bytes; then the worker's
    // acknowledgement (1 out, 1 in) and the end byte.
    return {8 + 1 + 9 + 2 + 1, double(t.okPauseMs + t.writeStartPauseMs + t.greetingPauseMs +
                                      6 * t.greetingLetterPauseMs + t.identPauseMs +
                                      t.workerStartPauseMs + t.releasePauseMs)};
}

}  // namespace

double Floor::Ms() const {
    return bytes * PtyRadio::kByteMs + pausesMs;
}

Floor ReadFloor(const LinkTiming& t) {
    Floor floor = GreetingFloor(t);
    floor.bytes += kRecords * 2 * (4 + 12 + 1 + 1);
    floor.pausesMs += kRecords * 2 * 2 * t.releasePauseMs;
    return floor;
}

Floor WriteFloor(const LinkTiming& t) {
    Floor floor = GreetingFloor(t);
    floor.bytes += kRecords * 2 * (12 + 1);
    return floor;
}

bool StartBench(QProcess& simulator, int argc, char* argv[]) {
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    SetMessageBoxHandler([](const QString&, const QString&, int kind) { return SafeAnswer(kind); });
    simulator.start(QString::fromLocal8Bit(argc > 1 ? argv[1] : "xkm-radio-sim"), {"--paced"});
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
    const auto ended = QObject::connect(&transfer, &RadioTransfer::AttemptEnded, &loop,
                                        [&](TransferOutcome outcome) {
                                            success = outcome == TransferOutcome::Success;
                                            loop.quit();
                                        });
    QElapsedTimer clock;
    clock.start();
    transfer.Ok();
    loop.exec();
    QObject::disconnect(ended);
    return success ? clock.nsecsElapsed() / 1e6 : -1;
}

void ShowAndSettle(RadioTransfer& transfer) {
    transfer.SetPortName(App().all.ComPort);
    transfer.Show();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
}

double TimeAttempt(RadioTransfer& transfer) {
    ShowAndSettle(transfer);
    const double ms = TimeOk(transfer);
    transfer.Close();
    return ms;
}
