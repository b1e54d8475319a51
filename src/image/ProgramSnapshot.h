#pragma once

#include <QString>

#include "codeplug/ChannelTable.h"
#include "codeplug/Settings.h"

class TMacType;

// Everything of the codeplug the program holds, cell for cell: what an undo step puts back.
// Unlike a captured Codeplug it also keeps cells no codec could take, so that it never fails.
// The texts that only show the language (titles, choices, the none word) are left out, so
// that a language switch changes no snapshot.
struct ProgramSnapshot {
    const TMacType* model = nullptr;
    QString modelCode;  // as the band record of a file or radio gave it
    QString bandText;
    TChannelTable::Cells cells;
    TFun fun;
    TEnMsg message;

    bool operator==(const ProgramSnapshot&) const = default;
};

ProgramSnapshot TakeProgramSnapshot();
// Makes the snapshot the program's codeplug again; leaves Modified to the caller.
void RestoreProgramSnapshot(const ProgramSnapshot& snapshot);
