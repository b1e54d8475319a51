// The production line against xkm-radio-sim at the real line rate: one radio on one cable,
// then four radios on four cables at once. Prints, per radio, its cycle of write plus
// read-back beside the floor of that cycle (the line time of every byte plus the pauses the
// protocol demands). Four cables at once must cost no radio more than one alone.
//
//     bench_production PATH/xkm-radio-sim [ROUNDS]

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "core/Globals.h"
#include "link/PreciseWakeUps.h"
#include "link/ProductionStation.h"
#include "link/SerialBytePort.h"
#include "link/WriteTransfer.h"

namespace {

// The cycles of one radio on each of `count` cables, written at once.
std::vector<double> RunCables(const QString& simulatorPath, int count, const Codeplug& codeplug,
                              const ProductionOptions& options) {
    std::vector<std::unique_ptr<QProcess>> simulators;
    std::vector<std::unique_ptr<SerialBytePort>> ports;
    std::vector<std::unique_ptr<ProductionStation>> stations;
    std::vector<double> seconds(count, -1);
    int done = 0;
    QEventLoop loop;
    for (int i = 0; i < count; ++i) {
        simulators.push_back(std::make_unique<QProcess>());
        simulators.back()->start(simulatorPath, {"--paced"});
        simulators.back()->waitForReadyRead(10000);
        const QString device = QString::fromUtf8(simulators.back()->readLine()).trimmed();
        ports.push_back(std::make_unique<SerialBytePort>());
        stations.push_back(
            std::make_unique<ProductionStation>(*ports.back(), device, codeplug, options));
        QObject::connect(stations.back().get(), &ProductionStation::RadioDone,
                         [&, i](const ProductionResult& result) {
                             seconds[i] =
                                 result.written && result.verify == "same" ? result.seconds : -1;
                             if (++done == count) {
                                 loop.quit();
                             }
                         });
    }
    for (auto& station : stations) {
        station->Start();
    }
    loop.exec();
    for (auto& station : stations) {
        station->Stop();
    }
    for (auto& simulator : simulators) {
        simulator->terminate();
        simulator->waitForFinished(3000);
    }
    return seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    RequestPreciseWakeUps();  // as the programs do
    const QString simulatorPath = QString::fromLocal8Bit(argc > 1 ? argv[1] : "xkm-radio-sim");
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    const Codeplug codeplug = CaptureProgramCodeplug();
    ProductionOptions options;
    options.verify = true;
    const double floorMs =
        WriteFloor(options.writeTiming).Ms() + ReadFloor(options.readTiming).Ms();
    QTextStream out(stdout);
    std::map<int, std::vector<double>> cycles;  // cables -> every radio's cycle in ms
    for (int round = 0; round < rounds; ++round) {
        for (int cables : {1, 4}) {
            const std::vector<double> seconds = RunCables(simulatorPath, cables, codeplug, options);
            out << cables << (cables == 1 ? " cable: " : " cables:");
            for (double s : seconds) {
                out << "  " << QString::number(s * 1000, 'f', 0) << " ms (ratio "
                    << QString::number(s * 1000 / floorMs, 'f', 3) << ")";
                cycles[cables].push_back(s < 0 ? -1.0 : s * 1000);
            }
            out << "   floor " << QString::number(floorMs, 'f', 1) << " ms" << Qt::endl;
        }
    }
    out << MachineStalls() << Qt::endl;
    for (const auto& [cables, ms] : cycles) {
        out << cables << (cables == 1 ? " cable:  " : " cables: ") << RatioSummary(ms, floorMs)
            << Qt::endl;
    }
    return 0;
}
