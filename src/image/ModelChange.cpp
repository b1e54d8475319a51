/*
 * Lists the registered models and a chosen model's bands for selection, and switches the program
 * to another model and band. ChangeModel asks before discarding modified data and offers a save,
 * and only after both does it replace the model, band and codeplug.
 */
#include "ModelChange.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "image/FileCommands.h"

Choice ModelChoice() {
    Choice choice;
    App().MacList.ListNames(choice.items);
    choice.selected = PositionOrFirst(choice.items, App().all.ModelName);
    return choice;
}

Choice BandChoice(const QString& modelName) {
    Choice choice;
    if (const TMacType* model = App().MacList.FindByName(modelName)) {
        choice.items = model->Bands();
        choice.selected = PositionOrFirst(choice.items, model->DefaultBand());
    }
    return choice;
}

int PositionOrFirst(const QStringList& items, const QString& text) {
    // indexOf gives -1 for a missing text, which max turns into 0; an empty list also yields 0.
    return std::max(0, int(items.indexOf(text)));
}

bool ChangeModel(const QString& modelName, const QString& bandText) {
    const TMacType* model = App().MacList.FindByName(modelName);
    if (!model) {
        return false;
    }
    const TLanguage& texts = App().language;
    if (App().all.Modified &&
        ShowMessageBox(texts.Confirmation, texts.ClearData, kYesNo) != kAnswerYes) {
        return false;
    }
    if (!SaveFirstIfWanted()) {
        return false;
    }
    SetCurrentModel(*model);
    SetBandText(bandText);
    StartEmptyCodeplug();
    return true;
}
