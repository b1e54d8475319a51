/*
 * Keeps one replaceable function each for the clock, the file choosers, the save-file maker and
 * the document viewer, each held in a static that starts empty. Every public call uses the
 * installed function when there is one, and otherwise a fixed fallback: the system time, a
 * cancelled answer, a plain QSaveFile, or nothing done.
 */
#include "SystemAccess.h"

#include <QSaveFile>
#include <utility>

namespace {

// A function-local static is built on its first call, so setters and callers in any file reach the
// same object whatever order statics are initialised in.
ClockFunction& CurrentClock() {
    static ClockFunction clock;
    return clock;
}

FileChooser& CurrentChooser() {
    static FileChooser chooser;
    return chooser;
}

SaveFileMaker& CurrentSaveFileMaker() {
    static SaveFileMaker maker;
    return maker;
}

DocumentViewer& CurrentViewer() {
    static DocumentViewer viewer;
    return viewer;
}

}  // namespace

void SetClock(ClockFunction clock) {
    CurrentClock() = std::move(clock);
}

QDateTime Now() {
    return CurrentClock() ? CurrentClock()() : QDateTime::currentDateTime();
}

void SetFileChooser(FileChooser chooser) {
    CurrentChooser() = std::move(chooser);
}

QString ChooseFileToOpen(const QString& filter) {
    const auto& ask = CurrentChooser().openFile;
    return ask ? ask(filter) : QString();
}

QString ChooseFileToSave(const QString& filter, const QString& defaultSuffix) {
    const auto& ask = CurrentChooser().saveFile;
    return ask ? ask(filter, defaultSuffix) : QString();
}

void SetSaveFileMaker(SaveFileMaker maker) {
    CurrentSaveFileMaker() = std::move(maker);
}

std::unique_ptr<QSaveFile> MakeSaveFile(const QString& path) {
    const auto& make = CurrentSaveFileMaker();
    return make ? make(path) : std::make_unique<QSaveFile>(path);
}

void SetDocumentViewer(DocumentViewer viewer) {
    CurrentViewer() = std::move(viewer);
}

void OpenDocument(const QString& path) {
    if (CurrentViewer().open) {
        CurrentViewer().open(path);
    }
}

bool RaiseWindow(const QString& title) {
    const auto& raise = CurrentViewer().raise;
    // An empty raise answers false without being called.
    return raise && raise(title);
}
