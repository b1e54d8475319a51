// Reads and writes a whole radio played by xkm-radio-sim at the real line rate, and prints
// each time beside its floor: the line time of every byte the exchange moves plus the pauses
// the protocol demands.

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include "BenchSupport.h"
#include "link/ReadTransfer.h"
#include "link/SerialBytePort.h"
#include "link/WriteTransfer.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 7;
    QProcess simulator;
    if (!StartBench(simulator, argc, argv)) {
        return 1;
    }

    QTextStream out(stdout);
    struct Case {
        const char* name;
        bool read;
        LinkTiming timing;
        Floor floor;
    };
    const LinkTiming read = LinkTiming::Read();
    const LinkTiming write = LinkTiming::Write();
    const Case cases[] = {
        // The write first, so that the reads find a radio that holds a codeplug.
        {"window write      ", false, write, WriteFloor(write)},
        {"window read       ", true, read, ReadFloor(read)},
        {"command-line read ", true, read.ForCommandLine(), ReadFloor(read.ForCommandLine())},
        {"command-line write", false, write.ForCommandLine(), WriteFloor(write.ForCommandLine())},
    };
    std::vector<std::vector<double>> times(std::size(cases));
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SerialBytePort port;
            double ms = -1;
            if (c.read) {
                ReadTransfer transfer(port, nullptr, c.timing);
                ms = TimeAttempt(transfer);
            } else {
                WriteTransfer transfer(port, nullptr, c.timing);
                ms = TimeAttempt(transfer);
            }
            out << c.name << "  " << QString::number(ms, 'f', 1) << " ms, floor "
                << QString::number(c.floor.Ms(), 'f', 1) << " ms (" << c.floor.bytes
                << " line bytes), ratio " << QString::number(ms / c.floor.Ms(), 'f', 3) << Qt::endl;
            times[i].push_back(ms);
        }
    }
    out << MachineStalls() << Qt::endl;
    for (size_t i = 0; i < std::size(cases); ++i) {
        out << cases[i].name << "  " << RatioSummary(times[i], cases[i].floor.Ms()) << Qt::endl;
    }
    simulator.terminate();
    simulator.waitForFinished(3000);
    return 0;
}
