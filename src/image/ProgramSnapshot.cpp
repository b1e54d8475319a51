/*
 * Takes and restores the program's whole codeplug state. TakeProgramSnapshot strips the language
 * texts from the channel cells. RestoreProgramSnapshot writes every part back and refreshes the
 * status only when the model or band moved.
 */
#include "ProgramSnapshot.h"

#include "codeplug/ChannelChoices.h"
#include "core/Globals.h"

namespace {

// The cells without the texts of the language: those the restore writes anew.
TChannelTable::Cells WithoutLanguage(const TChannelTable& table) {
    TChannelTable::Cells cells = table.AllCells();
    for (TChannelTable::Cell& title : cells[kTitleRow]) {
        title.text.clear();
    }
    // Rows from 2 on are checked: a decode or encode cell holding the none word becomes empty, and
    // every choice column is emptied.
    for (int row = 2; row < int(cells.size()); ++row) {
        for (int column : {kColDecode, kColEncode}) {
            if (cells[row][column].text == table.Choices().noneWord) {
                cells[row][column].text.clear();
            }
        }
        for (const ChannelChoice& choice : ChannelChoices()) {
            cells[row][choice.column].text.clear();
        }
    }
    return cells;
}

}  // namespace

ProgramSnapshot TakeProgramSnapshot() {
    const TApp& app = App();
    return {app.all.CurrentModel,
            app.all.ModelCode,
            app.all.BandText,
            WithoutLanguage(app.ChannelTable),
            app.Fun,
            app.EnMsg};
}

void RestoreProgramSnapshot(const ProgramSnapshot& snapshot) {
    TApp& app = App();
    // Compared before SetCurrentModel runs, because afterwards the current model would already
    // equal the snapshot's.
    const bool statusChanges =
        snapshot.model != app.all.CurrentModel || snapshot.bandText != app.all.BandText;
    // A snapshot without a model leaves the current model as it is.
    if (snapshot.model && snapshot.model != app.all.CurrentModel) {
        SetCurrentModel(*snapshot.model);
    }
    // Assigned after SetCurrentModel, so the snapshot's code is the one that stays.
    app.all.ModelCode = snapshot.modelCode;
    SetBandText(snapshot.bandText);
    app.Fun = snapshot.fun;
    app.EnMsg = snapshot.message;
    app.ChannelTable.RestoreCells(snapshot.cells);
    if (statusChanges) {
        RefreshStatus();
    }
}
