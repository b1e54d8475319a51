/*
 * Tests the program's data file: the byte layout of a save, round trips through save and open,
 * refusal of damaged or foreign files, and writes that fail as a whole. Every helper works on the
 * global App() state. init replaces that state with a fresh AppFixture for each test, so no test
 * sees another's codeplug, folder, answers or message boxes. SaveTo and OpenFrom set
 * App().CurrentFile before they call the writer or reader, because both take their path from it.
 * Snapshot encodes the in-memory codeplug as a save would, so two equal snapshots mean nothing was
 * changed. The window-level flows (open, new, save) are driven through injected file choosers and
 * queued answers to their questions.
 */
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>

#include "Fixtures.h"
#include "core/Globals.h"
#include "core/SaveFile.h"
#include "core/SystemAccess.h"
#include "image/DataFileCodec.h"
#include "image/FileCommands.h"

namespace {

// The table lives in the global state that init replaces, so each test starts with its own table.
TChannelTable& Table() {
    return App().ChannelTable;
}

// Records are 16 bytes long, and record n starts at byte 16 * n. A 992-byte file therefore holds
// 62 records, 0 to 61, and record 61 covers bytes 976 to 991. Past the end, mid gives a shorter or
// empty array, so a comparison against a full record fails rather than reading stray memory.
QByteArray RecordAt(const QByteArray& file, int number) {
    return file.mid(16 * number, 16);
}

// Everything of the codeplug in memory, as the save would write it.
QByteArray Snapshot() {
    // Only encodes and touches no file, so it can describe a codeplug whose save would be refused.
    // The date bytes come from Now(), so two snapshots are equal only when the clock gives the
    // same moment.
    return EncodeDataFile(CaptureCodeplug(Table()), App().FrqList, Now());
}

// The writer reads its target from App().CurrentFile, so the path has to be set first. If the
// write fails, CurrentFile still holds `path`.
bool SaveTo(const QString& path) {
    App().CurrentFile = path;
    return WriteDataFile();
}

// The reader also takes its path from CurrentFile. badFilesChangeNothing shows that a refused file
// leaves CurrentFile empty again.
bool OpenFrom(const QString& path) {
    App().CurrentFile = path;
    return ReadDataFile();
}

// While it lives, no file of this process grows past `bytes`: the kernel refuses the write as
// it does on a full disk (with EFBIG instead of ENOSPC).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Keeps both the soft and the hard limit so the destructor can restore them.
        getrlimit(RLIMIT_FSIZE, &earlier_);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor's
        // setrlimit can raise the soft limit again even without privilege.
        const rlimit tight{bytes, earlier_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        // std::signal returns the handler it replaces; that handler is kept so the destructor can
        // reinstall it.
        earlierSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // else the signal ends the process
    }
    ~FileSizeLimit() {
        // Putting back the limit and the handler lets later tests write files of any size, with
        // SIGXFSZ handled as it was before.
        setrlimit(RLIMIT_FSIZE, &earlier_);
        std::signal(SIGXFSZ, earlierSignal_);
    }

  private:
    // Filled by getrlimit in the constructor; zero-initialised only as a default.
    rlimit earlier_{};
    void (*earlierSignal_)(int) = nullptr;
};

// The header's date is the moment of saving; everything else must match.
QByteArray WithoutDate(QByteArray file) {
    // The argument is a copy, so zeroing bytes 8 to 13 in place leaves the caller's array
    // untouched. The replacement has the same length as what it replaces, so a 992-byte file stays
    // 992 bytes.
    return file.replace(8, 6, QByteArray(6, 0));
}

}  // namespace

