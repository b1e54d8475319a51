#include <QCoreApplication>
#include <QTextStream>

#include "Commands.h"
#include "core/Globals.h"

namespace {

const char kUsage[] =
    "usage: xkm-cli ports                                   # the serial ports and their state\n"
    "       xkm-cli export FILE.dat [--format json|csv|channel-list]\n"
    "       xkm-cli import SOURCE.json|SOURCE.csv -o FILE.dat [--model NAME] [--band TEXT]\n"
    "       xkm-cli info FILE.dat\n"
    "       xkm-cli read --port PORT -o FILE.dat\n"
    "       xkm-cli write --port PORT FILE.dat [--force] [--verify] [--backup DIR]\n"
    "       xkm-cli verify --port PORT FILE.dat\n"
    "       xkm-cli produce FILE.dat --port PORT [--port PORT ...] [--verify] [--backup DIR]\n"
    "                       [--log LOG.csv] [--count N]   # radio after radio, every cable\n"
    "       xkm-cli diff A B          # data, JSON or CSV files; exit 1 when they differ\n"
    "       xkm-cli calibration read --port PORT -o CAL.bin   # the radio's calibration block\n"
    "       xkm-cli calibration write --port PORT CAL.bin     # written back and read back\n";

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("export")) {
        return RunExport(arguments);
    }
    if (command == QLatin1String("import")) {
        return RunImport(arguments);
    }
    if (command == QLatin1String("info")) {
        return RunInfo(arguments);
    }
    if (command == QLatin1String("read")) {
        return RunRead(arguments);
    }
    if (command == QLatin1String("write")) {
        return RunWrite(arguments);
    }
    if (command == QLatin1String("verify")) {
        return RunVerify(arguments);
    }
    if (command == QLatin1String("ports")) {
        return RunPorts(arguments);
    }
    if (command == QLatin1String("produce")) {
        return RunProduce(arguments);
    }
    if (command == QLatin1String("diff")) {
        return RunDiff(arguments);
    }
    if (command == QLatin1String("calibration")) {
        return RunCalibration(arguments);
    }
    QTextStream(stderr) << kUsage;
    return kExitUsage;
}
