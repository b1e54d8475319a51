/*
 * Checks entered frequencies against the current limits and reports the outcome in the current
 * language. CheckFrequency runs CheckFrequencyLimits and then snaps the result onto the raster.
 * ShowFrequencyNotice takes its texts from App().language. CurrentFrequencyLimits reads App().all,
 * so a model and band must be set before its result is used.
 */
#include "FrequencyCheck.h"

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ValueFormat.h"

CheckedFrequency CheckFrequency(double mhz, const FrequencyLimits& limits) {
    CheckedFrequency result = CheckFrequencyLimits(mhz, limits);
    // Snapping comes after the limit check, so a band edge that replaced an out-of-model value is
    // snapped too.
    result.mhz = SnapFrequency(result.mhz);
    return result;
}

CheckedFrequency CheckFrequencyLimits(double mhz, const FrequencyLimits& limits) {
    CheckedFrequency result{mhz, FrequencyNotice::None};
    // Model limits win over the band and send the value to the band edge. Example: with modelMax
    // 480 and bandHigh 470, 485 becomes 470 with ErrRange, while 475 stays 475 with OutRange.
    if (mhz > limits.modelMax) {
        result = {limits.bandHigh, FrequencyNotice::ErrRange};
    } else if (mhz < limits.modelMin) {
        result = {limits.bandLow, FrequencyNotice::ErrRange};
    } else if (mhz > limits.bandHigh || mhz < limits.bandLow) {
        result.notice = FrequencyNotice::OutRange;
    }
    return result;
}

void ShowFrequencyNotice(FrequencyNotice notice, const QString& typed) {
    const TLanguage& texts = App().language;
    switch (notice) {
        case FrequencyNotice::None:
            break;
        case FrequencyNotice::ErrRange:
            ShowMessageBox(texts.Caution, texts.ErrRange, kNotice);
            break;
        case FrequencyNotice::OutRange:
            ShowMessageBox(texts.Caution, texts.OutRange, kNotice);
            break;
        case FrequencyNotice::NotANumber:
            // No own text: the ErrRange message is followed by the typed text in quotes.
            ShowMessageBox(texts.Caution, QStringLiteral("%1 \"%2\"").arg(texts.ErrRange, typed),
                           kNotice);
            break;
    }
}

FrequencyLimits CurrentFrequencyLimits() {
    const TALL& all = App().all;
    // Brace order must follow FrequencyLimits' fields: modelMin, modelMax, bandLow, bandHigh.
    return {all.ModelMin, all.ModelMax, all.BandLow, all.BandHigh};
}
