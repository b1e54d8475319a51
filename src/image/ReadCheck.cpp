/*
 * Scans a decoded codeplug for values no radio of its model can hold and collects one line per
 * finding instead of stopping at the first. ImpossibleValues checks the band first, then every
 * frequency through FrequenciesOutsideTheModel, then each channel's two tones. All of these
 * dereference codeplug.model, so it must be set.
 */
#include "ReadCheck.h"

#include "core/MacType.h"
#include "core/ValueFormat.h"

namespace {

void CheckFrequency(QStringList& found, int channel, const char* which, double mhz,
                    const TMacType& model) {
    // Both limits are inclusive: a frequency equal to MinFreq or MaxFreq passes.
    if (mhz < model.MinFreq() || mhz > model.MaxFreq()) {
        found << QStringLiteral("channel %1: %2 frequency %3 MHz is outside %4 to %5 MHz")
                     .arg(channel)
                     .arg(QLatin1String(which), FormatFrequency(mhz))
                     .arg(model.MinFreq())
                     .arg(model.MaxFreq());
    }
}

void CheckTone(QStringList& found, int channel, const char* which, const QString& tone) {
    // Every tone an editor of the program can set is already in tone-text form.
    if (!tone.isEmpty() && CheckToneText(tone) != tone) {
        // An empty tone means none and is skipped; any other tone is flagged when CheckToneText
        // returns something different from it.
        found << QStringLiteral("channel %1: %2 tone %3 is no tone of the radio")
                     .arg(channel)
                     .arg(QLatin1String(which), tone);
    }
}

}  // namespace

QStringList FrequenciesOutsideTheModel(const Codeplug& codeplug) {
    QStringList found;
    for (size_t i = 0; i < codeplug.channels.size(); ++i) {
        const auto& values = codeplug.channels[i];
        if (!values) {
            continue;
        }
        // Channels are reported numbered from 1; empty slots are skipped.
        const int channel = int(i) + 1;
        CheckFrequency(found, channel, "receive", values->RxMHz, *codeplug.model);
        // A channel without transmit has no transmit frequency to check.
        if (values->HasTransmit()) {
            CheckFrequency(found, channel, "transmit", values->TxMHz, *codeplug.model);
        }
    }
    return found;
}

const TMacType* OtherOwnerOfBand(const TMacList& models, const TMacType& own, const QString& band) {
    // Models are searched in list order, and the first match other than own is returned.
    for (int position = 0; position < models.Count(); ++position) {
        const TMacType* model = models.ModelAt(position);
        if (model != &own && model->Bands().contains(band)) {
            return model;
        }
    }
    return nullptr;
}

QStringList ImpossibleValues(const Codeplug& codeplug, const TMacList& models) {
    QStringList found;
    const TMacType& model = *codeplug.model;
    // A band that another model lists is reported under that model, so the not-a-band line appears
    // only when no other model lists it.
    if (const TMacType* owner = OtherOwnerOfBand(models, model, codeplug.bandText)) {
        found << QStringLiteral("band \"%1\" is a band of the %2, not of the %3")
                     .arg(codeplug.bandText, owner->Name(), model.Name());
    } else if (!model.Bands().contains(codeplug.bandText)) {
        // Also an unknown band index: a record read out of step lands here.
        found << QStringLiteral("band \"%1\" is not a band of the %2")
                     .arg(codeplug.bandText, model.Name());
    }
    found << FrequenciesOutsideTheModel(codeplug);
    for (size_t i = 0; i < codeplug.channels.size(); ++i) {
        const auto& values = codeplug.channels[i];
        if (values) {
            CheckTone(found, int(i) + 1, "decode", values->DecodeTone);
            CheckTone(found, int(i) + 1, "encode", values->EncodeTone);
        }
    }
    return found;
}
