/*
 * Tests start-up: reading and writing SysInfo.Ini, falling back to built-in defaults, listing
 * languages and loading the message catalogue. Each test builds its own AppFixture, writes files
 * into its Dir() folder, then calls ReadSysInfo, StartUp or LoadMessages and checks the App()
 * globals. Where StartUp is used, ResetApp comes first so earlier values do not carry over.
 * WriteSysInfo then writes the settings back, and IniFile reads them to check what was stored.
 */
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/SysInfo.h"

// Start-up, SysInfo.Ini and the message catalogue.
class TestStartUp : public QObject {
    Q_OBJECT

  private slots:
    void defaultsWithoutSettingsFile() {
        // Without a settings file, the defaults below hold.
        AppFixture app;
        const TALL& all = App().all;
        QCOMPARE(all.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(all.LanguageIndex, 0);
        QCOMPARE(all.ComPort, QStringLiteral("Com1"));
        QCOMPARE(all.HelpPrefix, QStringLiteral("KQ"));
        QCOMPARE(all.AppTitle, QStringLiteral("XKM-7463"));
        QCOMPARE(all.ModelName, QStringLiteral("XKM-U800"));
        QCOMPARE(all.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(App().language.ReadOk, QStringLiteral("读取完成！"));
        // WriteSysInfo stores the defaults, with the language and picture numbers written as "0".
        QVERIFY(WriteSysInfo());
        const IniFile written(SysInfoPath());
        QCOMPARE(written.ReadString("SysInfo", "Com", ""), QStringLiteral("Com1"));
        QCOMPARE(written.ReadString("SysInfo", "DefaultLanguage", ""), QStringLiteral("0"));
        QCOMPARE(written.ReadString("SysInfo", "PicID", ""), QStringLiteral("0"));
    }

    void settingsRoundTrip_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QString>("writtenLanguage");
        QTest::addColumn<QString>("writtenPicture");
        QTest::newRow("English") << "DefaultLanguage=1\nPicID=7"
                                 << "English"
                                 << "1"
                                 << "7";
        // An index past the language list leaves the name empty but is written back unchanged.
        QTest::newRow("index past the list") << "DefaultLanguage=5"
                                             << ""
                                             << "5"
                                             << "0";
        // Values that are not numbers fall back to 0, which also selects the first language.
        QTest::newRow("not numbers") << "DefaultLanguage=x\nPicID=x"
                                     << "Chinese"
                                     << "0"
                                     << "0";
        // The empty entry between the bars still counts, so index 1 names it and the name is
        // empty.
        QTest::newRow("empty name between bars") << "Language=Chinese||English\nDefaultLanguage=1"
                                                 << ""
                                                 << "1"
                                                 << "0";
        QTest::newRow("negative index") << "DefaultLanguage=-1"
                                        << ""
                                        << "-1"
                                        << "0";
        QTest::newRow("largest index") << "DefaultLanguage=2147483647"
                                       << ""
                                       << "2147483647"
                                       << "0";
        QTest::newRow("a billion") << "DefaultLanguage=1000000000"
                                   << ""
                                   << "1000000000"
                                   << "0";
        // A value beyond the 32-bit signed range is treated like an unreadable number: index 0 and
        // the first language.
        QTest::newRow("index beyond 32 bits") << "DefaultLanguage=2147483648"
                                              << "Chinese"
                                              << "0"
                                              << "0";
        // PicID keeps any 32-bit signed value, from the smallest to the largest.
        QTest::newRow("largest picture") << "PicID=2147483647"
                                         << "Chinese"
                                         << "0"
                                         << "2147483647";
        QTest::newRow("smallest picture") << "PicID=-2147483648"
                                          << "Chinese"
                                          << "0"
                                          << "-2147483648";
    }
    void settingsRoundTrip() {
        QFETCH(QString, settings);
        QFETCH(QString, languageName);
        QFETCH(QString, writtenLanguage);
        QFETCH(QString, writtenPicture);
        AppFixture app;
        // The extra [Keep] section checks that writing keeps sections it does not manage.
        WriteBytes(app.Dir() + "SysInfo.Ini",
                   QString("[SysInfo]\n" + settings + "\n[Keep]\nx=1\n").toUtf8());
        QElapsedTimer timer;
        timer.start();
        ReadSysInfo();
        // ReadSysInfo is held to under one second, so an index such as 1000000000 must not cost
        // time in proportion to its value.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(App().all.LanguageName, languageName);
        QVERIFY(WriteSysInfo());
        const IniFile written(SysInfoPath());
        QCOMPARE(written.ReadString("SysInfo", "DefaultLanguage", ""), writtenLanguage);
        QCOMPARE(written.ReadString("SysInfo", "PicID", ""), writtenPicture);
        QCOMPARE(written.ReadString("Keep", "x", ""), QStringLiteral("1"));
    }

    void fullDiskKeepsTheSettingsFile() {
        AppFixture app;
        const QByteArray before = "[SysInfo]\nCom=COM3\nDefaultLanguage=1\nPicID=0\n";
        WriteBytes(app.Dir() + "SysInfo.Ini", before);
        App().all.ComPort = QStringLiteral("COM9");
        QString error;
        {
            // While diskFull is alive, WriteSysInfo is expected to fail. The scope ends it before
            // the file is read back below.
            const SaveFailure diskFull(10);
            QVERIFY(!WriteSysInfo(&error));
        }
        QCOMPARE(error, QStringLiteral("No space left on device"));
        // The failed write leaves the earlier file byte for byte, COM3 included, rather than
        // storing COM9.
        QCOMPARE(ReadBytes(app.Dir() + "SysInfo.Ini"), before);
    }

    // Whatever lies where a settings or language file is looked for, the start is quick and
    // uses the defaults; the thing itself is left as it is.
    void startsWhateverLiesAtTheFilePaths_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        // Every kind of odd file is tried at both the settings path and the language path.
        for (const char* file : {"SysInfo.Ini", "English.Ini"}) {
            for (const char* kind : {"pipe", "folder", "device", "huge"}) {
                QTest::addRow("%s as %s", kind, file) << kind << file;
            }
        }
    }
    void startsWhateverLiesAtTheFilePaths() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        AppFixture app;
        if (file == "English.Ini") {
            // The settings name language 1, so the English language file is actually looked for.
            WriteBytes(app.Dir() + "SysInfo.Ini", "[SysInfo]\nDefaultLanguage=1\n");
        }
        PutOddFile(kind, app.Dir() + file);
        // ResetApp runs after the odd file is placed, so StartUp starts from a clean state.
        ResetApp();
        QElapsedTimer timer;
        timer.start();
        {
            // The releaser is scoped to StartUp only. The elapsed check below requires under one
            // second, shorter than the releaser's two seconds, so StartUp must return within a
            // second without relying on it.
            const PipeReleaser releaser(app.Dir() + file, std::chrono::seconds(2));
            StartUp(app.Dir());
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(App().all.LanguageIndex, file == "English.Ini" ? 1 : 0);
        QCOMPARE(App().all.ComPort, QStringLiteral("Com1"));
        QCOMPARE(App().language.ReadOk, QStringLiteral("读取完成！"));
        QString error;
        // Writing succeeds only when the odd file is at the language path. At the settings path it
        // fails and the odd file stays as it was.
        QCOMPARE(WriteSysInfo(&error), file == "English.Ini");
        QVERIFY(QFileInfo(app.Dir() + file).isSymLink() == (kind == "device"));
        QVERIFY(QFileInfo(app.Dir() + file).isDir() == (kind == "folder"));
    }

