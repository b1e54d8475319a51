#include "SysInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/Language.h"

namespace {

const QString kSection = QStringLiteral("SysInfo");

int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString BesideProgram() {
    return App().all.AppPath + QStringLiteral("SysInfo.Ini");
}

bool CanWriteBesideProgram() {
    const QFileInfo file(BesideProgram());
    return file.exists() ? file.isWritable() : QFileInfo(App().all.AppPath).isWritable();
}

// Named after the product, not after the program that asks, so that both programs share it.
QString UserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/xkm-cps");
}

QString UserFile() {
    return UserFolder() + QStringLiteral("/SysInfo.Ini");
}

}  // namespace

QString SysInfoPath() {
    // Until the user's own file exists, the settings shipped with the program count.
    return CanWriteBesideProgram() || !QFileInfo::exists(UserFile()) ? BesideProgram() : UserFile();
}

void ReadSysInfo() {
    const IniFile file(SysInfoPath());
    TALL& all = App().all;
    all.ComPort = file.ReadString(kSection, QStringLiteral("Com"), QStringLiteral("Com1"));
    all.LanguageIndex = NumberOr(
        file.ReadString(kSection, QStringLiteral("DefaultLanguage"), QStringLiteral("0")), 0);
    all.HelpPrefix = file.ReadString(kSection, QStringLiteral("Help"), QStringLiteral("KQ"));
    const qint64 picture =
        NumberOr(file.ReadString(kSection, QStringLiteral("PicID"), QStringLiteral("0")), 0);
    all.PictureId = picture + 1;
    all.ServiceMenu =
        NumberOr(file.ReadString(kSection, QStringLiteral("ServiceMenu"), QStringLiteral("0")),
                 0) != 0;  // wider than the key, so that its largest value fits too
    const QString languages =
        file.ReadString(kSection, QStringLiteral("Language"), QStringLiteral("Chinese|English"));
    all.LanguageName = PickLanguageName(languages, all.LanguageIndex);
}

bool WriteSysInfo(QString* error) {
    IniFile file(SysInfoPath());
    const TALL& all = App().all;
    file.SetString(kSection, QStringLiteral("Com"), all.ComPort);
    file.SetString(kSection, QStringLiteral("DefaultLanguage"), QString::number(all.LanguageIndex));
    file.SetString(kSection, QStringLiteral("PicID"), QString::number(all.PictureId - 1));
    if (CanWriteBesideProgram()) {
        return file.SaveAs(BesideProgram(), error);
    }
    // The first save there starts from the settings shipped with the program.
    QDir().mkpath(UserFolder());
    return file.SaveAs(UserFile(), error);
}
