#pragma once

#include <QString>

// The check every entered frequency goes through: a value outside the model's limits
// becomes the band edge on that side; one outside the band only draws a warning; the
// result is snapped onto the channel raster.
struct FrequencyLimits {
    double modelMin = 0;
    double modelMax = 0;
    double bandLow = 0;
    double bandHigh = 0;
};

// NotANumber: the typed text is no frequency, and the cell keeps what it held.
enum class FrequencyNotice { None, ErrRange, OutRange, NotANumber };

struct CheckedFrequency {
    double mhz = 0;
    FrequencyNotice notice = FrequencyNotice::None;
};

CheckedFrequency CheckFrequency(double mhz, const FrequencyLimits& limits);
// The same check without the raster: test frequencies are kept as typed.
CheckedFrequency CheckFrequencyLimits(double mhz, const FrequencyLimits& limits);

// Shows the notice of a check, if it has one.
void ShowFrequencyNotice(FrequencyNotice notice, const QString& typed = {});

// The limits of the current model and band.
FrequencyLimits CurrentFrequencyLimits();