    // Where the program's folder cannot be written, both programs keep their settings in
    // one file of the user's; only writing creates it.
    void sharedSettingsOutsideTheProgramFolder() {
        // Test mode points QStandardPaths at test locations, and the user folder is removed first
        // so only this test's writes can create it.
        QStandardPaths::setTestModeEnabled(true);
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/xkm-cps";
        QDir(userFolder).removeRecursively();
        AppFixture app;
        const QString programFolder = app.Dir() + "not-yet/";  // absent, so not writable
        ResetApp();
        // StartUp on a folder that does not exist must create neither folder.
        StartUp(programFolder);
        QVERIFY(!QFileInfo::exists(userFolder));
        QVERIFY(!QFileInfo::exists(programFolder));

        App().all.LanguageIndex = 1;
        QVERIFY(WriteSysInfo());
        // With the program folder unwritable, WriteSysInfo stores the file in the user folder.
        QCOMPARE(SysInfoPath(), userFolder + "/SysInfo.Ini");
        const QString testName = QCoreApplication::applicationName();
        // Both program names must start in English from the same user file.
        for (const char* program : {"xkm-cli", "xkm-cps"}) {
            QCoreApplication::setApplicationName(program);
            ResetApp();
            StartUp(programFolder);
            QCOMPARE(App().all.LanguageName, QStringLiteral("English"));
        }
        // The application name, user folder and test mode are restored for the tests that follow.
        QCoreApplication::setApplicationName(testName);
        QDir(userFolder).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }

