#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "codeplug/ChannelTable.h"
#include "codeplug/Settings.h"
#include "core/AppState.h"
#include "core/Language.h"
#include "core/MacType.h"

// Tells the windows that watch the program's state (the main window's caption and status
// bar) that the model, band, port, file or language changed, and the codeplug's edit state.
class TStatusNotifier : public QObject {
    Q_OBJECT

  signals:
    void StatusChanged();
    void ModifiedChanged(bool modified);
    void CurrentFileChanged(const QString& path);
    // The codeplug went into its file, or a new one took its place (New, Open, a model).
    void CodeplugSaved();
    void CodeplugReplaced();
};

// The objects that exist once for the whole run, reached through App().
struct TApp {
    TMacList MacList;
    TALL all;
    TTestFre TestFre;
    TEnMsg EnMsg;
    TFun Fun;
    TFrqList FrqList;
    TLanguage language;

    TChannelTable ChannelTable;  // the channel window's grid gvData
    TChannelTable StagingTable;  // the hidden grid tvData a radio read fills
    QString CurrentFile;  // the data file the codeplug came from or went to; set via SetCurrentFile
    TStatusNotifier status;
};

TApp& App();

// Replaces every object by a fresh one, as before start-up; for tests.
void ResetApp();

// Start-up of the application core for a program in `appPath` (with trailing separator).
void StartUp(const QString& appPath);

// The first registered model with its default band.
void SelectDefaultModel();

// Function settings and message back to their defaults.
void ResetSettings();

// Tells the watchers of the program's state that it changed.
void RefreshStatus();

// The one way Modified and CurrentFile change, so that the watchers hear of it.
void SetModified(bool modified);
void SetCurrentFile(const QString& path);
