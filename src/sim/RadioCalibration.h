#pragma once

#include <QByteArray>
#include <QString>

// The calibration block of a simulated radio and the tuning commands that move it.
namespace sim {

// A plausible block: a 12.8 MHz reference oscillator, a 21.7 MHz intermediate frequency and
// levels in the middle of their ranges, different for every decade.
QByteArray DefaultCalibration();

// The length of the tuning frame that begins with these bytes: 0 when the first byte is
// no tuning command, -1 while the length byte of a write has not arrived yet.
int TuningFrameLength(const QByteArray& pending);

}  // namespace sim
