/*
 * Opens help for the current language from a file named AppPath + HelpPrefix + "_" + LanguageName.
 * An existing help window is raised first.
 */
#include "Help.h"

#include <QFileInfo>

#include "core/Globals.h"
#include "core/SystemAccess.h"

QString HelpFilePath() {
    const TALL& all = App().all;
    const QString stem = all.AppPath + all.HelpPrefix + QLatin1Char('_') + all.LanguageName;
    // .chm is tried before .html. If neither file exists the result is empty and ShowHelp does
    // nothing.
    for (const char* extension : {".chm", ".html"}) {
        const QString path = stem + QLatin1String(extension);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

QString HelpWindowTitle() {
    return App().all.HelpPrefix + QStringLiteral("_Help");
}

void ShowHelp() {
    // An already open help window is raised instead of opening a second one.
    if (RaiseWindow(HelpWindowTitle())) {
        return;
    }
    const QString path = HelpFilePath();
    if (!path.isEmpty()) {
        OpenDocument(path);
    }
}
