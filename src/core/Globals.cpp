/*
 * Holds the one TApp of the run and the functions that change shared state. Setters notify
 * watchers through app.status, and only when a value actually changes. StartUp fills the band and
 * model lists, then settings, system info, messages and the default model. The channel tables come
 * last because their size depends on the model.
 */
#include "Globals.h"

#include "core/SysInfo.h"
#include "core/ValueFormat.h"

namespace {

std::unique_ptr<TApp>& Instance() {
    // Created on the first call to App().
    static std::unique_ptr<TApp> app = std::make_unique<TApp>();
    return app;
}

}  // namespace

TApp& App() {
    return *Instance();
}

void ResetApp() {
    // The old instance is destroyed, so any reference taken from App() before this call no longer
    // refers to a live object.
    Instance() = std::make_unique<TApp>();
}

void SetCurrentModel(const TMacType& model) {
    TALL& all = App().all;
    // Only the model's address is kept, so the model must stay alive while it is current. Band
    // fields stay as they were until SetBandText runs.
    all.CurrentModel = &model;
    all.ModelName = model.Name();
    all.ModelCode = model.Code();
    all.ModelMax = model.MaxFreq();
    all.ModelMin = model.MinFreq();
    all.ChannelCount = model.ChannelCount();
}

void SetBandText(const QString& bandText) {
    TALL& all = App().all;
    // The band text is parsed before any field is written, so text and edges always change
    // together.
    const BandEdges edges = ParseBandText(bandText);
    all.BandText = bandText;
    all.BandLow = edges.low;
    all.BandHigh = edges.high;
}

void StartUp(const QString& appPath) {
    TApp& app = App();
    app.all.AppPath = appPath;
    app.all.TuningEnabled = false;
    FillBandList(app.FrqList);
    BuildModelRegistry(app.MacList);
    app.all.AppTitle = QStringLiteral("XKM-7463");
    ResetSettings();
    ReadSysInfo();
    LoadMessages(app.all.LanguageName);
    app.all.GridRefreshing = false;
    SelectDefaultModel();
    // ResetTable sizes each table from ChannelCount, so it must run after SelectDefaultModel has
    // set it.
    app.ChannelTable.ResetTable();
    app.StagingTable.ResetTable();
}

void SelectDefaultModel() {
    const TMacType* first = App().MacList.ModelAt(0);
    SetCurrentModel(*first);
    SetBandText(first->DefaultBand());
}

void ResetSettings() {
    App().Fun.ResetDefaults();
    App().EnMsg.ResetDefaults();
}

void RefreshStatus() {
    emit App().status.StatusChanged();
}

void SetModified(bool modified) {
    TApp& app = App();
    // Watchers hear only of real changes; setting the same value twice emits once.
    if (app.all.Modified != modified) {
        app.all.Modified = modified;
        emit app.status.ModifiedChanged(modified);
    }
}

void SetCurrentFile(const QString& path) {
    TApp& app = App();
    // As with SetModified, an unchanged path emits nothing.
    if (app.CurrentFile != path) {
        app.CurrentFile = path;
        emit app.status.CurrentFileChanged(path);
    }
}
