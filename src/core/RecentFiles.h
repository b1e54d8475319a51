#pragma once

#include <QString>
#include <QStringList>

// The data files opened or saved last, newest first, kept in the user's configuration
// (recent.ini in the program's folder of the user's config location) across runs.

constexpr int kRecentFileCount = 6;

QStringList RecentFiles();
// Puts the file first; it leaves its older place, and the oldest beyond the count drops off.
void RememberRecentFile(const QString& path);
// Takes a file off the list, as when it could not be opened any more.
void ForgetRecentFile(const QString& path);
