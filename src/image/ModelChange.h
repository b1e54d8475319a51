#pragma once

#include <QString>
#include <QStringList>

// Choosing the model and band a codeplug is made for.

// A list to choose from and the entry selected in it.
struct Choice {
    QStringList items;
    int selected = 0;
};

// The registered models, the current one selected (the first when it is not registered).
Choice ModelChoice();
// The bands of a model, its default band selected (the first when it has none).
Choice BandChoice(const QString& modelName);
// Position of `text` in `items`, or 0: what a list selects when its text is not there.
int PositionOrFirst(const QStringList& items, const QString& text);

// Makes the named model and band current and starts an empty codeplug for them. Modified data
// raises two questions first: whether to clear it (No keeps everything as it is) and whether
// to save it, still under the old model. Returns false when nothing changed: the person kept
// the data or it could not be saved.
bool ChangeModel(const QString& modelName, const QString& bandText);
