/*
 * Lists the serial ports a person can pick, including simulated radios announced through
 * per-process files in the user's own folder, and picks a starting port from that list. A
 * simulator announces its device with AnnounceSimulatedPort and removes it with
 * WithdrawSimulatedPort. SimulatedPorts reads the announcements back and drops stale ones.
 */
#include "PortList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

bool CanOpen(const QString& name) {
    QSerialPort port(name);
    const bool opened = port.open(QIODevice::ReadWrite);
    port.close();
    return opened;
}

QString AnnouncementPath() {
    return SimulatedPortDirectory() + QLatin1Char('/') +
           QString::number(QCoreApplication::applicationPid());
}

bool ProcessRuns(const QString& pid) {
#ifdef Q_OS_LINUX
    // Outside Linux no process check is made, so an announcement counts until its file is removed
    // or its device disappears.
    return QFileInfo::exists(QStringLiteral("/proc/") + pid);
#else
    Q_UNUSED(pid);
    return true;
#endif
}

}  // namespace

QStringList SimulatedPorts() {
    QStringList ports;
    const QDir dir(SimulatedPortDirectory());
    // Each file is named by the announcing process id and holds one device path; the trailing
    // newline is trimmed off.
    for (const QString& pid : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(pid));
        if (!ProcessRuns(pid) || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString device = QString::fromUtf8(file.readAll()).trimmed();
        if (QFileInfo::exists(device)) {
            ports.append(device);
        }
    }
    return ports;
}

namespace {

// "COM10" after "COM9": names compare by their text, then by their trailing number.
bool NaturalLess(const QString& a, const QString& b) {
    auto split = [](const QString& name) {
        int digits = name.size();
        while (digits > 0 && name[digits - 1].isDigit()) {
            --digits;
        }
        // A name without trailing digits gets number 0. "COM9" splits to ("COM", 9) and "COM10" to
        // ("COM", 10), so COM9 sorts first.
        return std::make_pair(name.left(digits), name.mid(digits).toLongLong());
    };
    return split(a) < split(b);
}

}  // namespace

void ListComPorts(QStringList& list) {
    QStringList found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (CanOpen(info.portName())) {
            found.append(info.portName());
        }
    }
    for (const QString& device : SimulatedPorts()) {
        if (!found.contains(device) && CanOpen(device)) {
            found.append(device);
        }
    }
    std::sort(found.begin(), found.end(), NaturalLess);
    // Found ports are appended after whatever the list already holds; the list is not cleared.
    list.append(found);
}

int PortChoiceIndex(const QStringList& ports, const QString& comPort) {
    // A port that is not in the list gives index 0, the first choice.
    return std::max(0, int(ports.indexOf(comPort)));
}

QString SimulatedPortDirectory() {
    // The user's runtime folder where there is one; a folder of the user's own otherwise.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return runtime + QStringLiteral("/xkm-radio-sim");
    }
    return QDir::tempPath() + QStringLiteral("/xkm-radio-sim-") +
           qEnvironmentVariable("USER", "user");
}

void AnnounceSimulatedPort(const QString& devicePath) {
    QDir().mkpath(SimulatedPortDirectory());
    QFile file(AnnouncementPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(devicePath.toUtf8() + '\n');
    }
}

void WithdrawSimulatedPort() {
    QFile::remove(AnnouncementPath());
}

QString NormalizeStartPort(const QString& comPort, const QStringList& ports) {
    // Windows port names ignore case; device paths elsewhere do not.
    const QString name =
        comPort.startsWith(QLatin1String("com"), Qt::CaseInsensitive) ? comPort.toUpper() : comPort;
    // An empty list keeps the given name. Otherwise an unknown name falls back to the first port;
    // for example, "com7" is normalized to "COM7" and, if not listed, replaced by the first port.
    if (ports.isEmpty() || ports.contains(name)) {
        return name;
    }
    return ports.front();
}
