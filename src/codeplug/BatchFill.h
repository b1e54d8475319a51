#pragma once

#include <QString>
#include <QStringList>

#include "codeplug/ChannelValues.h"

class TChannelTable;

// What the batch edit dialog fills a run of channels with. The first channel of the run gets
// the start frequencies, each next one both frequencies one spacing higher (or lower); every
// channel of the run gets the same tones and choices.
struct BatchFill {
    QString rxText;  // the start frequencies as typed, in MHz
    QString txText;
    bool range = false;  // false: every channel of the model
    int from = 1;
    int to = 1;
    QString spacing;  // kHz, one of BatchSpacings()
    bool descending = false;
    QString decodeTone;  // as typed; empty or the none word for none
    QString encodeTone;
    ChannelValues choices;  // Power to BusyLock; the frequencies are not used
};

// The channel spacings offered, in kHz.
const QStringList& BatchSpacings();

// A start frequency as typed, moved down onto the channel raster and written with five
// decimals; a text that is no number stays as it is.
QString SnapFrequencyText(const QString& typed);

enum class BatchOutcome { Filled, Unreadable, FromAboveTo, OutsideLimits };

// Checks the entries and fills the run. Start frequencies that are no number fill nothing
// and tell nothing. In a range, From above To draws FChBigT and a start frequency outside the
// model's limits ErrRange, and nothing is written. Across every channel no frequency is
// checked: each is kept within the model's limits, and the next channel steps on from the
// value kept. The band is never checked.
BatchOutcome FillChannels(TChannelTable& table, const BatchFill& fill);
