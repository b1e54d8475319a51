/*
 * Entry point of xkm-cli. It builds the application, starts the shared core from the executable's
 * folder, and asks for precise wake-ups. It then dispatches the first argument to a command
 * function that receives only the remaining arguments. A missing or unknown command prints the
 * usage text to standard error and exits with kExitUsage.
 */
#include <QCoreApplication>
#include <QTextStream>
#include <map>

#include "Commands.h"
#include "ReportCommand.h"
#include "core/Globals.h"
#include "link/PreciseWakeUps.h"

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
    "       xkm-cli calibration write --port PORT CAL.bin     # written back and read back\n"
    "       xkm-cli report FILE.dat -o REPORT.pdf [--language NAME]   # the channel report\n";

}  // namespace

int main(int argc, char* argv[]) {
    // The application must exist before StartUp and before QCoreApplication::arguments, both of
    // which depend on it.
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
    StartUp(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    RequestPreciseWakeUps();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    // takeFirst removes the command name, so each Run function sees only its own arguments. With
    // no arguments the command is empty and matches no entry.
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const std::map<QString, int (*)(const QStringList&)> commands{
        {"export", &RunExport}, {"import", &RunImport},
        {"info", &RunInfo},     {"read", &RunRead},
        {"write", &RunWrite},   {"verify", &RunVerify},
        {"ports", &RunPorts},   {"produce", &RunProduce},
        {"diff", &RunDiff},     {"calibration", &RunCalibration},
        {"report", &RunReport}};
    if (const auto found = commands.find(command); found != commands.end()) {
        // The command function's return value becomes the process exit code unchanged.
        return found->second(arguments);
    }
    QTextStream(stderr) << kUsage;
    return kExitUsage;
}