class TestDataFile : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

    // The name is appended straight onto the fixture's folder.
    QString FilePath(const QString& name) const { return app_->Dir() + name; }

    // Channel 1 gets both frequencies, both tones and scan choice 0. Channel 3 gets only a receive
    // frequency, and channel 2 stays empty. saveLayout relies on this: the channel map
    // "1010000000000000" marks channels 1 and 3 of 16, and the scan map marks only channel 3.
    void FillChannelsOneAndThree() {
        Table().ResetTable();
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("460.0125"));
        Table().SetFrequencyCell(kColTx, RowOfChannel(1), QStringLiteral("465.0125"));
        Table().SetTone(kColDecode, RowOfChannel(1), QStringLiteral("67.0"));
        Table().SetTone(kColEncode, RowOfChannel(1), QStringLiteral("D023N"));
        Table().SetChoice(kColScanAdd, RowOfChannel(1), 0);
        Table().SetFrequencyCell(kColRx, RowOfChannel(3), QStringLiteral("462.55"));
    }

    // Makes the codeplug in memory one that a refused file must leave as it is.
    QByteArray KeepThisCodeplug() {
        // Puts marks into the message, the settings, the file name and the Modified flag, so that
        // a reader which overwrote any of them before refusing the file would be caught.
        App().EnMsg.LineA = "KEEP ME";
        App().Fun.VoxLevel = 2;
        App().CurrentFile = FilePath("earlier.dat");
        App().all.Modified = true;
        return Snapshot();
    }

    // `file` is the name the codeplug is left with: the reader clears it, the window's open
    // flow keeps the one it had.
    void CheckRefusedAndKept(const QByteArray& before, const QString& model, const QString& message,
                             const QString& file) {
        // Reads only the last box. In damagedFilesAreRefused the save question comes first and the
        // refusal last.
        const QString told = app_->Boxes().back().text;
        QVERIFY2(told.contains(message), qPrintable(told));
        // Compares the whole encoded codeplug, so channels, message and settings are all checked
        // against their state before the open.
        QCOMPARE(Snapshot(), before);
        QCOMPARE(App().all.ModelName, model);
        QVERIFY(App().all.Modified);
        QCOMPARE(App().CurrentFile, file);
    }

  private slots:
    void init() {
        app_ = std::make_unique<AppFixture>();
        // Runs after the new fixture is made, so every test starts with an empty channel table.
        Table().ResetTable();
    }
    void cleanup() { app_.reset(); }

    // A save is 62 records of 16 bytes. Record n holds channel n, so records 1 and 3 carry
    // channels 1 and 3, while record 2 and records 4 to 54 stay all 0xFF. Records 0, 55, 60 and 61
    // hold the header and settings and are checked byte for byte. Records 57 to 59 are not
    // checked.
    void saveLayout() {
        FillChannelsOneAndThree();
        QVERIFY(SaveTo(FilePath("a.dat")));
        // A successful save clears Modified.
        QVERIFY(!App().all.Modified);
        const QByteArray file = ReadBytes(FilePath("a.dat"));
        QCOMPARE(file.size(), 992);
        QCOMPARE(HexOf(RecordAt(file, 0)),
                 QStringLiteral("50 37 34 36 31 45 04 70 D9 07 05 07 0D 2D FF FF"));
        QCOMPARE(HexOf(RecordAt(file, 1)),
                 QStringLiteral("50 12 00 46 50 12 50 46 70 06 23 80 0B FF FF FF"));
        QCOMPARE(HexOf(RecordAt(file, 3)),
                 QStringLiteral("00 50 25 46 00 50 25 46 FF FF FF FF 1B FF FF FF"));
        const QByteArray empty(16, char(0xFF));
        QCOMPARE(RecordAt(file, 2), empty);
        for (int record = 4; record <= 54; ++record) {
            QCOMPARE(RecordAt(file, record), empty);
        }
        QCOMPARE(HexOf(RecordAt(file, 55)),
                 QStringLiteral("01 01 01 00 04 00 01 01 00 01 FF FF FF FF FF FF"));
        QCOMPARE(RecordAt(file, 56), empty);
        QCOMPARE(HexOf(RecordAt(file, 60)),
                 QStringLiteral("03 05 01 06 FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(HexOf(RecordAt(file, 61)),
                 QStringLiteral("00 00 F4 31 36 34 37 50 FF FF FF FF FF FF FF FF"));
        QCOMPARE(App().all.ChannelMap, QStringLiteral("1010000000000000"));
        QCOMPARE(App().all.ScanMap, QStringLiteral("0010000000000000"));
    }

    // Saves a full 32-byte line A, a 20-byte line B and squelch 9. It then clears the table and
    // settings and switches to another model and band, so the open has to bring back the model,
    // the band and every field on its own.
    void openRestoresTheCodeplug() {
        FillChannelsOneAndThree();
        App().EnMsg.LineA = QByteArray(32, 'A');
        App().EnMsg.LineB = "ABCDEFGHIJKLMNOPQRST";
        App().Fun.Squelch = 9;
        QVERIFY(SaveTo(FilePath("a.dat")));
        const QByteArray saved = Snapshot();

        Table().ResetTable();
        ResetSettings();
        SetCurrentModel(*App().MacList.FindByName("XKM-V800"));
        SetBandText("136 - 174MHz");
        // Modified is set so the test can see the open clear it.
        App().all.Modified = true;
        QVERIFY(OpenFrom(FilePath("a.dat")));
        QCOMPARE(Snapshot(), saved);
        QCOMPARE(App().all.ModelName, QStringLiteral("XKM-U800"));
        QCOMPARE(App().all.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(App().all.BandHigh, 470.0);
        QVERIFY(!App().all.Modified);
        // A clean open shows no message box.
        QVERIFY(app_->Boxes().isEmpty());

        // Editing channel 1 after the open must not disturb the cells that came from the file: the
        // decode tone and the scan cell keep their texts.
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("461"));
        QCOMPARE(Table().Text(kColDecode, RowOfChannel(1)), QStringLiteral("67.0"));
        QCOMPARE(Table().Text(kColScanAdd, RowOfChannel(1)), QStringLiteral("有"));
    }

    // Saves with the other model and one of its bands, then returns to the default model. The open
    // must adopt the file's model and band, and it shows the receive frequency with five decimals.
    void openSwitchesToTheFilesModel() {
        SetCurrentModel(*App().MacList.FindByName("XKM-V800"));
        SetBandText("216 - 223MHz");
        Table().ResetTable();
        Table().SetFrequencyCell(kColRx, RowOfChannel(2), QStringLiteral("220"));
        QVERIFY(SaveTo(FilePath("v.dat")));
        SelectDefaultModel();
        QVERIFY(OpenFrom(FilePath("v.dat")));
        QCOMPARE(App().all.ModelName, QStringLiteral("XKM-V800"));
        QCOMPARE(App().all.BandText, QStringLiteral("216 - 223MHz"));
        QCOMPARE(Table().Text(kColRx, RowOfChannel(2)), QStringLiteral("220.00000"));
    }

    // Runs 60 random codeplugs from a fixed seed; the second argument alternates between 0 and 1.
    // Each codeplug must decode exactly as it was applied. It is then opened and saved again under
    // a set clock, and the second file may differ from the first only in the six date bytes at
    // offset 8.
    void saveOpenSaveIsByteExact() {
        QRandomGenerator random(2009);
        for (int n = 0; n < 60; ++n) {
            const Codeplug codeplug = RandomCodeplug(random, n % 2);
            ApplyCodeplug(codeplug, App().ChannelTable);
            QVERIFY(SaveTo(FilePath("first.dat")));
            const QByteArray first = ReadBytes(FilePath("first.dat"));
            const DecodedDataFile decoded = DecodeDataFile(first, App().MacList, App().FrqList);
            QCOMPARE(decoded.codeplug->channels, codeplug.channels);
            QCOMPARE(decoded.codeplug->message, codeplug.message);
            QCOMPARE(decoded.codeplug->fun, codeplug.fun);

            // Fixes the clock so the date bytes of second.dat are known. The clock is reset at the
            // end of the loop, so each later first.dat is dated differently from second.dat and
            // WithoutDate has real work to do.
            SetClock([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 30)); });
            QVERIFY(OpenFrom(FilePath("first.dat")));
            QVERIFY(SaveTo(FilePath("second.dat")));
            const QByteArray second = ReadBytes(FilePath("second.dat"));
            // The six bytes at offset 8 follow the clock set just above.
            QCOMPARE(HexOf(second.mid(8, 6)), QStringLiteral("EA 07 0C 0B 09 1E"));
            QCOMPARE(WithoutDate(second), WithoutDate(first));
            SetClock([] { return QDateTime(QDate(2009, 5, 7), QTime(13, 45)); });
        }
        // No message box appears in any of the 60 rounds.
        QVERIFY(app_->Boxes().isEmpty());
    }

    // The loop stops before 0xFF, so `all` holds the 255 bytes 0 to 254. The start steps by 64: 0,
    // 64, 128 and 192. In the last round line A is bytes 192 to 223 and line B is bytes 224 to
    // 254, which is 31 bytes. Both lines must come back from each round trip byte for byte.
    void everyMessageByteSurvives() {
        QByteArray all;
        for (int byte = 0; byte < 0xFF; ++byte) {
            all += char(byte);
        }
        for (int start = 0; start < all.size(); start += 64) {
            App().EnMsg.LineA = all.mid(start, 32);
            App().EnMsg.LineB = all.mid(start + 32, 32);
            const TEnMsg before = App().EnMsg;
            QVERIFY(SaveTo(FilePath("m.dat")));
            // Settings are reset between the save and the open, so the comparison cannot pass on
            // leftovers in memory.
            ResetSettings();
            QVERIFY(OpenFrom(FilePath("m.dat")));
            QCOMPARE(App().EnMsg, before);
        }
    }

    // QtTest calls _data functions outside init and cleanup, so this one makes its own AppFixture
    // for App() to act on while it builds the good image.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        AppFixture fixture;
        Table().ResetTable();
        Table().SetFrequencyCell(kColRx, RowOfChannel(1), QStringLiteral("151"));
        SetCurrentModel(*App().MacList.ModelAt(1));
        SetBandText("150 - 174MHz");
        const QByteArray good = Snapshot();
        const QString modError = QStringLiteral("机型错误，是否强写？");
        // Covers every prefix of the good image, from 0 to 991 bytes. Below 16 bytes there is no
        // whole header record and the model-error text is expected. From 16 bytes on, the message
        // names the expected size, 992.
        for (int length = 0; length < good.size(); ++length) {
            QTest::addRow("truncated to %d", length)
                << good.left(length) << (length < 16 ? modError : QStringLiteral("992"));
        }
        QTest::newRow("one byte too long") << good + 'x' << "992";
        // Four more records, which is still refused on size.
        QTest::newRow("map records of a larger model") << good + QByteArray(64, 0) << "992";
        // The line is 32 bytes and is repeated 31 times, which makes 992 bytes. The size check
        // passes, and the header has to refuse the file.
        QTest::newRow("foreign") << QByteArray("Hello, this is not a data file.\n").repeated(31)
                                 << modError;
        QByteArray unknownCode = good;
        // Bytes 1 to 4 are the model code that the error message quotes.
        unknownCode.replace(1, 4, "7463");
        QTest::newRow("unknown model code") << unknownCode << modError;
        QByteArray damagedBand = good;
        // Byte 6 falls inside the band-edge digits that the message quotes.
        damagedBand[6] = char(0x4A);
        QTest::newRow("band digits not decimal") << damagedBand << "'154A74'";
    }
    // Calls the reader directly. It must show exactly one box, keep the default model and the
    // codeplug, leave Modified true and empty CurrentFile.
    void badFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        FillChannelsOneAndThree();
        const QByteArray before = KeepThisCodeplug();
        WriteBytes(FilePath("bad.dat"), bytes);

        QVERIFY(!OpenFrom(FilePath("bad.dat")));
        QCOMPARE(app_->Boxes().size(), 1);
        // The reader clears the file name when it refuses a file.
        CheckRefusedAndKept(before, QStringLiteral("XKM-U800"), message, QString());
    }

    // One file per way of being damaged, opened as a person opens a file in the window.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");  // %1 stands for the file's path
        // The text of the reader's header errors carries the record index. The size and content
        // errors instead start with the not-a-data-file text.
        const QString modError = QStringLiteral("机型错误，是否强写？") + "\n%1: record 0: ";
        const QString notData = QStringLiteral("%1 is not a data file of this program: ");
        const QString sizeOfU800 = QStringLiteral("a data file of the XKM-U800 holds 992.");
        QTest::newRow("short") << "short.dat"
                               << notData + "the file holds 500 bytes; " + sizeOfU800;
        QTest::newRow("long") << "long.dat" << notData + "the file holds 1008 bytes; " + sizeOfU800;
        QTest::newRow("empty") << "empty.dat"
                               << modError + "the file holds 0 bytes, too few for a header.";
        QTest::newRow("foreign header")
            << "foreign-header.dat"
            << modError + "the model code 'IF89' belongs to no known model.";
        QTest::newRow("unknown model code")
            << "unknown-model.dat" << modError + "the model code '7463' belongs to no known model.";
        QTest::newRow("band digits not digits")
            << "band-not-digits.dat"
            << notData + "record 0: the band edges '454A70' are not decimal digits.";
        QTest::newRow("band of another model")
            << "band-of-other-model.dat"
            << notData +
                   "the band record names \"150 - 174MHz\", a band of the XKM-V800, not of "
                   "the XKM-U800.";
        QTest::newRow("frequency outside the model")
            << "frequency-outside-model.dat"
            << notData + "channel 1: receive frequency 100.00000 MHz is outside 300 to 650 MHz.";
        // Only the start of the message is fixed, because the code read from random bytes is not.
        QTest::newRow("random bytes") << "random-bytes.dat" << modError + "the model code '";
    }
    // Starts from the other model, a band of it and channel 4, so a refused file that had switched
    // the model or table would show. The files come from the damaged-files folder and go through
    // the window's open flow.
    void damagedFilesAreRefused() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        SetCurrentModel(*App().MacList.FindByName("XKM-V800"));
        SetBandText("150 - 174MHz");
        Table().ResetTable();
        Table().SetFrequencyCell(kColRx, RowOfChannel(4), QStringLiteral("151"));
        const QByteArray before = KeepThisCodeplug();
        const QString path = QStringLiteral(XKM_DAMAGED_DIR "/") + file;
        // Only the open chooser is set, and it returns the damaged file.
        SetFileChooser({[&](const QString&) { return path; }, {}});

        QVERIFY(!OpenCodeplug());  // answers No to the save question
        // Two texts: the save question and the refusal.
        QCOMPARE(app_->Texts().size(), 2);
        // The window flow keeps the name the codeplug had, unlike the reader on its own.
        CheckRefusedAndKept(before, QStringLiteral("XKM-V800"), message.replace("%1", path),
                            FilePath("earlier.dat"));
    }

    // Sets the third byte of record 61, byte 978, to zero. The open still succeeds, and the band
    // becomes " 27 -  72MHz" with edges 27 and 72.
    void unknownBandIndexFallsBack() {
        QVERIFY(SaveTo(FilePath("b.dat")));
        QByteArray file = ReadBytes(FilePath("b.dat"));
        file[61 * 16 + 2] = char(0x00);
        WriteBytes(FilePath("b.dat"), file);
        QVERIFY(OpenFrom(FilePath("b.dat")));
        QCOMPARE(App().all.BandText, QStringLiteral(" 27 -  72MHz"));
        QCOMPARE(App().all.BandLow, 27.0);
        QCOMPARE(App().all.BandHigh, 72.0);
    }

    // Erases record 61, bytes 976 to 991, to 0xFF. The model code still comes from the header, and
    // the file saved from that state must open again.
    void erasedBandRecordKeepsTheModelCode() {
        QVERIFY(SaveTo(FilePath("c.dat")));
        QByteArray file = ReadBytes(FilePath("c.dat"));
        file.replace(61 * 16, 16, QByteArray(16, char(0xFF)));
        WriteBytes(FilePath("c.dat"), file);
        QVERIFY(OpenFrom(FilePath("c.dat")));
        QCOMPARE(App().all.ModelCode, QStringLiteral("7461"));
        QVERIFY(SaveTo(FilePath("c.dat")));
        QVERIFY(OpenFrom(FilePath("c.dat")));
    }

    // Each row names a way for the save to fail and a text the box must contain.
    void failedSaveKeepsTheEarlierFile_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("told");
        QTest::newRow("folder cannot be written") << "folder"
                                                  << "inside.dat";
        QTest::newRow("a cell the codec cannot take") << "tone"
                                                      << "Channel 5";
        QTest::newRow("disk full") << "disk"
                                   << "keep.dat could not be saved: No space left on device. The "
                                      "file on disk is unchanged.";
    }
    // Saves a good keep.dat and then changes channel 5. A failing save must show one box, leave
    // Modified true, leave keep.dat byte for byte as it was, and add no entry to the folder.
    void failedSaveKeepsTheEarlierFile() {
        QFETCH(QString, failure);
        QFETCH(QString, told);
        FillChannelsOneAndThree();
        QVERIFY(SaveTo(FilePath("keep.dat")));
        const QByteArray earlier = ReadBytes(FilePath("keep.dat"));
        Table().SetFrequencyCell(kColRx, RowOfChannel(5), QStringLiteral("463"));
        QString target = FilePath("keep.dat");
        if (failure == "tone") {
            // No editor lets such a text in; a damaged table must still not be saved.
            Table().FillChannelRow(RowOfChannel(5), {463.0, 463.0, "abc", "", 1, 0, 1, 1, 1});
        } else if (failure == "folder") {
            // keep.dat already exists as a file, so no folder can be made at this path.
            target = FilePath("keep.dat/inside.dat");  // a file is no folder
        }
        // The listing is taken before the failing save so it can show afterwards that no temporary
        // file stays behind.
        const QStringList files = FolderEntries(app_->Dir());
        App().CurrentFile = target;
        {
            // SaveFailure(500) makes the disk full after 500 of the 992 bytes. It lives only
            // inside the braces, so the checks below run without it.
            std::optional<SaveFailure> diskFull;
            if (failure == "disk") {
                diskFull.emplace(500);
            }
            QCOMPARE(SaveCodeplug(), SaveResult::Failed);
        }
        QCOMPARE(app_->Boxes().size(), 1);
        QVERIFY2(app_->Boxes().front().text.contains(told), qPrintable(app_->Boxes().front().text));
        QVERIFY(App().all.Modified);
        QCOMPARE(ReadBytes(FilePath("keep.dat")), earlier);
        QCOMPARE(FolderEntries(app_->Dir()), files);
    }

    // The one writer of every file: whatever fails, the file keeps its bytes, no temporary
    // file stays beside it, and the reason comes back.
    void atomicWriteFailsWhole_data() {
        // bytesTaken is the count of bytes written before the disk fills, or the sentinel
        // kFailCommit for a failing replace. byTheKernel uses the real RLIMIT_FSIZE instead.
        QTest::addColumn<qint64>("bytesTaken");
        QTest::addColumn<bool>("byTheKernel");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full at once") << qint64(0) << false << "No space left on device";
        QTest::newRow("disk full after 500 bytes")
            << qint64(500) << false << "No space left on device";
        // The reason is empty, so contains matches any text and only the non-empty error is
        // checked.
        QTest::newRow("replace fails") << SaveFailure::kFailCommit << false << "";
        QTest::newRow("file size limit of the kernel") << qint64(500) << true << "File too large";
    }
    void atomicWriteFailsWhole() {
        QFETCH(qint64, bytesTaken);
        QFETCH(bool, byTheKernel);
        QFETCH(QString, reason);
        const QString folder = FilePath("w");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/target.dat";
        const bool replaceFails = bytesTaken == SaveFailure::kFailCommit;
        if (!replaceFails) {  // there the failure puts a folder where the file would go
            WriteBytes(path, "earlier");
        }
        QString error;
        if (byTheKernel) {
            // Limits this process to 500 bytes per file. The kernel stops the 992-byte write with
            // EFBIG, whose text is "File too large".
            const FileSizeLimit limit(bytesTaken);
            error = WriteFileAtomically(path, QByteArray(992, 'n'));
        } else {
            const SaveFailure failure(bytesTaken);
            error = WriteFileAtomically(path, QByteArray(992, 'n'));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Only target.dat remains in the folder, so no temporary file is left beside it.
        QCOMPARE(FolderEntries(folder), QStringList{"target.dat"});
        if (replaceFails) {
            // When the replace fails, target.dat is a folder holding "in-the-way".
            QCOMPARE(FolderEntries(path), QStringList{"in-the-way"});
        } else {
            QCOMPARE(ReadBytes(path), QByteArray("earlier"));
        }
    }

    // Answers No to the save question. New then empties the table, sets squelch back to 5, clears
    // the name and Modified, and writes no file. The test frequencies are not part of what New
    // resets.
    void newAsksToSaveThenEmpties() {
        FillChannelsOneAndThree();
        App().Fun.Squelch = 2;
        App().TestFre.RxFreq[6] = QStringLiteral("450.00000");
        App().CurrentFile = FilePath("x.dat");
        app_->Answer({kAnswerNo});
        QVERIFY(NewCodeplug());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("是否保存数据？")});
        QVERIFY(!Table().HoldsChannel(RowOfChannel(1)));
        QCOMPARE(App().Fun.Squelch, 5);
        QCOMPARE(App().TestFre.RxFreq[6], QStringLiteral("450.00000"));
        QVERIFY(App().CurrentFile.isEmpty());
        QVERIFY(!App().all.Modified);
        QVERIFY(!QFile::exists(FilePath("x.dat")));
    }

    // The current file sits in a folder that does not exist, so the save that Yes starts fails.
    // Open must then stop before its chooser, and New must stop before emptying anything.
    void flowsStopWhenTheSaveFirstFails() {
        FillChannelsOneAndThree();
        App().CurrentFile = FilePath("missing/folder/x.dat");
        bool asked = false;
        SetFileChooser({[&](const QString&) {
                            asked = true;
                            return FilePath("other.dat");
                        },
                        {}});
        app_->Answer({kAnswerYes});
        QVERIFY(!OpenCodeplug());
        QVERIFY(!asked);
        app_->Answer({kAnswerYes});
        QVERIFY(!NewCodeplug());
        QVERIFY(Table().HoldsChannel(RowOfChannel(1)));
        QVERIFY(App().all.Modified);
    }

    // Yes to the save question, then Cancel in the save dialog: nothing is emptied or
    // replaced. A file that cannot be opened leaves the codeplug with its name.
    void flowsStopWhenTheSaveDialogIsCancelled() {
        FillChannelsOneAndThree();
        App().all.Modified = true;
        bool openAsked = false;
        SetFileChooser({[&](const QString&) {
                            openAsked = true;
                            return FilePath("other.dat");
                        },
                        [](const QString&, const QString&) { return QString(); }});
        app_->Answer({kAnswerYes});
        QVERIFY(!OpenCodeplug());
        QVERIFY(!openAsked);
        app_->Answer({kAnswerYes});
        QVERIFY(!NewCodeplug());
        app_->Answer({kAnswerYes});
        // OpenCodeplugFile also asks the save question first when the codeplug is modified.
        QVERIFY(!OpenCodeplugFile(FilePath("other.dat")));
        QVERIFY(Table().HoldsChannel(RowOfChannel(1)));
        QVERIFY(App().all.Modified);

        // The codeplug is unmodified, so no question is asked. gone.dat does not exist, and the
        // refused open keeps the name and the table.
        App().CurrentFile = FilePath("kept.dat");
        App().all.Modified = false;
        QVERIFY(!OpenCodeplugFile(FilePath("gone.dat")));
        QCOMPARE(App().CurrentFile, FilePath("kept.dat"));
        QVERIFY(Table().HoldsChannel(RowOfChannel(1)));
    }

    void openAndSaveThroughTheChoosers() {
        FillChannelsOneAndThree();
        QStringList filters;
        // Records the filters each chooser receives. The save chooser's filter and suffix are
        // joined with a space.
        SetFileChooser({[&](const QString& filter) {
                            filters << filter;
                            return FilePath("chosen.dat");
                        },
                        [&](const QString& filter, const QString& suffix) {
                            filters << filter + " " + suffix;
                            return FilePath("chosen.dat");
                        }});
        int refreshes = 0;
        // Both status signals count toward one total.
        QObject::connect(&App().status, &TStatusNotifier::StatusChanged, [&] { ++refreshes; });
        QObject::connect(&App().status, &TStatusNotifier::CurrentFileChanged, [&] { ++refreshes; });
        app_->Answer({kAnswerYes});
        QVERIFY(OpenCodeplug());  // save question, save dialog, save, then the open dialog
        // The first entry comes from the save dialog, the second from the open dialog.
        QCOMPARE(filters, QStringList({"数据文件(*.dat)|*.dat dat", "数据文件(*.dat)|*.dat"}));
        QCOMPARE(App().CurrentFile, FilePath("chosen.dat"));
        // The open reads back the file just saved under the same name, so channel 3 is there.
        QVERIFY(Table().HoldsChannel(RowOfChannel(3)));
        QVERIFY(refreshes >= 2);

        // With no chooser functions set, Save As reports Cancelled.
        SetFileChooser({});
        QCOMPARE(SaveCodeplugAs(), SaveResult::Cancelled);
        QVERIFY(App().CurrentFile.isEmpty());
    }

    // Found by fuzzing: a header of one model and a band record naming the other. Saved
    // again, the file must open again, so the code the next save writes is one whose model
    // holds these channels.
    void aSavedFileOpensAgain() {
        const QByteArray bytes = ReadBytes(
            QStringLiteral(XKM_DAMAGED_DIR "/../fuzz/datafile-band-of-the-other-model.dat"));
        const DecodedDataFile first = DecodeDataFile(bytes, App().MacList, App().FrqList);
        QVERIFY2(first.codeplug, qPrintable(first.error));
        // A fixed time gives both encodes the same date bytes, so they can be compared whole.
        const QDateTime saved(QDate(2026, 1, 1), QTime(0, 0));
        const QByteArray encoded = EncodeDataFile(*first.codeplug, App().FrqList, saved);
        const DecodedDataFile again = DecodeDataFile(encoded, App().MacList, App().FrqList);
        QVERIFY2(again.codeplug, qPrintable(again.error));
        QCOMPARE(again.codeplug->model, first.codeplug->model);
        // Encoding, decoding and encoding again must reproduce the same bytes.
        QCOMPARE(EncodeDataFile(*again.codeplug, App().FrqList, saved), encoded);
    }
};

// Runs under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
