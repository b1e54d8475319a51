/*
 * Turns a typed test frequency into an outcome and a cell text. Non-numbers are refused, empty
 * text and zero empty the cell, and numbers are limit-checked without the raster and formatted.
 */
#include "TestFrequencyEntry.h"

#include "codeplug/FrequencyCheck.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ValueFormat.h"

namespace {

void TellNoNumber(const QString& text) {
    // The message is fixed English under the Confirmation caption; it is not taken from the
    // language texts.
    ShowMessageBox(App().language.Confirmation, QStringLiteral("\"%1\" is not a number.").arg(text),
                   kNotice);
}

}  // namespace

TestFrequencyEntry EnterTestFrequency(const QString& typed) {
    const QString trimmed = typed.trimmed();
    double mhz = 0;
    // Blank input skips parsing and leaves mhz at 0, which leads to the Emptied branch.
    if (!trimmed.isEmpty()) {
        try {
            mhz = ParseFrequency(trimmed);
        } catch (const ConversionError&) {
            TellNoNumber(trimmed);
            return {TestFrequencyEntry::Refused, {}};
        }
    }
    // Both blank text and a parsed 0 end here. The notice then reads "" is not a number.
    if (mhz == 0) {
        TellNoNumber(QString());
        return {TestFrequencyEntry::Emptied, {}};
    }
    // Limits only, not CheckFrequency, so a value typed off the raster is kept as typed.
    const CheckedFrequency checked = CheckFrequencyLimits(mhz, CurrentFrequencyLimits());
    ShowFrequencyNotice(checked.notice);
    return {TestFrequencyEntry::Accepted, FormatFrequency(checked.mhz)};
}
