/*
 * Runs New, Open, Save and Save As over the .dat file. The shared state lives in App():
 * CurrentFile, the Modified flag and the channel table. New and Open first pass through
 * SaveFirstIfWanted. Loading sets CurrentFile before ReadDataFile, because that function reads
 * from it. Saving asks for a path when there is none and then calls WriteDataFile. A successful
 * load or reset emits CodeplugReplaced; a successful write emits CodeplugSaved.
 */
#include "FileCommands.h"

#include <QFile>

#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/SaveFile.h"
#include "core/SystemAccess.h"
#include "image/Codeplug.h"
#include "image/DataFileCodec.h"

namespace {

void Tell(const QString& text) {
    // Shown as a notice, titled with the catalogue's Confirmation text.
    ShowMessageBox(App().language.Confirmation, text, kNotice);
}

// A file that cannot be opened leaves the codeplug on screen with the name it had.
bool LoadCodeplugFile(const QString& path) {
    const QString previous = App().CurrentFile;
    // ReadDataFile reads from CurrentFile and clears it on failure, so the earlier name is put
    // back afterwards.
    SetCurrentFile(path);
    if (!ReadDataFile()) {
        SetCurrentFile(previous);
        return false;
    }
    return true;
}

}  // namespace

bool SaveFirstIfWanted() {
    // With nothing unsaved, the flow goes on without asking.
    if (!App().all.Modified) {
        return true;
    }
    const int answer =
        ShowMessageBox(App().language.Confirmation, App().language.SaveProgram, kYesNo);
    // A save dialog closed without a name stops the command as a failed save does: the
    // person asked for the data to be kept.
    return answer != kAnswerYes || SaveCodeplug() == SaveResult::Saved;
}

QString DataFileFilter() {
    return QStringLiteral("数据文件(*.dat)|*.dat");
}

bool NewCodeplug() {
    if (!SaveFirstIfWanted()) {
        return false;
    }
    StartEmptyCodeplug();
    return true;
}

void StartEmptyCodeplug() {
    ResetSettings();
    App().ChannelTable.ResetTable();
    SetCurrentFile({});
    RefreshStatus();  // the model and band may have changed
    SetModified(false);
    emit App().status.CodeplugReplaced();
}

bool OpenCodeplug() {
    if (!SaveFirstIfWanted()) {
        return false;
    }
    const QString path = ChooseFileToOpen(DataFileFilter());
    // An empty path means the chooser was closed: false, and nothing changes.
    return !path.isEmpty() && LoadCodeplugFile(path);
}

bool OpenCodeplugFile(const QString& path) {
    return SaveFirstIfWanted() && LoadCodeplugFile(path);
}

SaveResult SaveCodeplug() {
    SaveResult result = SaveResult::Cancelled;
    // Without a file name the person is asked for one; closing the chooser leaves the result
    // Cancelled.
    if (App().CurrentFile.isEmpty()) {
        const QString path = ChooseFileToSave(DataFileFilter(), QStringLiteral("dat"));
        if (!path.isEmpty()) {
            // The name is set before writing because WriteDataFile writes to CurrentFile. It stays
            // set even if the write then fails.
            SetCurrentFile(path);
        }
    }
    if (!App().CurrentFile.isEmpty()) {
        result = WriteDataFile() ? SaveResult::Saved : SaveResult::Failed;
    }
    return result;
}

SaveResult SaveCodeplugAs() {
    // Clearing the name forces the chooser; if it is closed, the codeplug is left without a file
    // name.
    SetCurrentFile({});
    return SaveCodeplug();
}

bool WriteDataFile() {
    TApp& app = App();
    const QString& path = app.CurrentFile;
    QByteArray bytes;
    try {
        const Codeplug codeplug = CaptureCodeplug(app.ChannelTable);
        const ChannelMaps maps = BuildChannelMaps(codeplug);
        // The maps are stored in the settings before encoding, even if EncodeDataFile throws
        // afterwards.
        app.all.ChannelMap = maps.channelMap;
        app.all.ScanMap = maps.scanMap;
        bytes = EncodeDataFile(codeplug, app.FrqList, Now());
    } catch (const ConversionError& error) {
        Tell(QStringLiteral("%1 was not saved. %2.").arg(path, error.message()));
        return false;
    }
    const QString error = WriteFileAtomically(path, bytes);
    // On a write error, Modified stays set.
    if (!error.isEmpty()) {
        Tell(QStringLiteral("%1 could not be saved: %2. The file on disk is unchanged.")
                 .arg(path, error));
        return false;
    }
    SetModified(false);
    emit app.status.CodeplugSaved();
    return true;
}

bool ReadDataFile() {
    TApp& app = App();
    // A copy, because SetCurrentFile({}) below changes CurrentFile while the message still needs
    // the path.
    const QString path = app.CurrentFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetCurrentFile({});
        Tell(QStringLiteral("%1 could not be opened: %2.").arg(path, file.errorString()));
        return false;
    }
    const DecodedDataFile decoded = DecodeDataFile(file.readAll(), app.MacList, app.FrqList);
    if (!decoded.codeplug) {
        // The name is cleared here; LoadCodeplugFile puts the earlier one back.
        SetCurrentFile({});
        // The catalogue's notice for a file of no known model, then what was found.
        Tell(decoded.unknownModel
                 ? app.language.ModError + QStringLiteral("\n%1: %2.").arg(path, decoded.error)
                 : QStringLiteral("%1 is not a data file of this program: %2.")
                       .arg(path, decoded.error));
        return false;
    }
    // The table changes only after a full decode, so a failed read leaves the codeplug on screen
    // as it was.
    ApplyCodeplug(*decoded.codeplug, app.ChannelTable);
    RefreshStatus();  // the file's model and band
    SetModified(false);
    emit app.status.CodeplugReplaced();
    return true;
}
