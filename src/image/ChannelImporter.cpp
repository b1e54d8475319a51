/*
 * Turns raw channel texts from an input file into a codeplug for one model and band. Begin must
 * succeed first: it picks the model and band, sets the frequency limits and sizes the channel
 * list. Each AddChannel then fills one empty slot, sending frequencies and tones through the
 * channel grid's checks and noting every value they changed. Fail records the error and drops the
 * codeplug, after which Current, ChannelCount and AddChannel must not be called. Finish hands over
 * the codeplug or the error, together with the notes.
 */
#include "ChannelImporter.h"

#include "codeplug/ChannelChoices.h"
#include "codeplug/FrequencyCheck.h"
#include "core/ConversionError.h"
#include "core/MacType.h"
#include "core/ValueFormat.h"

namespace {

const QString kNoneWord = QStringLiteral("无");

}  // namespace

std::array<int, 5> RawChannel::DefaultChoices() {
    const ChannelValues defaults;
    std::array<int, 5> choices{};
    for (size_t i = 0; i < choices.size(); ++i) {
        // Reads each choice's default through its member pointer from a default-built
        // ChannelValues, so the defaults follow that type.
        choices[i] = defaults.*ChannelChoices()[i].field;
    }
    return choices;
}

bool ChannelImporter::Begin(const QString& modelName, const QString& bandText,
                            const ImportOptions& options) {
    const QString name = options.modelName.isEmpty() ? modelName : options.modelName;
    // The options' name wins over the file's; with no name anywhere, the first known model is
    // used.
    const TMacType* model = name.isEmpty() ? models_.ModelAt(0) : models_.FindByName(name);
    if (!model) {
        return Fail(QStringLiteral("the model '%1' is not a known model").arg(name));
    }
    QString band = options.bandText.isEmpty() ? bandText : options.bandText;
    if (band.isEmpty()) {
        // An empty band takes the model's default, which then passes the same list check.
        band = model->DefaultBand();
    }
    if (!model->Bands().contains(band)) {
        return Fail(QStringLiteral("the band '%1' is not a known band of the %2, which offers %3")
                        .arg(band, model->Name(), model->Bands().join(QStringLiteral(", "))));
    }
    const BandEdges edges = ParseBandText(band);
    limits_ = {model->MinFreq(), model->MaxFreq(), edges.low, edges.high};
    Codeplug codeplug;
    codeplug.model = model;
    codeplug.modelCode = model->Code();
    codeplug.bandText = band;
    // Every slot starts empty and is filled only by AddChannel.
    codeplug.channels.resize(model->ChannelCount());
    result_.codeplug = std::move(codeplug);
    return true;
}

bool ChannelImporter::AddChannel(const RawChannel& raw) {
    Codeplug& codeplug = *result_.codeplug;
    if (raw.channel < 1 || raw.channel > int(codeplug.channels.size())) {
        return Fail(QStringLiteral("%1: channel %2 does not exist; the %3 has channels 1 to %4")
                        .arg(raw.where)
                        .arg(raw.channel)
                        .arg(codeplug.model->Name())
                        .arg(codeplug.channels.size()));
    }
    auto& slot = codeplug.channels[raw.channel - 1];
    // A filled slot means the file named this channel before; the import fails rather than keep
    // either.
    if (slot) {
        return Fail(
            QStringLiteral("%1: channel %2 is given twice").arg(raw.where).arg(raw.channel));
    }
    ChannelValues values;
    const auto rx = CheckedFrequency(raw, QStringLiteral("rx"), raw.rx);
    if (!rx) {
        return false;
    }
    values.RxMHz = *rx;
    // A blank tx leaves TxMHz at its default, for a receive-only channel.
    if (!raw.tx.trimmed().isEmpty()) {
        const auto tx = CheckedFrequency(raw, QStringLiteral("tx"), raw.tx);
        if (!tx) {
            return false;
        }
        values.TxMHz = *tx;
    }
    values.DecodeTone = CheckedTone(raw, QStringLiteral("decode"), raw.decode);
    values.EncodeTone = CheckedTone(raw, QStringLiteral("encode"), raw.encode);
    for (size_t i = 0; i < raw.choices.size(); ++i) {
        const ChannelChoice& choice = ChannelChoices()[i];
        // The first value other than 0 or 1 fails the channel, and nothing of it is stored.
        if (raw.choices[i] != 0 && raw.choices[i] != 1) {
            return Fail(
                QStringLiteral("%1: %2 must be 0 or 1").arg(raw.where, QLatin1String(choice.key)));
        }
        values.*choice.field = raw.choices[i];
    }
    slot = values;
    return true;
}

bool ChannelImporter::Fail(const QString& error) {
    result_.error = error;
    result_.codeplug.reset();
    return false;
}

std::optional<double> ChannelImporter::CheckedFrequency(const RawChannel& raw, const QString& field,
                                                        const QString& text) {
    double typed = 0;
    try {
        typed = ParseFrequency(text);
    } catch (const ConversionError&) {
        Fail(QStringLiteral("%1: %2 '%3' is not a frequency").arg(raw.where, field, text));
        return std::nullopt;
    }
    // An out-of-range value is noted with the value the check put in its place; any other
    // difference is noted as a snap to the raster.
    const ::CheckedFrequency checked = CheckFrequency(typed, limits_);
    if (checked.notice == FrequencyNotice::ErrRange) {
        Note(QStringLiteral("%1: %2 %3 lies outside the model's limits, %4 to %5 MHz: set to %6")
                 .arg(raw.where, field, text.trimmed())
                 .arg(limits_.modelMin)
                 .arg(limits_.modelMax)
                 .arg(FormatFrequency(checked.mhz)));
    } else if (checked.mhz != typed) {
        Note(QStringLiteral("%1: %2 %3 snapped to the channel raster: %4")
                 .arg(raw.where, field, text.trimmed(), FormatFrequency(checked.mhz)));
    }
    return checked.mhz;
}

QString ChannelImporter::CheckedTone(const RawChannel& raw, const QString& field,
                                     const QString& text) {
    // Empty text or kNoneWord means no tone. Anything else goes through CheckToneText, which
    // answers a non-empty tone text for any non-empty input, so a tone never fails a channel.
    if (text.isEmpty() || text == kNoneWord) {
        return {};
    }
    const QString checked = CheckToneText(text);
    if (checked != text) {
        Note(QStringLiteral("%1: %2 tone '%3' changed to '%4'")
                 .arg(raw.where, field, text, checked));
    }
    return checked;
}
