/*
 * Runs the built xkm-cli binary as a child process and checks its exit status, standard output and
 * standard error for export and import round trips, info, import warnings, usage and input errors,
 * a failed write to standard output, and diff. Every test function shares one QTemporaryDir, so
 * files one test writes are still there for later ones. The last test drives StatusLines directly
 * in memory rather than through the binary.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Fixtures.h"
#include "StatusLines.h"

namespace {

// Status is -1 when the process did not exit normally, so a crash never matches an expected exit
// code.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 30 seconds for the binary to finish, then collects both output streams in full.
Run Cli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(XKM_CLI_PATH), arguments);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

const QString kSample = QStringLiteral(XKM_SAMPLES_DIR "/demo-u800.dat");

}  // namespace

// xkm-cli as a script runs it.
class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

  private slots:
    void exportImportRoundTrip_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("json") << "json";
        QTest::newRow("csv") << "csv";
    }
    // Exports the sample, feeds that text back through import, then compares the new data file
    // with the sample byte for byte.
    void exportImportRoundTrip() {
        QFETCH(QString, format);
        const Run exported = Cli({"export", kSample, "--format", format});
        QCOMPARE(exported.status, 0);
        const QString source = Path("sample." + format);
        WriteBytes(source, exported.out);
        const Run imported = Cli({"import", source, "-o", Path("copy.dat")});
        QCOMPARE(imported.status, 0);
        QVERIFY2(imported.err.isEmpty(), imported.err.constData());
        QByteArray copy = ReadBytes(Path("copy.dat"));
        QByteArray original = ReadBytes(kSample);
        QCOMPARE(copy.size(), 992);
        if (format == "csv") {  // CSV keeps the function settings and message at their defaults
            // 55 records of 16 bytes is 880 bytes; everything from there on is left out of the CSV
            // comparison.
            const int functionRecordB = 55 * 16;
            original.truncate(functionRecordB);
            copy.truncate(functionRecordB);
        }
        // The six bytes from offset 8 are cut from both files first, so they may differ after the
        // round trip.
        QCOMPARE(copy.remove(8, 6), original.remove(8, 6));
    }

    void info() {
        const Run run = Cli({"info", kSample});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("Model:    XKM-U800"));
        QVERIFY(run.out.contains("Band:     450 - 470MHz"));
        QVERIFY(run.out.contains("Channels: 4 of 16 in use"));
        QVERIFY(run.out.contains("3  rx 462.55000  tx (receive only)"));
    }

    void changesAreReported() {
        // Channel 2's receive frequency of 700 lies outside the model's limits, yet import must
        // succeed and report on standard error what it changed. The new value, 420.00000, equals
        // the top of the band given with --band.
        WriteBytes(
            Path("typed.csv"),
            "Channel,RxMHz,TxMHz,DecodeTone,EncodeTone,Power,Bandwidth,ScanAdd,BeatShift,BusyLock\n"
            "2,700,,,,High,Wide,Yes,No,No\n");
        const Run run = Cli({"import", Path("typed.csv"), "-o", Path("typed.dat"), "--model",
                             "XKM-U800", "--band", "400 - 420MHz"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("typed.csv: line 2, channel 2: rx 700 lies outside the model's "
                                  "limits, 300 to 650 MHz: set to 420.00000"),
                 run.err.constData());
    }

    // Each row gives arguments with IN and OUT placeholders, the bytes written to IN, the exit
    // status and part of the error. Status 2 is for the command line's form, 1 for files or values
    // the command cannot use.
    void badInputFailsCleanly_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("no command") << QStringList() << QByteArray() << 2 << "usage:";
        QTest::newRow("unknown option") << QStringList{"export", "IN", "--fmt", "csv"}
                                        << QByteArray() << 2 << "unknown option --fmt";
        QTest::newRow("bad format") << QStringList{"export", "IN", "--format", "xml"}
                                    << QByteArray() << 2 << "json, csv or channel-list";
        QTest::newRow("missing file")
            << QStringList{"info", "absent.dat"} << QByteArray() << 1 << "absent.dat: ";
        QTest::newRow("short data file")
            << QStringList{"export", "IN"} << QByteArray(500, '\xFF') << 1 << "IN: record 0:";
        QTest::newRow("bad import") << QStringList{"import", "IN", "-o", "OUT"}
                                    << QByteArray(R"({"channels": [{"channel": 1, "rx": "x"}]})")
                                    << 1 << "IN: channel 1: rx 'x' is not a frequency";
        QTest::newRow("import without output")
            << QStringList{"import", "IN"} << QByteArray("{}") << 2 << "-o FILE.dat";
        QTest::newRow("band of another model")
            << QStringList{"import",  "IN",       "-o",     "OUT",
                           "--model", "XKM-V800", "--band", "450 - 470MHz"}
            << QByteArray("{}") << 1
            << "IN: the band '450 - 470MHz' is not a known band of the XKM-V800";
    }
    void badInputFailsCleanly() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString in = Path("in.json");
        WriteBytes(in, input);
        // Removes any out.dat left by an earlier row, so the final check proves this run wrote no
        // output file.
        QFile::remove(Path("out.dat"));
        // Placeholders are replaced as substrings, so no other argument may contain IN or OUT.
        arguments.replaceInStrings("IN", in);
        arguments.replaceInStrings("OUT", Path("out.dat"));
        const Run run = Cli(arguments);
        QCOMPARE(run.status, status);
        QVERIFY(run.out.isEmpty());
        error.replace("IN", in);
        QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
        QVERIFY(!QFile::exists(Path("out.dat")));
    }

    void exportToAFullDiskFails() {
        QProcess process;
        // On Linux every write to /dev/full fails for lack of space. Export must then exit 1 with
        // a single error line that names standard output.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(XKM_CLI_PATH), {"export", kSample});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.startsWith("standard output: ") && err.count('\n') == 1, err.constData());
    }

    // diff names each difference as a person says it and exits as diff(1) does.
    void diffSaysWhatDiffers_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the same, as JSON") << QByteArray() << QByteArray() << 0 << QStringList();
        QTest::newRow("a receive frequency")
            << QByteArray("\"rx\": \"460.01250\"") << QByteArray("\"rx\": \"460.02500\"") << 1
            << QStringList{"channel 1: receive 460.01250 → 460.02500"};
        QTest::newRow("a choice") << QByteArray("\"power\": 1") << QByteArray("\"power\": 0") << 1
                                  << QStringList{"channel 1: power High → Low"};
    }
    void diffSaysWhatDiffers() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        // Export with no format gives JSON. Each row edits the first match of its text, which the
        // expected output places in channel 1.
        QByteArray json = Cli({"export", kSample}).out;
        if (!from.isEmpty()) {
            QVERIFY(json.contains(from));
            json.replace(json.indexOf(from), from.size(), to);
        }
        WriteBytes(Path("changed.json"), json);
        const Run run = Cli({"diff", kSample, Path("changed.json")});
        QCOMPARE(run.status, status);
        // Empty parts are skipped, so an identical pair, which prints nothing, yields an empty
        // list.
        const QStringList printed = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(printed, lines);
    }

    void diffOfAFileThatCannotBeHad() {
        const Run run = Cli({"diff", kSample, Path("missing.dat")});
        // A file that cannot be read gives status 2, distinct from 0 for the same and 1 for
        // different.
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains("missing.dat"));
    }

    // The production line's status: rewritten in place on a terminal, with events above it
    // and lines cut to the width; elsewhere only the changes, one line each.
    void statusLinesOnATerminalAndElsewhere_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("expected");
        // ANSI sequence: cursor up two lines, back to column 0, erase to the end of the screen, so
        // the next write draws over both status lines.
        const QString up = QStringLiteral("\x1b[2A\r\x1b[J");
        const QString longText = QString(90, QLatin1Char('x'));
        // A's first draw shows B still empty. B's 90 characters are cut to 76, so "B: " plus text
        // is 79, under the width of 80. The event takes the status's place and the status is drawn
        // again below it.
        QTest::newRow("terminal") << true
                                  << "A: waiting\nB: \n" + up +
                                         "A: waiting\nB: " + longText.left(76) + "\n" + up +
                                         "\aA: written\nA: waiting\nB: " + longText.left(76) +
                                         "\n" + up;
        // Off a terminal each Set prints only its last argument, as one line, and nothing is
        // redrawn.
        QTest::newRow("elsewhere") << false << "A: waiting\nB: writing\n\aA: written\n";
    }
    void statusLinesOnATerminalAndElsewhere() {
        QFETCH(bool, live);
        QFETCH(QString, expected);
        QString printed;
        QTextStream out(&printed);
        StatusLines lines(out, {"A", "B"}, live, 80);
        lines.Set("A", "waiting", "waiting");
        lines.Set("B", QString(90, QLatin1Char('x')), "writing");
        lines.Print("\aA: written");
        lines.Finish();
        QCOMPARE(printed, expected);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
