#pragma once

#include <QList>
#include <QString>

#include "link/BytePort.h"

// What the system knows of a serial port, and whether it can be opened now.
struct PortFacts {
    QString name;        // as the program stores it: "ttyUSB0", or a device path
    QString devicePath;  // "/dev/ttyUSB0"
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString usbId;  // "1a86:7523", empty when not a USB device
    BytePort::OpenError openError = BytePort::OpenError::None;
    QString accessGroup;  // the group that may open the device, for a refused port
};

// Every serial port the system has, the ones that cannot be opened now included, and the
// ports of running simulated radios, in the order of the port listing.
QList<PortFacts> DescribePorts();

// The facts of one named port, looked up now.
PortFacts DescribePort(const QString& name);

// One line for a person: "ttyUSB0: USB-Serial (1a86:7523, QinHeng, serial 1234): free".
QString PortFactsLine(const PortFacts& facts);

// The facts of a port that just failed to open with the error.
PortFacts FailedOpen(const QString& name, BytePort::OpenError error);

// Why a port cannot be opened, in one sentence; empty when it can.
QString WhyNotOpen(const PortFacts& facts);
