/*
 * Keeps a short newest-first list of absolute file paths in an INI file under the user's generic
 * config location, reading it fresh from disk on every call. Each change reads the list, edits it
 * and writes it back cut to kRecentFileCount entries.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kKey = QStringLiteral("RecentFiles/Files");

QSettings Store() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings(folder + QStringLiteral("/xkm-cps/recent.ini"), QSettings::IniFormat);
}

void Keep(const QStringList& files) {
    QSettings store = Store();
    store.setValue(kKey, files.mid(0, kRecentFileCount));
}

}  // namespace

QStringList RecentFiles() {
    return Store().value(kKey).toStringList().mid(0, kRecentFileCount);
}

void RememberRecentFile(const QString& path) {
    // Absolute paths make a file given by a relative or an absolute path one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    Keep(files);
}

void ForgetRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    Keep(files);
}
