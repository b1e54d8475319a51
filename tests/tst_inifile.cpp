/*
 * Tests the INI reader and writer against files on disk. Each test writes raw bytes into one file
 * in a temporary folder, then reads or writes through IniFile and compares the file's bytes or the
 * returned text. The checks cover case-insensitive lookup, and edits that change only the one
 * affected line. They also cover keeping GBK, UTF-8 and byte-order marks, failure reporting,
 * leaving non-regular files untouched, and lookup speed on a large file. The init slot deletes the
 * file before every test, so no test sees another's leftovers.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "Fixtures.h"

#include "core/IniFile.h"

namespace {

// Builds the GBK bytes of a text, so tests can lay down the exact bytes a GBK file would hold and
// compare against them.
QByteArray Gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}

}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Each test works on the same file name in the one temporary folder, which lives as long as
    // the test object.
    QString Path() const { return dir_.filePath(QStringLiteral("Test.Ini")); }

  private slots:
    // Qt runs this before every test function, so each test starts with no file unless it writes
    // one.
    void init() { QFile::remove(Path()); }

    void readsWithoutRegardToCase() {
        // The comment line, the CRLF endings and the spaces around "=" and after "COM3" must all
        // be skipped, and the same key appears in two sections.
        WriteBytes(Path(), "; comment\r\n[SysInfo]\r\nCom = COM3 \r\n[Other]\r\nCom=COM9\r\n");
        const IniFile file(Path());
        // Section and key are given in other cases than the file's, and the value comes back
        // without its trailing space.
        QCOMPARE(file.ReadString("sysinfo", "COM", "x"), QStringLiteral("COM3"));
        QCOMPARE(file.ReadString("OTHER", "com", "x"), QStringLiteral("COM9"));
        // A missing key and a missing section both fall back to the default, as does a file that
        // does not exist at all.
        QCOMPARE(file.ReadString("SysInfo", "Missing", "dflt"), QStringLiteral("dflt"));
        QCOMPARE(file.ReadString("Missing", "Com", "dflt"), QStringLiteral("dflt"));
        QCOMPARE(IniFile(dir_.filePath("absent.ini")).ReadString("a", "b", "c"),
                 QStringLiteral("c"));
    }

    void emptyValueIsNotTheDefault() {
        // The key exists with nothing after "=", so the empty text must win over the default "x".
        WriteBytes(Path(), "[Language]\nReadOk=\n");
        QCOMPARE(IniFile(Path()).ReadString("Language", "ReadOk", "x"), QString());
    }

    void writesChangeOnlyTheirLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        const QByteArray file =
            "; keep me\r\n[SysInfo]\r\nCOM = com3\r\nLanguage=Chinese|English\r\n"
            "\r\n[Other]\r\nx=1\r\n";
        // Only the text after "=" is replaced: "COM " with its space and the CRLF ending stay,
        // giving "COM =NEW".
        QTest::newRow("existing key keeps its spelling and line end")
            << file << "sysinfo"
            << "com"
            << QByteArray(
                   "; keep me\r\n[SysInfo]\r\nCOM =NEW\r\nLanguage=Chinese|English\r\n"
                   "\r\n[Other]\r\nx=1\r\n");
        // The new key goes after the section's last key line, ahead of the blank line that
        // separates it from [Other], and takes the file's CRLF ending.
        QTest::newRow("new key joins its section")
            << file << "SysInfo"
            << "PicID"
            << QByteArray(
                   "; keep me\r\n[SysInfo]\r\nCOM = com3\r\nLanguage=Chinese|English\r\n"
                   "PicID=NEW\r\n\r\n[Other]\r\nx=1\r\n");
        // An absent section is appended after the last line, as a header line and then the key
        // line, both ending in CRLF.
        QTest::newRow("new section at the end")
            << file << "Fresh"
            << "k"
            << QByteArray(
                   "; keep me\r\n[SysInfo]\r\nCOM = com3\r\nLanguage=Chinese|English\r\n"
                   "\r\n[Other]\r\nx=1\r\n[Fresh]\r\nk=NEW\r\n");
        // The unterminated "x=1" first gets a line end, then the new line follows; the file's "\n"
        // style is kept.
        QTest::newRow("last line without line end") << QByteArray("[A]\nx=1") << "A"
                                                    << "y" << QByteArray("[A]\nx=1\ny=NEW\n");
        // An empty "before" means no file is written, so WriteString must create the file with the
        // section and key.
        QTest::newRow("missing file is created") << QByteArray() << "SysInfo"
                                                 << "Com" << QByteArray("[SysInfo]\nCom=NEW\n");
    }
    void writesChangeOnlyTheirLine() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        // init has already removed the file, so skipping the write leaves the path absent for the
        // "missing file is created" row.
        if (!before.isEmpty()) {
            WriteBytes(Path(), before);
        }
        IniFile file(Path());
        QVERIFY(file.WriteString(section, key, QStringLiteral("NEW")));
        QCOMPARE(ReadBytes(Path()), after);
        // A fresh IniFile rereads the file from disk, so this checks the written bytes as well as
        // the returned flag.
        QCOMPARE(IniFile(Path()).ReadString(section, key, "x"), QStringLiteral("NEW"));
    }

    void gbkFileStaysGbk() {
        const QByteArray before =
            Gbk(QStringLiteral("[SysInfo]\r\nChinese=中文|英文\r\nCom=COM1\r\n"));
        WriteBytes(Path(), before);
        IniFile file(Path());
        QCOMPARE(file.ReadString("SysInfo", "Chinese", ""), QStringLiteral("中文|英文"));
        QVERIFY(file.WriteString("SysInfo", "English", QStringLiteral("汉语|英语")));
        // The file must be the old bytes unchanged plus one GBK-encoded line with CRLF; any
        // re-encoding of the old lines would fail this.
        QCOMPARE(ReadBytes(Path()), before + Gbk(QStringLiteral("English=汉语|英语\r\n")));
    }

    // Found by fuzzing: the settings written at exit turned a byte that is no GBK into '?'.
    void valueWrittenAsReadKeepsItsBytes() {
        // The Com value holds bytes that are then read into a QString and written back unchanged.
        const QByteArray before = "[SysInfo]\r\nCom=t4y\xFA\x31\xFA\r\nPicID=0\r\n";
        WriteBytes(Path(), before);
        IniFile file(Path());
        const QString com = file.ReadString("SysInfo", "Com", "");
        QVERIFY(file.WriteString("SysInfo", "Com", com));
        // Writing back the value just read must leave the file identical, byte for byte.
        QCOMPARE(ReadBytes(Path()), before);
        QCOMPARE(IniFile(Path()).ReadString("SysInfo", "Com", ""), com);
    }

    // Found by fuzzing: a GBK lead byte at the end of a line took the '[' of the next one.
    void gbkLineEndingInALeadByteKeepsTheNextLine() {
        // Only the lookup in section [B] is checked; it succeeds only if the "[B]" line is still
        // seen as a section header.
        WriteBytes(Path(), "[A]\r\nx=\xB4\r\n[B]\r\ny=1\r\n");
        QCOMPARE(IniFile(Path()).ReadString("B", "y", "x"), QStringLiteral("1"));
    }

    void utf8FileStaysUtf8WithItsMark_data() {
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("without mark") << QByteArray();
        // These are the three bytes of the UTF-8 byte-order mark; the row without it checks that
        // UTF-8 is also recognised from the content alone.
        QTest::newRow("with mark") << QByteArray("\xEF\xBB\xBF");
    }
    void utf8FileStaysUtf8WithItsMark() {
        QFETCH(QByteArray, mark);
        // The same text serves both rows, with or without the mark in front.
        WriteBytes(Path(), mark + QStringLiteral("[Language]\nReadOk=读取完成！\n").toUtf8());
        IniFile file(Path());
        QCOMPARE(file.ReadString("language", "readok", ""), QStringLiteral("读取完成！"));
        QVERIFY(file.WriteString("Language", "WriteOk", QStringLiteral("写入完成！")));
        // The mark must stay at the front and the new line must be written in UTF-8, not in GBK.
        QCOMPARE(
            ReadBytes(Path()),
            mark + QStringLiteral("[Language]\nReadOk=读取完成！\nWriteOk=写入完成！\n").toUtf8());
    }

    void firstOfDuplicateSectionsAndKeys() {
        // [A] and [a] are the same section when case is ignored, and [A] holds "k" twice.
        WriteBytes(Path(), "[A]\nk=1\nk=2\n[a]\nk=3\n");
        IniFile file(Path());
        // Reading returns the first "k" of the first matching section, "1", not "2" or "3".
        QCOMPARE(file.ReadString("A", "K", ""), QStringLiteral("1"));
        file.WriteString("a", "k", "9");
        // The write goes to the same first match: only "k=1" becomes "k=9", and the later "k=2"
        // and "[a]" lines are untouched.
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\nk=9\nk=2\n[a]\nk=3\n"));
    }

    void failedWriteIsReported() {
        // The folders in the path do not exist, so the save cannot succeed.
        IniFile file(dir_.filePath(QStringLiteral("no/such/folder/SysInfo.Ini")));
        QString error;
        // The optional fourth argument receives the reason for the failure, and the return value
        // reports it.
        QVERIFY(!file.WriteString("SysInfo", "Com", "COM1", &error));
        QVERIFY(!error.isEmpty());
    }

    void fullDiskKeepsEveryByte() {
        const QByteArray before = "[SysInfo]\nCom=COM3\nDefaultLanguage=1\nPicID=0\n";
        WriteBytes(Path(), before);
        // The folder listing is taken before the write, so that a failed save can be shown to
        // leave no extra file behind.
        const QStringList files = FolderEntries(dir_.path());
        IniFile file(Path());
        QString error;
        {
            // The failure lasts only for this scope, so the later reads of the file are not
            // affected by it.
            const SaveFailure diskFull(10);
            QVERIFY(!file.WriteString("SysInfo", "Com", "COM1", &error));
        }
        // The error text is the one the failure carries, passed on unchanged.
        QCOMPARE(error, QStringLiteral("No space left on device"));
        QCOMPARE(ReadBytes(Path()), before);
        // The same folder listing as before means nothing was left beside the file by the failed
        // save.
        QCOMPARE(FolderEntries(dir_.path()), files);
    }

    // Only a regular file of a sensible size is opened: a pipe would wait for a writer for ever
    // and a device never ends. Such a thing reads as empty, at once, and is not written over.
    void otherKindsOfFileAreLeftAlone_data() {
        // One row per kind of path that is not a plain file of acceptable size.
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"pipe", "folder", "device", "huge"}) {
            QTest::newRow(kind) << kind;
        }
    }
    void otherKindsOfFileAreLeftAlone() {
        QFETCH(QString, kind);
        const QString path = dir_.filePath(kind);
        // The fixture creates a path of the given kind inside the temporary folder.
        PutOddFile(kind, path);
        const QFileInfo before(path);
        // Only the huge file's bytes are kept, since its content is compared after the write; the
        // other kinds have no bytes to keep.
        const QByteArray bytes = kind == "huge" ? ReadBytes(path) : QByteArray();
        QElapsedTimer timer;
        timer.start();
        std::optional<IniFile> file;
        {
            // The releaser's scope covers only the construction, and the timer also measures the
            // construction alone, which must return within a second.
            const PipeReleaser releaser(path, std::chrono::seconds(2));
            file.emplace(path);
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        // Nothing is read from such a path, so every lookup gives the default.
        QCOMPARE(file->ReadString("SysInfo", "DefaultLanguage", "x"), QStringLiteral("x"));
        QString error;
        QVERIFY(!file->WriteString("SysInfo", "Com", "COM1", &error));
        // The error must name the path, so the user can see which file was refused.
        QVERIFY2(error.contains(path), qPrintable(error));
        const QFileInfo after(path);
        // The path must keep its kind: a folder, a link or a file is not replaced by a newly
        // written file.
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        if (kind == "huge") {
            QCOMPARE(ReadBytes(path), bytes);
        }
    }

    // Lookups do not walk the file: a window asks for every control's text.
    void manyLookupsInALargeFileAreQuick() {
        QByteArray text = "[fMainFrm]\n";
        int keys = 0;
        // Lines are added until the text is within 100 bytes of the size limit; keys ends as the
        // number of lines written.
        for (; text.size() < IniFile::kMaxBytes - 100; ++keys) {
            text += "Control" + QByteArray::number(keys) + ".Caption=Text " +
                    QByteArray::number(keys) + "\n";
        }
        WriteBytes(Path(), text);
        const IniFile file(Path());
        QElapsedTimer timer;
        timer.start();
        // The step keys / 2000 samples about 2000 keys spread from the first to the last line, so
        // keys near the end are looked up as often as keys near the start.
        for (int key = 0; key < keys; key += keys / 2000) {
            // Section and key are asked for in lower case, so the case-insensitive match is part
            // of what is timed.
            QCOMPARE(file.ReadString("fmainfrm", QString("control%1.caption").arg(key), ""),
                     QString("Text %1").arg(key));
        }
        // The second-long limit covers all the sampled lookups together.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the test class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
