// The INI layer with any bytes as the settings file and as the language file: the start
// reads them with defaults for what it cannot use; the settings written then read back the
// same; a key written into the file reads back as written, and the other keys keep theirs.

#include <QFile>

#include "FuzzSupport.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/Language.h"
#include "core/SysInfo.h"

namespace {

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fuzz file cannot be made");
    file.write(bytes);
}

// A value an INI line can hold as it is: printable ASCII without blanks at either end.
QString ValueFrom(const QByteArray& bytes) {
    QString value;
    for (char byte : bytes.left(64)) {
        if (byte > ' ' && byte < 0x7F) {
            value += QLatin1Char(byte);
        }
    }
    return value;
}

void SettingsReadBackAsWritten() {
    ReadSysInfo();
    LoadMessages(App().all.LanguageName);
    const TALL before = App().all;
    Require(WriteSysInfo(), "the settings file cannot be written");
    ReadSysInfo();
    const TALL& after = App().all;
    Require(after.ComPort == before.ComPort && after.LanguageIndex == before.LanguageIndex &&
                after.PictureId == before.PictureId,
            "the settings written do not read back");
}

void KeyReadsBackAsWritten(const QString& path, const QByteArray& input) {
    const QString value = ValueFrom(input);
    const QString other = IniFile(path).ReadString("SysInfo", "Com", "none");
    IniFile file(path);
    if (!file.WriteString("Fuzz", "Key", value)) {
        return;  // a file that is not read is not written over
    }
    const IniFile again(path);
    Require(again.ReadString("Fuzz", "Key", "none") == value, "a written key does not read back");
    Require(again.ReadString("SysInfo", "Com", "none") == other, "a write changed another key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = StartFuzzedApp();
    const QByteArray input = BytesOf(data, size);
    for (const char* name : {"SysInfo.Ini", "Chinese.Ini", "English.Ini", "Other.Ini"}) {
        Put(folder + QLatin1String(name), input);
    }
    SettingsReadBackAsWritten();
    KeyReadsBackAsWritten(folder + QStringLiteral("Other.Ini"), input);
    return 0;
}
