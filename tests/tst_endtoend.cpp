/*
 * Runs the built command-line tool against the radio simulator, each as its own process joined
 * over a pseudo-terminal, and checks the exit status, standard error, the files written and the
 * simulator's trace. Each slot starts a Simulator, whose first output line names the device, and
 * passes that device to Cli with --port. It then compares what came back, or what the simulator
 * saved, against the sample file through WithoutDate, so the six bytes at offset 8 never decide a
 * comparison. All slots share one temporary directory, so files left by earlier slots are still
 * there for later ones.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Fixtures.h"
#include "link/PortList.h"

namespace {

// Result of one command run: status is the exit code after a normal exit and -1 otherwise; err is
// everything the command wrote to standard error.
struct Run {
    int status = -1;
    QByteArray err;
};

// Runs the command-line tool and waits at most patienceMs, killing a run that is still going at
// that point. Standard output is never read, so only the exit and standard error can be checked.
Run Cli(const QStringList& arguments, int patienceMs = 30000) {
    QProcess process;
    process.start(QStringLiteral(XKM_CLI_PATH), arguments);
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
    }
    // A crash or a kill gives -1, which no comparison with 0 or 1 accepts.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

// xkm-radio-sim running on its pseudo-terminal for the life of the object.
class Simulator {
  public:
    // Starts the simulator and takes its first line of output, trimmed, as the device path. If
    // nothing arrives within 10 s the path stays empty.
    explicit Simulator(const QStringList& arguments) {
        process_.start(QStringLiteral(XKM_SIM_PATH), arguments);
        if (process_.waitForReadyRead(10000)) {
            device_ = QString::fromUtf8(process_.readLine()).trimmed();
        }
    }
    // Asks the simulator to end and waits up to 5 s, so a simulator does not outlive its slot
    // while holding the pseudo-terminal.
    ~Simulator() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    QString Device() const { return device_; }
    // Ends the simulator early while the object, and the device name it gave, stay available for
    // later checks.
    void Stop() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
    QString device_;
};

const QString kSample = QStringLiteral(XKM_SAMPLES_DIR "/demo-u800.dat");

// Takes the file by value, overwrites the six bytes from offset 8 with zeros and returns the copy,
// so two images that differ only there compare equal.
QByteArray WithoutDate(QByteArray file) {
    return file.replace(8, 6, QByteArray(6, 0));
}

}  // namespace

// xkm-cli against xkm-radio-sim over a real pseudo-terminal.
class TestEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // dir_ lives as long as the test object, so every slot writes into the same directory, and a
    // name reused across slots can find an earlier slot's file.
    QString Path(const QString& name) const { return dir_.filePath(name); }

  private slots:
    void readGivesTheRadiosMemory() {
        Simulator radio({"--from", kSample, "--trace", Path("trace.txt")});
        QVERIFY(!radio.Device().isEmpty());
        const Run run = Cli({"read", "--port", radio.Device(), "-o", Path("read.dat")});
        QVERIFY2(run.status == 0, run.err.constData());
        // The read file must equal the sample the simulator was loaded from, apart from the zeroed
        // bytes.
        QCOMPARE(WithoutDate(ReadBytes(Path("read.dat"))), WithoutDate(ReadBytes(kSample)));
        const QList<QByteArray> trace = ReadBytes(Path("trace.txt")).trimmed().split('\n');
        // After trimming the final line end, the trace must hold 3 + 24 × 4 + 1 = 100 lines.
        QCOMPARE(trace.size(),
                 3 + 24 * 4 + 1);  // greeting, identification, acknowledgement, blocks, end
        QVERIFY(trace.front().endsWith("50 52 4f 47 52 41 4d"));
        QVERIFY(trace.back().endsWith("\t45"));
    }

    void writeFillsTheRadio() {
        // The simulator starts without --from and writes what it received to radio.dat.
        Simulator radio({"--save", Path("radio.dat")});
        const Run run = Cli({"write", "--port", radio.Device(), kSample});
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY(run.err.contains("写入完成！"));
        // The simulator's own process writes this file and may finish after the command has
        // exited, so the check polls instead of looking once.
        QTRY_VERIFY(QFile::exists(Path("radio.dat")));
        QCOMPARE(HexOf(WithoutDate(ReadBytes(Path("radio.dat")))),
                 HexOf(WithoutDate(ReadBytes(kSample))));
    }

    void otherModelNeedsForce() {
        // The simulator reports model 7462, so the sample's image is refused until --force is
        // given; the same simulator serves both runs.
        Simulator radio({"--model", "7462", "--save", Path("v.dat")});
        Run run = Cli({"write", "--port", radio.Device(), kSample});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("是否强制改写？"));
        // The refused run must leave the radio unwritten, so the simulator has saved nothing.
        QVERIFY(!QFile::exists(Path("v.dat")));
        run = Cli({"write", "--port", radio.Device(), kSample, "--force"});
        QCOMPARE(run.status, 0);
        QTRY_VERIFY(QFile::exists(Path("v.dat")));
    }

    // Each row gives the simulator's fault options and the command to run against them.
    void failingRadiosEndTheCommand_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("command");
        QTest::newRow("silent radio, read") << QStringList{"--silent-after", "1"} << "read";
        QTest::newRow("silent in the middle, write")
            << QStringList{"--silent-after", "20"} << "write";
        QTest::newRow("wrong greeting reply") << QStringList{"--wrong-greeting"} << "read";
        QTest::newRow("reply cut short") << QStringList{"--cut-reply"} << "read";
        QTest::newRow("unregistered model") << QStringList{"--model", "0000"} << "read";
    }
    // Every fault must end the command with status 1 and exactly one line on standard error.
    void failingRadiosEndTheCommand() {
        QFETCH(QStringList, faults);
        QFETCH(QString, command);
        // The simulator always holds the sample, with the row's fault options appended.
        Simulator radio(QStringList{"--from", kSample} + faults);
        const QStringList arguments =
            command == "read"
                ? QStringList{"read", "--port", radio.Device(), "-o", Path("none.dat")}
                : QStringList{"write", "--port", radio.Device(), kSample};
        const Run run = Cli(arguments);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        // Only read rows name none.dat, and no failed read may leave it behind; a row that did
        // create it would also fail every later row.
        QVERIFY(!QFile::exists(Path("none.dat")));
    }

    // A radio out of step, flooding the line, slow, refusing or gone: the right data, or a
    // non-zero exit that says why; never a complete transfer of wrong data; and soon.
    void hostileRadiosEndHonestly_data() {
        // Each row names the simulator faults, the command and the longest time the run may take.
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("limitMs");
        // The first three faults are tried with both commands, giving six rows named by command.
        for (const QString command : {"read", "write"}) {
            const QByteArray name = command.toUtf8();
            QTest::addRow("%s: flood of 0x06 after the identification", name.constData())
                << QStringList{"--flood-after", "2"} << command << 15000;
            QTest::addRow("%s: a stray byte 20 ms after each reply", name.constData())
                << QStringList{"--paced", "--stray-after-reply", "20"} << command << 15000;
            QTest::addRow("%s: the line closes in the middle", name.constData())
                << QStringList{"--hang-up-after", "20"} << command << 15000;
        }
        // Each reply still comes within its time, so the read goes on: 48 replies of 12
        // bytes take 48 x 11 x 60 ms = 32 s.
        QTest::newRow("read: reply bytes 60 ms apart")
            << QStringList{"--byte-gap", "60"} << "read" << 45000;
        QTest::newRow("write: reply bytes 60 ms apart")
            << QStringList{"--byte-gap", "60"} << "write" << 15000;
        QTest::newRow("write: 0x15 after every block")
            << QStringList{"--nak-writes"} << "write" << 15000;
    }
    void hostileRadiosEndHonestly() {
        QFETCH(QStringList, faults);
        QFETCH(QString, command);
        QFETCH(int, limitMs);
        // The radio starts erased for a write and saves what it was given.
        const bool read = command == "read";
        const QString output = Path(read ? "hostile.dat" : "radio.dat");
        // radio.dat may remain from writeFillsTheRadio or from an earlier row, and a stale file
        // would pass the existence check below.
        QFile::remove(output);
        // A read loads the sample into the simulator; a write starts it without --from and has it
        // save to output.
        Simulator radio(QStringList{read ? "--from" : "--save", read ? kSample : output} + faults);
        QElapsedTimer clock;
        clock.start();
        // Cli kills the run at limitMs, so a hang shows up as an elapsed time at the limit and
        // fails the check below.
        const Run run = read ? Cli({"read", "--port", radio.Device(), "-o", output}, limitMs)
                             : Cli({"write", "--port", radio.Device(), kSample}, limitMs);
        QVERIFY2(clock.elapsed() < limitMs, qPrintable(QString::number(clock.elapsed())));
        // This message marks a read that brought back impossible values; for such runs the
        // one-line rule is not checked.
        const bool impossibleRead = run.err.contains("so the line may be out of step");
        // A successful run must carry exactly the sample, so a run that finished with wrong data
        // fails here.
        if (run.status == 0) {
            QTRY_VERIFY(QFile::exists(output));
            QCOMPARE(WithoutDate(ReadBytes(output)), WithoutDate(ReadBytes(kSample)));
        } else {
            QCOMPARE(run.status, 1);
            // No reply as the protocol wants, an identification garbled into no model, or a
            // read that brought back impossible values.
            QVERIFY2(run.err.contains("检查所有连接及通信端口设置！") ||
                         run.err.contains("机型错误，是否强写？") || impossibleRead,
                     run.err.constData());
            if (!impossibleRead) {
                QCOMPARE(run.err.count('\n'), 1);
            }
            // Only a failed read is required to leave no file; for a write the file belongs to the
            // simulator and is not checked.
            QVERIFY(!read || !QFile::exists(output));
        }
        // A flood during a read must end with the connection message rather than either of the
        // other two.
        if (read && faults.contains("--flood-after")) {
            QVERIFY2(run.err.contains("检查所有连接及通信端口设置！"), run.err.constData());
        }
    }

    // A write with backup and read-back: the backup holds what the radio held before, the
    // read-back finds the byte the radio stored wrongly and says where.
    void safeWriteBacksUpAndVerifies() {
        // The simulator holds the sample, reports model 7461, applies --corrupt-write 0x53 and
        // saves its state to after.dat.
        Simulator radio({"--from", kSample, "--model", "7461", "--corrupt-write", "0x53", "--save",
                         Path("after.dat")});
        // The backup folder is created here; the command writes one file into it.
        QDir(dir_.path()).mkdir("backups");
        Run run = Cli(
            {"write", "--port", radio.Device(), kSample, "--verify", "--backup", Path("backups")});
        // With --verify, the read-back finds the stored difference, so the command exits 1 and
        // names record 0x0050 and channel 5.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("record at 0x0050 holds"), run.err.constData());
        QVERIFY2(run.err.contains("channel 5"), run.err.constData());
        // Exactly one backup file, whose name carries the model and whose content equals the
        // sample the radio held before the write.
        const QStringList backups = QDir(Path("backups")).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        QVERIFY(backups.front().contains("XKM-U800"));
        QCOMPARE(WithoutDate(ReadBytes(Path("backups/") + backups.front())),
                 WithoutDate(ReadBytes(kSample)));
        // The same simulator still holds the wrong byte, so a separate verify against the sample
        // also exits 1.
        run = Cli({"verify", "--port", radio.Device(), kSample});
        QCOMPARE(run.status, 1);
    }

    void failedBackupWritesNothing() {
        // The simulator goes silent after its first frame, so the backup read cannot complete.
        Simulator radio({"--silent-after", "1", "--save", Path("never.dat")});
        QDir(dir_.path()).mkdir("nothing");
        const Run run =
            Cli({"write", "--port", radio.Device(), kSample, "--backup", Path("nothing")});
        QCOMPARE(run.status, 1);
        // Without a complete backup nothing is sent: the backup folder stays empty and the
        // simulator never saves.
        QVERIFY2(run.err.contains("nothing was written"), run.err.constData());
        QVERIFY(QDir(Path("nothing")).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(Path("never.dat")));
    }

    void strayBytesBeforeTheGreetingReply() {
        // One stray byte arrives ahead of the greeting reply, and the read must still succeed.
        Simulator radio({"--from", kSample, "--stray", "1"});
        QCOMPARE(Cli({"read", "--port", radio.Device(), "-o", Path("stray.dat")}).status, 0);
    }

    void portThatDoesNotExist() {
        // The port is a path inside the temporary directory that does not exist, and the message
        // must name it.
        const Run run = Cli({"read", "--port", Path("no-such-tty"), "-o", Path("x.dat")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("无法打开端口！"));
        QVERIFY(run.err.contains("no-such-tty"));
    }

    void calibrationReadWriteRead() {
        // The 160 bytes are (i × 7 + 3) mod 256, e.g. 3, 10, 17 for the first three. They are all
        // distinct because 7 and 256 share no factor, so a byte read from the wrong place shows.
        QByteArray original(160, '\0');
        for (int i = 0; i < original.size(); ++i) {
            original[i] = char(i * 7 + 3);
        }
        WriteBytes(Path("original.bin"), original);
        Simulator radio({"--calibration", Path("original.bin"), "--trace", Path("cal-trace.txt")});
        Run run = Cli({"calibration", "read", "--port", radio.Device(), "-o", Path("read.bin")});
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(ReadBytes(Path("read.bin")), original);
        const QList<QByteArray> trace = ReadBytes(Path("cal-trace.txt")).trimmed().split('\n');
        // 14 = greeting 1 + identification 1 + ten reads + B 1 + end 1.
        QCOMPARE(trace.size(), 14);  // greeting, identification, ten reads, B, end
        QVERIFY(trace.front().endsWith("\t00 00 00 00 00"));
        QVERIFY(trace.back().endsWith("\t45"));

        // Three bytes change: 0x10 and 0x91 lie in the range a write restores, while 0x92 lies
        // beyond it.
        QByteArray changed = original;
        changed[0x10] = char(0xE4);
        changed[0x91] = char(0x5A);
        changed[0x92] = char(0x77);  // beyond what a write restores
        WriteBytes(Path("changed.bin"), changed);
        run = Cli({"calibration", "write", "--port", radio.Device(), Path("changed.bin")});
        QVERIFY2(run.status == 0, run.err.constData());

        run = Cli({"calibration", "read", "--port", radio.Device(), "-o", Path("again.bin")});
        QVERIFY2(run.status == 0, run.err.constData());
        // After the write, bytes 0 to 0x91 (146 of them) read back as changed and the rest as they
        // were, so the byte at 0x92 keeps its original value.
        QCOMPARE(ReadBytes(Path("again.bin")), changed.left(0x92) + original.mid(0x92));
    }

    void calibrationOfARadioAskingForTheOtherIdentification() {
        // The simulator wants the other identification during calibration, and the read must still
        // produce all 160 bytes.
        Simulator radio({"--tuning-alt-ident", "--trace", Path("alt-trace.txt")});
        const Run run =
            Cli({"calibration", "read", "--port", radio.Device(), "-o", Path("alt.bin")});
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(ReadBytes(Path("alt.bin")).size(), 160);
        QVERIFY(ReadBytes(Path("alt-trace.txt")).contains("\t4d 02\n"));
    }

    void calibrationFileOfTheWrongSize() {
        // 146 bytes, the size of the part a write restores, is still not the 160 a calibration
        // file must have.
        WriteBytes(Path("short.bin"), QByteArray(146, '\0'));
        const Run run =
            Cli({"calibration", "write", "--port", Path("no-such-tty"), Path("short.bin")});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("160"), run.err.constData());
        // The size is checked before the port is opened, so the missing port is never reported.
        QVERIFY(!run.err.contains("无法打开端口！"));
    }

    void radioSilentDuringACalibrationWrite() {
        // Connection: 13 frames; the write's greeting and identification are frames 14 and
        // 15, and its third block (0x20) is frame 18.
        Simulator radio({"--silent-after", "18"});
        // A full-size file of 160 bytes, all 0x42.
        WriteBytes(Path("block.bin"), QByteArray(160, char(0x42)));
        QElapsedTimer clock;
        clock.start();
        const Run run = Cli({"calibration", "write", "--port", radio.Device(), Path("block.bin")});
        // A silent radio must end the write within 10 s.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("检查所有连接及通信端口设置！"), run.err.constData());
        // Blocks at 0x00 and 0x10 went out before the silence, so the message names 0x20 up to
        // 0x91, the last position a write restores.
        QVERIFY2(run.err.contains("positions 0x20 to 0x91 may not hold"), run.err.constData());
    }

    void runningSimulatorIsListed() {
        Simulator radio({});
        QStringList ports;
        // ListComPorts fills the list with the ports present at the time of the call.
        ListComPorts(ports);
        QVERIFY2(ports.contains(radio.Device()), qPrintable(ports.join(' ')));
        radio.Stop();
        ports.clear();
        ListComPorts(ports);
        // After Stop the device must be gone from the list; the name checked is the one the
        // Simulator object kept.
        QVERIFY(!ports.contains(radio.Device()));
    }
};

// Supplies a main without a GUI application object; the moc include is needed because the Q_OBJECT
// class lives in this source file.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
