#pragma once

#include <QStringList>

#include "image/Codeplug.h"

class TMacList;
class TMacType;

// What a radio's read brought back that no radio of its model can hold: a frequency outside
// the model's limits, a band the model does not offer (another model's, or an unknown band
// index), a tone the program cannot hold. A radio that answers out of step or floods the
// line reads back as such values. One line per value, naming the channel; empty when the
// read is plausible.
QStringList ImpossibleValues(const Codeplug& codeplug, const TMacList& models);

// The model, other than `own`, whose bands include `band`; none for a band of no model.
const TMacType* OtherOwnerOfBand(const TMacList& models, const TMacType& own, const QString& band);

// One line per channel frequency outside the model's limits, naming the channel.
QStringList FrequenciesOutsideTheModel(const Codeplug& codeplug);
