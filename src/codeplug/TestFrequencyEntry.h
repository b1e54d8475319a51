#pragma once

#include <QString>

// What a frequency typed into the test frequency grid becomes. The grid holds numbers only:
// a text that is no number is refused and the cell keeps what it held. An empty entry, and
// 0, which the grid shows as nothing, leave the cell empty. A number is checked against the
// model's limits and the band (a value outside the model's limits becomes the band edge, one
// outside the band is only warned about) and written with five decimals, off the raster if
// so typed. Every notice is shown on the way.
struct TestFrequencyEntry {
    enum Outcome { Refused, Emptied, Accepted };
    Outcome outcome = Refused;
    QString text;  // the cell's new text
};

TestFrequencyEntry EnterTestFrequency(const QString& typed);
