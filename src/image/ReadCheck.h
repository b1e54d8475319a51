#pragma once

#include <QStringList>

#include "image/Codeplug.h"

// What a radio's read brought back that no radio of its model can hold: a frequency outside
// the model's limits, a band the model does not offer, a tone the program cannot hold. A
// radio that answers out of step or floods the line reads back as such values. One line
// per value, naming the channel; empty when the read is plausible.
QStringList ImpossibleValues(const Codeplug& codeplug);

// One line per channel frequency outside the model's limits, naming the channel.
QStringList FrequenciesOutsideTheModel(const Codeplug& codeplug);
