/*
 * Builds a list of readable lines, one for each way two codeplugs differ. DescribeDifferences goes
 * through the model name, model code, band, every channel position, the function fields and the
 * two message lines, and passes each pair of texts to Compare, which adds a line only when they
 * differ. A channel present on one side only gets a single added or removed line listing all its
 * values, built by ChannelWords. A channel on both sides is compared value by value, with its
 * enumerated choices taken from the ChannelChoices table.
 */
#include "CodeplugDiff.h"

#include "codeplug/ChannelChoices.h"
#include "core/MacType.h"
#include "core/ValueFormat.h"

namespace {

// Goes between the before and after texts of every changed line.
const QString kArrow = QStringLiteral(" → ");

// An empty tone reads "none", so a removed tone shows as "... → none" and not as a blank right
// side.
QString ToneWords(const QString& tone) {
    return tone.isEmpty() ? QStringLiteral("none") : tone;
}

// A channel without transmit shows "none" instead of a frequency.
QString TransmitWords(const ChannelValues& values) {
    return values.HasTransmit() ? FormatFrequency(values.TxMHz) : QStringLiteral("none");
}

// A channel in one line, for one that was added or removed.
QString ChannelWords(const ChannelValues& values) {
    QStringList parts{QStringLiteral("receive ") + FormatFrequency(values.RxMHz),
                      QStringLiteral("transmit ") + TransmitWords(values),
                      QStringLiteral("decode ") + ToneWords(values.DecodeTone),
                      QStringLiteral("encode ") + ToneWords(values.EncodeTone)};
    // Each choice adds "key words": the channel's value, read through the member pointer, picks
    // the words from csvWords, so that value must be a valid index there.
    for (const ChannelChoice& choice : ChannelChoices()) {
        parts << QStringLiteral("%1 %2").arg(QLatin1String(choice.key),
                                             QLatin1String(choice.csvWords[values.*choice.field]));
    }
    return parts.join(QStringLiteral(", "));
}

// Values are compared as their formatted text, so two values that format the same count as equal
// and give no line.
void Compare(QStringList& lines, const QString& what, const QString& before, const QString& after) {
    if (before != after) {
        lines << what + QLatin1Char(' ') + before + kArrow + after;
    }
}

void CompareChannel(QStringList& lines, int channel, const std::optional<ChannelValues>& before,
                    const std::optional<ChannelValues>& after) {
    const QString where = QStringLiteral("channel %1:").arg(channel);
    // A position empty on both sides has nothing to report.
    if (!before && !after) {
        return;
    }
    // Exactly one side holds the channel; for example, empty before and set after gives "channel
    // 3: added (receive ..., transmit ..., ...)".
    if (!before || !after) {
        lines << QStringLiteral("%1 %2 (%3)")
                     .arg(where, before ? QStringLiteral("removed") : QStringLiteral("added"),
                          ChannelWords(before ? *before : *after));
        return;
    }
    Compare(lines, where + QStringLiteral(" receive"), FormatFrequency(before->RxMHz),
            FormatFrequency(after->RxMHz));
    Compare(lines, where + QStringLiteral(" transmit"), TransmitWords(*before),
            TransmitWords(*after));
    Compare(lines, where + QStringLiteral(" decode tone"), ToneWords(before->DecodeTone),
            ToneWords(after->DecodeTone));
    Compare(lines, where + QStringLiteral(" encode tone"), ToneWords(before->EncodeTone),
            ToneWords(after->EncodeTone));
    // Gives one line for each choice whose words differ.
    for (const ChannelChoice& choice : ChannelChoices()) {
        Compare(lines, where + QLatin1Char(' ') + QLatin1String(choice.key),
                QLatin1String(choice.csvWords[(*before).*choice.field]),
                QLatin1String(choice.csvWords[(*after).*choice.field]));
    }
}

// The quotes make an empty line show as "" and keep leading or trailing spaces visible. fromLatin1
// maps each byte to one character.
QString Quoted(const QByteArray& line) {
    return QLatin1Char('"') + QString::fromLatin1(line) + QLatin1Char('"');
}

}  // namespace

QStringList DescribeDifferences(const Codeplug& before, const Codeplug& after) {
    QStringList lines;
    // Models are compared by name, not by pointer.
    Compare(lines, QStringLiteral("model"), before.model->Name(), after.model->Name());
    Compare(lines, QStringLiteral("model code"), before.modelCode, after.modelCode);
    Compare(lines, QStringLiteral("band"), before.bandText, after.bandText);
    // Runs to the longer list. Positions past the end of the shorter one read as empty, so with 3
    // channels before and 5 after, channels 4 and 5 come out as added.
    const size_t channels = std::max(before.channels.size(), after.channels.size());
    for (size_t i = 0; i < channels; ++i) {
        auto at = [i](const Codeplug& codeplug) {
            // Each element is itself optional, so empty slots inside the list also read as
            // nullopt.
            return i < codeplug.channels.size() ? codeplug.channels[i] : std::nullopt;
        };
        // Channel numbers in the text start at 1.
        CompareChannel(lines, int(i) + 1, at(before), at(after));
    }
    // Every function field is read through its member pointer and compared as a number.
    for (const TFunField& field : kFunFields) {
        Compare(lines, QLatin1String(field.name), QString::number(before.fun.*field.member),
                QString::number(after.fun.*field.member));
    }
    Compare(lines, QStringLiteral("message line A:"), Quoted(before.message.LineA),
            Quoted(after.message.LineA));
    Compare(lines, QStringLiteral("message line B:"), Quoted(before.message.LineB),
            Quoted(after.message.LineB));
    return lines;
}
