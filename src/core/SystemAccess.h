#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

// The clock, the file choosers, the files saves go through and the document viewer, replaceable so
// that tests decide what they answer.

using ClockFunction = std::function<QDateTime()>;
// Installs a clock; an empty function restores the system clock.
void SetClock(ClockFunction clock);
QDateTime Now();

// Asks for a file; an empty answer means the person cancelled.
struct FileChooser {
    std::function<QString(const QString& filter)> openFile;
    std::function<QString(const QString& filter, const QString& defaultSuffix)> saveFile;
};
// Installs the choosers; without them every question is cancelled.
void SetFileChooser(FileChooser chooser);
QString ChooseFileToOpen(const QString& filter);
QString ChooseFileToSave(const QString& filter, const QString& defaultSuffix);

// Makes the file a save writes through; tests put in one that fails.
using SaveFileMaker = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;
// Installs a maker; an empty function restores plain QSaveFile.
void SetSaveFileMaker(SaveFileMaker maker);
std::unique_ptr<QSaveFile> MakeSaveFile(const QString& path);

// Shows documents in the desktop's viewer for them.
struct DocumentViewer {
    std::function<void(const QString& path)> open;
    // Brings a window with the given title into view; false when there is none.
    std::function<bool(const QString& title)> raise;
};
// Installs a viewer; without one nothing opens and no window is found.
void SetDocumentViewer(DocumentViewer viewer);
void OpenDocument(const QString& path);
bool RaiseWindow(const QString& title);
