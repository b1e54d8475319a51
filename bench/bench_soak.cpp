// Writes radio after radio from one open write window, as a dealer does, against
// xkm-radio-sim at the real line rate: 200 writes unless told otherwise. Prints the failures
// (0 expected), the time per write beside its floor, and the resident memory at the start
// and at the end (it must not grow).
//
//     bench_soak PATH/xkm-radio-sim [WRITES]

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

#include "BenchSupport.h"
#include "link/SerialBytePort.h"
#include "link/WriteTransfer.h"

namespace {

// VmRSS of this process in KiB.
qint64 ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QRegularExpression vmRss(QStringLiteral("^VmRSS:\\s*(\\d+) kB"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = vmRss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int writes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QProcess simulator;
    if (!StartBench(simulator, argc, argv)) {
        return 1;
    }
    const LinkTiming timing = LinkTiming::Write();
    const double floorMs = WriteFloor(timing).Ms();
    SerialBytePort port;
    WriteTransfer transfer(port, nullptr, timing);
    ShowAndSettle(transfer);

    QTextStream out(stdout);
    const qint64 startKiB = ResidentKiB();
    qint64 afterFirstKiB = 0;
    int failures = 0;
    double totalMs = 0;
    double slowestMs = 0;
    for (int write = 1; write <= writes; ++write) {
        const double ms = TimeOk(transfer);
        if (ms < 0) {
            ++failures;
            out << "write " << write << " failed" << Qt::endl;
            continue;
        }
        totalMs += ms;
        slowestMs = std::max(slowestMs, ms);
        if (write == 1) {
            afterFirstKiB = ResidentKiB();
        }
    }
    transfer.Close();
    const qint64 endKiB = ResidentKiB();
    const double meanMs = totalMs / std::max(1, writes - failures);
    out << writes << " writes, " << failures << " failed" << Qt::endl
        << "per write " << QString::number(meanMs, 'f', 1) << " ms (slowest "
        << QString::number(slowestMs, 'f', 1) << "), floor " << QString::number(floorMs, 'f', 1)
        << " ms, ratio " << QString::number(meanMs / floorMs, 'f', 3) << Qt::endl
        << "resident memory " << startKiB << " KiB at the start, " << afterFirstKiB
        << " KiB after the first write, " << endKiB << " KiB at the end" << Qt::endl;
    simulator.terminate();
    simulator.waitForFinished(3000);
    return failures == 0 ? 0 : 1;
}