    void messagesFromLanguageFile() {
        AppFixture app;
        WriteBytes(app.Dir() + "English.Ini",
                   QString("[Language]\nReadOk=Read complete!\nCaution=\n").toUtf8());
        LoadMessages(QStringLiteral("English"));
        QCOMPARE(App().language.ReadOk, QStringLiteral("Read complete!"));
        // A key that is present but empty blanks its text, while a missing key (WriteOk) keeps the
        // built-in one.
        QCOMPARE(App().language.Caution, QString());  // present but empty blanks the text
        QCOMPARE(App().language.WriteOk, QStringLiteral("写入完成！"));
        // Back to a language without a file: built-in texts, not the previous language's.
        LoadMessages(QStringLiteral("Chinese"));
        QCOMPARE(App().language.ReadOk, QStringLiteral("读取完成！"));
        LoadMessages(QString());
        QCOMPARE(App().language.ReadOk, QStringLiteral("读取完成！"));
    }

    void chineseFileReplacesBuiltInTexts() {
        AppFixture app;
        // A Chinese.Ini in the folder overrides the built-in text of each key it holds.
        WriteBytes(app.Dir() + "Chinese.Ini", QString("[Language]\nWriteOk=写好了\n").toUtf8());
        ResetApp();
        StartUp(app.Dir());
        QCOMPARE(App().language.WriteOk, QStringLiteral("写好了"));
    }

    void listLanguages() {
        AppFixture app;
        QStringList display, names;
        // Without a settings file, the list holds two languages.
        ListLanguages(display, names);
        QCOMPARE(names, QStringList({"Chinese", "English"}));
        QCOMPARE(display, QStringList({"中文", "英文"}));

        // The trailing bar adds no entry, and the display names are read from the Chinese key.
        WriteBytes(app.Dir() + "SysInfo.Ini",
                   QString("[SysInfo]\nLanguage=Chinese|English|German|\nChinese=中文|英文|德文\n")
                       .toUtf8());
        display.clear();
        names.clear();
        ListLanguages(display, names);
        QCOMPARE(names, QStringList({"Chinese", "English", "German"}));
        QCOMPARE(display, QStringList({"中文", "英文", "德文"}));
        // SplitLanguageList keeps an empty entry between two bars.
        QCOMPARE(SplitLanguageList(QStringLiteral("a||b")), QStringList({"a", "", "b"}));
    }
};

// QTEST_GUILESS_MAIN creates only a core application object, which is enough for these tests and
// for setApplicationName.
QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
