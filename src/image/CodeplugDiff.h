#pragma once

#include <QStringList>

#include "image/Codeplug.h"

// The differences between two codeplugs as a person says them, one line each, in the order
// of the model, band, channels, function settings and message:
//   "channel 5: receive 460.01250 → 460.02500", "Squelch 5 → 3", "channel 3: added ...".
// Empty when the two hold the same.
QStringList DescribeDifferences(const Codeplug& before, const Codeplug& after);
