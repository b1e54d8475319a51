/*
 * Gathers what the system reports about serial ports, probes each port by opening and closing it,
 * and turns the result into sentences for a person. FactsOf is the common path for listed,
 * simulated and single named ports. FailedOpen builds the same facts from an error already seen,
 * without probing. WhyNotOpen reads only the name and the open error, and PortFactsLine puts the
 * descriptive fields around it.
 */
#include "PortFacts.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include "link/PortList.h"
#include "link/SerialBytePort.h"

namespace {

PortFacts FactsOf(const QString& name, const QSerialPortInfo& info) {
    PortFacts facts;
    facts.name = name;
    facts.devicePath = PortDevicePath(name);
    facts.description = info.description();
    facts.manufacturer = info.manufacturer();
    facts.serialNumber = info.serialNumber();
    // A USB id needs both identifiers; each is written as four zero-padded hex digits.
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        facts.usbId = QStringLiteral("%1:%2")
                          .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                          .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    }
    // The probe really opens the port and closes it at once, so the error describes the port now
    // rather than at listing time.
    SerialBytePort port;
    facts.openError = port.Open(name);
    port.Close();
    if (facts.openError == BytePort::OpenError::PermissionDenied) {
        facts.accessGroup = QFileInfo(facts.devicePath).group();
    }
    return facts;
}

}  // namespace

QList<PortFacts> DescribePorts() {
    QList<PortFacts> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.append(FactsOf(info.portName(), info));
    }
    // Simulated radios come after the system ports, and their description is replaced whatever
    // QSerialPortInfo found for the device path.
    for (const QString& device : SimulatedPorts()) {
        ports.append(FactsOf(device, QSerialPortInfo(device)));
        ports.back().description = QStringLiteral("simulated radio");
    }
    return ports;
}

PortFacts DescribePort(const QString& name) {
    return FactsOf(name, QSerialPortInfo(name));
}

PortFacts FailedOpen(const QString& name, BytePort::OpenError error) {
    PortFacts facts;
    facts.name = name;
    facts.devicePath = PortDevicePath(name);
    facts.openError = error;
    if (error == BytePort::OpenError::PermissionDenied) {
        facts.accessGroup = QFileInfo(facts.devicePath).group();
    }
    return facts;
}

QString WhyNotOpen(const PortFacts& facts) {
    // An empty name counts as unchosen only when opening failed; with no error it falls through to
    // an empty answer.
    if (facts.name.trimmed().isEmpty() && facts.openError != BytePort::OpenError::None) {
        return QStringLiteral("no port is chosen");
    }
    switch (facts.openError) {
        case BytePort::OpenError::None:
            return {};
        case BytePort::OpenError::NoSuchPort:
            return QStringLiteral("%1 does not exist: is the cable plugged in?").arg(facts.name);
        case BytePort::OpenError::PermissionDenied:
            return QStringLiteral(
                       "%1 may be opened only by members of the group '%2': "
                       "sudo usermod -aG %2 $USER, then log in again")
                .arg(facts.name, facts.accessGroup);
        case BytePort::OpenError::InUse:
            return QStringLiteral("%1 is in use by another program").arg(facts.name);
        // Other has no sentence of its own and takes the generic one below the switch.
        case BytePort::OpenError::Other:
            break;
    }
    return QStringLiteral("%1 cannot be opened").arg(facts.name);
}

QString PortFactsLine(const PortFacts& facts) {
    QStringList known;
    for (const QString& fact : {facts.usbId, facts.manufacturer}) {
        if (!fact.isEmpty()) {
            known << fact;
        }
    }
    if (!facts.serialNumber.isEmpty()) {
        known << QStringLiteral("serial ") + facts.serialNumber;
    }
    QString line = facts.name;
    // The colon appears once anything is known. With nothing known the line is just "ttyUSB0 -
    // free"; with only a USB id it becomes "ttyUSB0:  (1a86:7523) - free".
    if (!facts.description.isEmpty() || !known.isEmpty()) {
        line += QStringLiteral(": ") + facts.description;
        if (!known.isEmpty()) {
            line += QStringLiteral(" (") + known.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    const QString why = WhyNotOpen(facts);
    return line + QStringLiteral(" - ") + (why.isEmpty() ? QStringLiteral("free") : why);
}
