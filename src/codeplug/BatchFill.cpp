/*
 * Fills a run of channel rows in the table from the batch edit dialog's entries, and snaps typed
 * start frequencies onto the channel raster. FillChannels parses both start frequencies, checks a
 * range only when one is chosen, and resolves the two tones once. It then writes every channel of
 * the run through the table's FillChannelRow, stepping both frequencies by the signed spacing.
 * SnapFrequencyText and the fill share ParseFrequency, SnapFrequency and FormatFrequency, so a
 * previewed value and a filled value agree.
 */
#include "BatchFill.h"

#include <algorithm>

#include "codeplug/ChannelTable.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ValueFormat.h"

namespace {

// The limits are the model's ModelMin and ModelMax from the settings; a frequency equal to either
// limit is inside.
bool Outside(double mhz, const TALL& all) {
    return mhz > all.ModelMax || mhz < all.ModelMin;
}

// The tone as a channel carries it: empty for none.
QString ToneOf(const QString& typed, const ChoiceTexts& choices) {
    // CheckedTone turns empty or the none word into the none word, which maps here to the empty
    // text a channel carries for no tone.
    const QString tone = choices.CheckedTone(typed);
    return tone == choices.noneWord ? QString() : tone;
}

}  // namespace

const QStringList& BatchSpacings() {
    static const QStringList spacings{QStringLiteral("25.0"), QStringLiteral("12.5"),
                                      QStringLiteral("6.25"), QStringLiteral("5.00")};
    return spacings;
}

QString SnapFrequencyText(const QString& typed) {
    // Any parse failure returns the typed text untouched, trimming included, so the field is not
    // emptied under the person typing.
    try {
        return FormatFrequency(SnapFrequency(ParseFrequency(typed.trimmed())));
    } catch (const ConversionError&) {
        return typed;
    }
}

BatchOutcome FillChannels(TChannelTable& table, const BatchFill& fill) {
    const TALL& all = App().all;
    double rx = 0;
    double tx = 0;
    try {
        rx = ParseFrequency(fill.rxText.trimmed());
        tx = ParseFrequency(fill.txText.trimmed());
    } catch (const ConversionError&) {
        // No message box here, unlike the two range checks below.
        return BatchOutcome::Unreadable;
    }
    // Without a range the start frequencies are not checked here; the clamp in the loop keeps each
    // one within the limits instead.
    if (fill.range) {
        const TLanguage& texts = App().language;
        if (fill.from > fill.to) {
            ShowMessageBox(texts.Confirmation, texts.FChBigT, kNotice);
            return BatchOutcome::FromAboveTo;
        }
        if (Outside(rx, all) || Outside(tx, all)) {
            ShowMessageBox(texts.Caution, texts.ErrRange, kNotice);
            return BatchOutcome::OutsideLimits;
        }
    }
    // Channel numbers are 1-based; without a range the run is 1 to the table's channel count.
    const int first = fill.range ? fill.from : 1;
    const int last = fill.range ? fill.to : table.ChannelCount();
    // The spacing is in kHz, so "12.5" gives 0.0125 MHz a channel, or -0.0125 when descending; a
    // spacing text that is no number gives 0 and every channel gets the same frequencies.
    const double step = fill.spacing.toDouble() / 1000 * (fill.descending ? -1 : 1);
    ChannelValues values = fill.choices;
    values.DecodeTone = ToneOf(fill.decodeTone, table.Choices());
    values.EncodeTone = ToneOf(fill.encodeTone, table.Choices());
    for (int channel = first; channel <= last; ++channel) {
        // The clamp comes before the step, so a run that reaches a limit stays there. Example:
        // ModelMax 470, start 469.98, step 0.0125: 469.98, 469.9925, then 470.005 is clamped to
        // 470, and 470 for every channel after.
        rx = std::clamp(rx, all.ModelMin, all.ModelMax);
        tx = std::clamp(tx, all.ModelMin, all.ModelMax);
        values.RxMHz = SnapFrequency(rx);
        values.TxMHz = SnapFrequency(tx);
        // Each row is overwritten whole, whether it held a channel or not.
        table.FillChannelRow(RowOfChannel(channel), values);
        SetModified(true);
        rx += step;
        tx += step;
    }
    return BatchOutcome::Filled;
}
