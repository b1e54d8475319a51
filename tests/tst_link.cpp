/*
 * Tests the read and write transfers end to end against a simulated radio on a simulated byte
 * port. A Bench holds one radio, one port bound to it and one transfer bound to that port, with
 * the protocol's pauses halved. The radio's frames are recorded so that the block addresses can be
 * checked. Each test sets faults in the radio, queues answers to the message boxes through the app
 * fixture, and then checks the notices shown, the radio's memory image or the codeplug read back.
 * A few tests call lower-level functions directly: model comparison, the plausibility check of
 * read values, and the timing of the greeting letters.
 */
#include <QSignalSpy>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "image/DataFileCodec.h"
#include "image/ReadCheck.h"
#include "link/MemoryMap.h"
#include "link/ReadTransfer.h"
#include "link/WriteTransfer.h"
#include "sim/SimBytePort.h"

namespace {

// The longest wait for one attempt to end; a wait that runs out counts as a failed attempt.
constexpr int kAttemptTimeoutMs = 15000;

// The protocol's pauses and the radio's patience at half their real length, in the real
// proportions, so that the behaviour stays that of the real clock. The few short pauses
// stay as they are.
constexpr double kCompression = 0.5;
// The radio's idle reset is halved as well, so it keeps its real proportion to the transfer's
// pauses.
constexpr int kRadioIdleMs = int(RadioSim::kIdleResetMs * kCompression);

// Each listed pause is halved and truncated to whole milliseconds, so a 1001 ms pause becomes 500
// ms.
LinkTiming Compressed(LinkTiming t) {
    for (int* pause : {&t.replyTimeoutMs, &t.closeDelayMs, &t.retryDelayMs, &t.okPauseMs,
                       &t.writeStartPauseMs, &t.greetingPauseMs, &t.radioSessionMs}) {
        *pause = int(*pause * kCompression);
    }
    // The end poll and the release pause are set to fixed values rather than halved.
    t.endPollMs = 5;
    t.releasePauseMs = 0;
    return t;
}

// Chooses the read or write timing from the transfer type, so Bench can build either transfer the
// same way.
template <typename Transfer>
LinkTiming CompressedTiming();
template <>
LinkTiming CompressedTiming<ReadTransfer>() {
    return Compressed(LinkTiming::Read());
}
template <>
LinkTiming CompressedTiming<WriteTransfer>() {
    return Compressed(LinkTiming::Write());
}

// The fixed date keeps the encoded data file the same on every run, so two encodings of one
// codeplug can be compared as bytes.
QByteArray FileOf(const Codeplug& codeplug) {
    return EncodeDataFile(codeplug, App().FrqList, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
}

// A radio on a simulated port, with the transfer of one window.
template <typename Transfer>
struct Bench {
    // The members are built in the order they are declared, so the radio exists before the port
    // that refers to it, and the port before the transfer that refers to it.
    RadioSim radio;
    SimBytePort port{radio};
    Transfer transfer{port, nullptr, CompressedTiming<Transfer>()};
    // Every frame the radio received, in order, kept for the address checks.
    QList<QByteArray> frames;

    Bench(const QString& code, const QByteArray& image) : radio(code, image) {
        radio.SetIdleResetMs(kRadioIdleMs);
        transfer.SetPortName(QStringLiteral("/dev/simulated"));
        QObject::connect(&radio, &RadioSim::FrameReceived,
                         [this](const QByteArray& frame) { frames << frame; });
    }

    // Shows the window, presses OK and waits until the attempt comes to its end.
    bool Run() {
        transfer.Show();
        // The short wait lets the shown window finish starting before OK is pressed.
        QTest::qWait(80);
        return Ok();
    }
    bool Ok() {
        // The spy is set up before Ok(), so an AttemptEnded signal sent at once is not missed.
        QSignalSpy ended(&transfer, &RadioTransfer::AttemptEnded);
        transfer.Ok();
        if (!ended.wait(kAttemptTimeoutMs)) {
            return false;
        }
        // Only a success outcome counts; any other outcome, or no signal within the timeout, gives
        // false.
        return ended.takeFirst().at(0).value<TransferOutcome>() == TransferOutcome::Success;
    }
    // Collects the addresses of the frames that start with the given command letter.
    QList<int> Addresses(char command) const {
        QList<int> addresses;
        for (const QByteArray& frame : frames) {
            // Frames shorter than four bytes are skipped; bytes 1 and 2 form a big-endian address,
            // so 0x02 then 0xB0 gives 0x2B0.
            if (frame.size() >= 4 && frame[0] == command) {
                addresses << (uint8_t(frame[1]) << 8 | uint8_t(frame[2]));
            }
        }
        return addresses;
    }
};

// Lists the block addresses a full transfer should touch: 24 records (0, 16 to 256 in steps of 16,
// 896 to 976, and 0x2B0), each as two blocks at its start and 8 bytes further, so 48 addresses in
// that order.
QList<int> ExpectedBlockAddresses() {
    QList<int> records{0};
    for (int n = 1; n <= 16; ++n)
        records << 16 * n;
    for (int k = 56; k <= 61; ++k)
        records << 16 * k;
    records << 0x2B0;
    QList<int> blocks;
    for (int record : records)
        blocks << record << record + 8;
    return blocks;
}

// A simulated port that notes when each write was handed to it.
struct TimedPort : SimBytePort {
    using SimBytePort::SimBytePort;
    // Started at the first write, so each time is counted from that write.
    QElapsedTimer clock;
    QList<std::pair<QByteArray, qint64>> writes;
    bool Write(const QByteArray& bytes) override {
        if (!clock.isValid()) {
            clock.start();
        }
        // The time is noted before the bytes go on, so the timestamp records when the write was
        // handed over.
        writes.append({bytes, clock.nsecsElapsed()});
        return SimBytePort::Write(bytes);
    }
};

}  // namespace

Q_DECLARE_METATYPE(SimFaults)
Q_DECLARE_METATYPE(BytePort::OpenError)

class TestLink : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    Codeplug radioCodeplug_;

    QByteArray RadioImage(const Codeplug& codeplug) {
        return RadioImageFromDataFile(FileOf(codeplug), *codeplug.model);
    }

  private slots:
    void init() {
        // A fresh application fixture for every test, destroyed again in cleanup, so no state is
        // shared between tests.
        app_ = std::make_unique<AppFixture>();
        App().all.ComPort = QStringLiteral("/dev/simulated");
        // A fixed seed gives the same random codeplug on every run.
        QRandomGenerator random(16);
        radioCodeplug_ = RandomCodeplug(random, 1);  // an XKM-V800 radio
        radioCodeplug_.channels[3].reset();          // an empty row
        // Twenty letters span two 16-byte message records; writeTimeOutAsksRetry checks both
        // records.
        radioCodeplug_.message.LineA = "ABCDEFGHIJKLMNOPQRST";
        radioCodeplug_.fun.Squelch = 12;  // out of range in the radio
    }
    void cleanup() { app_.reset(); }

    void readTakesOverOnlyAfterTheLastRecord_data() {
        QTest::addColumn<QList<int>>("fragments");
        QTest::addColumn<int>("strayBytes");
        QTest::newRow("whole replies") << QList<int>() << 0;
        QTest::newRow("fragments of 5, 4 and 3") << QList<int>{5, 4, 3} << 0;
        QTest::newRow("byte by byte") << QList<int>{1} << 0;
        QTest::newRow("a stray byte before the greeting reply") << QList<int>() << 1;
        QTest::newRow("two stray bytes, arriving apart") << QList<int>{1} << 2;
    }
    void readTakesOverOnlyAfterTheLastRecord() {
        QFETCH(QList<int>, fragments);
        QFETCH(int, strayBytes);
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        bench.port.SetFragments(fragments);
        bench.radio.SetFaults({.strayBytesBeforeGreeting = strayBytes});
        QSignalSpy progress(&bench.transfer, &RadioTransfer::ProgressChanged);
        QVERIFY(bench.Run());

        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});
        QCOMPARE(bench.Addresses('R'), ExpectedBlockAddresses());
        QCOMPARE(bench.transfer.ProgressMaximum(), 24);
        QCOMPARE(progress.last().at(0).toInt(), 24);
        QVERIFY(bench.transfer.ReadComplete());
        QVERIFY(!App().all.Modified);  // the window makes the read the program's
        ApplyReadToProgram(*bench.transfer.ReadCodeplug());
        QCOMPARE(App().all.ModelName, QStringLiteral("XKM-V800"));
        QCOMPARE(App().all.BandText, radioCodeplug_.bandText);
        QCOMPARE(App().EnMsg, radioCodeplug_.message);
        TFun validated = radioCodeplug_.fun;
        validated.ValidateRanges();
        QCOMPARE(App().Fun, validated);
        // After ValidateRanges the squelch of 12 becomes 5, and the program must hold the
        // validated values, not the raw ones.
        QCOMPARE(App().Fun.Squelch, 5);
        QVERIFY(App().all.Modified);
        // Channel 4 was reset in init, so its staging row must stay empty after the read is
        // applied.
        QVERIFY(!App().StagingTable.HoldsChannel(RowOfChannel(4)));
        QVERIFY(!App().ChannelTable.HoldsChannel(RowOfChannel(1)));  // until the take-over

        App().CurrentFile = QStringLiteral("old.dat");
        // The read reaches the channel table only here, and the take-over clears the current file
        // name.
        TakeOverReadData();
        QVERIFY(App().CurrentFile.isEmpty());
        for (int channel = 1; channel <= 16; ++channel) {
            QCOMPARE(App().ChannelTable.ReadChannelRow(RowOfChannel(channel)),
                     radioCodeplug_.channels[channel - 1]);
        }
        QSignalSpy close(&bench.transfer, &RadioTransfer::CloseRequested);
        // After the take-over the window asks to close within a second.
        QVERIFY(close.wait(1000));
    }

    void failedReadChangesNothing_data() {
        QTest::addColumn<SimFaults>("faults");
        QTest::newRow("silent in the middle") << SimFaults{.silentAfterFrames = 20};
        QTest::newRow("silent after an acknowledgement") << SimFaults{.silentAfterFrames = 4};
        QTest::newRow("wrong greeting reply") << SimFaults{.wrongGreetingReply = true};
        QTest::newRow("identification cut short") << SimFaults{.cutReplyShort = true};
        // A reply after its timer fired must not carry the dead attempt on.
        const int late = CompressedTiming<ReadTransfer>().replyTimeoutMs * 3 / 2;
        QTest::newRow("late greeting reply") << SimFaults{.lateReplyFrame = 1, .lateReplyMs = late};
        QTest::newRow("late identification") << SimFaults{.lateReplyFrame = 2, .lateReplyMs = late};
        QTest::newRow("late block reply") << SimFaults{.lateReplyFrame = 9, .lateReplyMs = late};
    }
    void failedReadChangesNothing() {
        QFETCH(SimFaults, faults);
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        bench.radio.SetFaults(faults);
        App().EnMsg.LineB = "KEEP";
        App().ChannelTable.ResetTable();
        App().StagingTable.ResetTable();
        // Cancel ends the failed attempt, so the rest of the test sees the state left after the
        // failure.
        app_->Answer({kAnswerCancel});
        QVERIFY(!bench.Run());
        QTest::qWait(CompressedTiming<ReadTransfer>().replyTimeoutMs);  // any late reply is in
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("检查所有连接及通信端口设置！")});
        QCOMPARE(app_->Boxes().front().kind, int(kRetryCancel));
        QVERIFY(bench.transfer.OkEnabled());
        QVERIFY(!bench.transfer.ReadComplete());
        // These are the fixture's values before any read, so a failed read must leave every one of
        // them unchanged.
        QCOMPARE(App().all.ModelName, QStringLiteral("XKM-U800"));
        QCOMPARE(App().all.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(App().EnMsg.LineB, QByteArray("KEEP"));
        QCOMPARE(App().Fun, TFun());
        QVERIFY(!App().StagingTable.HoldsChannel(RowOfChannel(1)));
        QVERIFY(!App().all.Modified);

        // A late reply must not wake the abandoned attempt; Retry then reads the radio.
        app_->ClearBoxes();
        // The answer queue is emptied before the second attempt.
        app_->Answer({});
        QVERIFY(bench.Ok());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});
        QCOMPARE(bench.transfer.ReadCodeplug()->message, radioCodeplug_.message);
    }

    void retryAnswerStartsAgain() {
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        bench.radio.SetFaults({.silentAfterFrames = 9});
        app_->Answer({kAnswerRetry});
        QVERIFY(bench.Run());
        // The first attempt fails with the connection notice; the Retry answer starts a second
        // attempt, which succeeds.
        QCOMPARE(app_->Texts(), QStringList({"检查所有连接及通信端口设置！", "读取完成！"}));
    }

    void lineErrors_data() {
        QTest::addColumn<int>("breakAfterFrames");
        QTest::newRow("after the greeting") << 1;
        QTest::newRow("after the identification") << 2;
        QTest::newRow("in the middle") << 12;
    }
    void lineErrors() {
        QFETCH(int, breakAfterFrames);
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        bench.radio.SetFaults({.lineBreakAfterFrames = breakAfterFrames});
        QSignalSpy close(&bench.transfer, &RadioTransfer::CloseRequested);
        QVERIFY(bench.Run());  // the first line error of the window is retried without a word
        QVERIFY(close.wait(1000));
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});

        app_->ClearBoxes();
        // The new break comes 12 frames into the next attempt, counted from the frames the radio
        // has already received.
        bench.radio.SetFaults({.lineBreakAfterFrames = bench.radio.FramesReceived() + 12});
        // Waiting past the radio's idle time lets the radio drop the finished session before the
        // next attempt begins.
        QTest::qWait(kRadioIdleMs + 20);
        // A second line error in the same window is not retried: it ends the attempt with a plain
        // notice box.
        QVERIFY(!bench.Ok());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("检查所有连接及通信端口设置！")});
        QCOMPARE(app_->Boxes().front().kind, int(kNotice));
    }

    void unregisteredRadioIsNotRead() {
        Bench<ReadTransfer> bench(QStringLiteral("9999"), RadioImage(radioCodeplug_));
        QVERIFY(!bench.Run());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("机型错误，是否强写？")});
        // The exchange stops after greeting and identification, with no block frames, and OK stays
        // disabled.
        QCOMPARE(bench.frames.size(), 2);  // greeting and identification
        QVERIFY(!bench.transfer.OkEnabled());
    }

    // The catalogue's notice, and beside it why the port did not open.
    void portThatCannotOpen_data() {
        QTest::addColumn<BytePort::OpenError>("error");
        QTest::addColumn<QString>("why");
        QTest::newRow("busy") << BytePort::OpenError::InUse
                              << "/dev/simulated is in use by another program";
        QTest::newRow("missing") << BytePort::OpenError::NoSuchPort
                                 << "/dev/simulated does not exist: is the cable plugged in?";
    }
    void portThatCannotOpen() {
        QFETCH(BytePort::OpenError, error);
        QFETCH(QString, why);
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        // Only the next open fails, with the error kind of this row.
        bench.port.FailNextOpen(error);
        QSignalSpy close(&bench.transfer, &RadioTransfer::CloseRequested);
        bench.transfer.Show();
        QVERIFY(close.wait(1000));
        // The notice text and the reason are joined by one line break in a single message.
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("无法打开端口！\n") + why});
        // The failed open was still tried on the configured port name.
        QCOMPARE(bench.port.OpenedName(), QStringLiteral("/dev/simulated"));
    }

    void writeFillsTheRadioRecordForRecord() {
        ApplyCodeplug(radioCodeplug_, App().ChannelTable);
        QRandomGenerator random(17);
        // The radio starts with another random codeplug (seed 17), so every record must actually
        // be overwritten to match.
        Bench<WriteTransfer> bench(QStringLiteral("7462"), RadioImage(RandomCodeplug(random, 1)));
        QSignalSpy progress(&bench.transfer, &RadioTransfer::ProgressChanged);
        QVERIFY(bench.Run());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("写入完成！")});
        // Together the W and Y frames cover the same 48 addresses as a read, and only the last
        // record's two blocks use Y.
        QCOMPARE(bench.Addresses('W') + bench.Addresses('Y'), ExpectedBlockAddresses());
        QCOMPARE(bench.Addresses('Y'), QList<int>({0x2B0, 0x2B8}));
        const QByteArray file = FileOf(radioCodeplug_);
        const QByteArray radioFile =
            DataFileFromRadioImage(bench.radio.Image(), *radioCodeplug_.model, App().FrqList,
                                   QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        // The radio's image, turned back into a data file with the same fixed date, must equal the
        // file the codeplug encodes to.
        QCOMPARE(HexOf(radioFile), HexOf(file));
        QCOMPARE(bench.radio.Image().left(16), QByteArray(16, char(0xFF)));
        QCOMPARE(progress.last().at(0).toInt(), 0);  // back to the start after the notice
        QCOMPARE(bench.transfer.ProgressMaximum(), 24);
        QVERIFY(bench.transfer.OkEnabled());
        // After the write the program's channel map equals the map built from the written
        // codeplug.
        QCOMPARE(App().all.ChannelMap, BuildChannelMaps(radioCodeplug_).channelMap);

        // The next radio at once, and any byte after a block write counts.
        bench.radio.SetFaults({.writeReply = 0x15});
        app_->ClearBoxes();
        QVERIFY(bench.Ok());
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("写入完成！")});
    }

    void writeToAnotherModel_data() {
        QTest::addColumn<QString>("radioCode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("thinkingMs");
        QTest::addColumn<bool>("written");
        QTest::newRow("other model, Yes") << "7461" << int(kAnswerYes) << 0 << true;
        QTest::newRow("other model, No") << "7461" << int(kAnswerNo) << 0 << false;
        QTest::newRow("unregistered, Yes") << "ABCD" << int(kAnswerYes) << 0 << true;
        // The radio has left its session by the time the person answers.
        QTest::newRow("other model, Yes after a while")
            << "7461" << int(kAnswerYes) << 3 * kRadioIdleMs << true;
    }
    void writeToAnotherModel() {
        QFETCH(QString, radioCode);
        QFETCH(int, answer);
        QFETCH(int, thinkingMs);
        QFETCH(bool, written);
        ApplyCodeplug(radioCodeplug_, App().ChannelTable);
        Bench<WriteTransfer> bench(radioCode, QByteArray(kRadioMemorySize, char(0xFF)));
        app_->Answer({answer});
        // Installing an empty handler returns the fixture's handler, which the wrapper then calls
        // after the pause.
        MessageBoxHandler answerAtOnce = SetMessageBoxHandler({});
        // The wrapper waits thinkingMs before each answer, which simulates a person taking time to
        // decide.
        SetMessageBoxHandler([&](const QString& caption, const QString& text, int kind) {
            QTest::qWait(thinkingMs);
            return answerAtOnce(caption, text, kind);
        });
        QCOMPARE(bench.Run(), written);
        QCOMPARE(app_->Texts().front(), QStringLiteral("是否强制改写？"));
        QCOMPARE(app_->Boxes().front().kind, int(kYesNo));
        // The completion notice appears only when the write goes ahead.
        QCOMPARE(app_->Texts().size(), written ? 2 : 1);  // one question, then the notice
        const QByteArray bandRecord = bench.radio.Image().mid(0x3D0, 16);
        // The record at 0x3D0 shows whether the write reached the radio: it holds the written
        // bytes, or the erased 0xFF fill of a radio left alone.
        QCOMPARE(bandRecord.mid(3, 5), written ? QByteArray("2647P") : QByteArray(5, char(0xFF)));
        QCOMPARE(bench.transfer.OkEnabled(), written);
    }

    void modelComparison() {
        AppFixture app;
        // A 32-channel model with its own code, added next to the catalogue's models.
        auto big = std::make_unique<TMacType>("7470", "XKM-X32", 32);
        App().MacList.Add(std::move(big));
        const TMacType& u800 = *App().MacList.ModelAt(0);
        // The same code as the model gives SameModel, another or unknown code asks the user, and
        // the added 32-channel model's code is refused.
        QCOMPARE(CompareModels("7461", u800), ModelComparison::SameModel);
        QCOMPARE(CompareModels("7462", u800), ModelComparison::Ask);
        QCOMPARE(CompareModels("9999", u800), ModelComparison::Ask);
        QCOMPARE(CompareModels("7470", u800), ModelComparison::Refused);
    }

    void writeTimeOutAsksRetry() {
        ApplyCodeplug(radioCodeplug_, App().ChannelTable);
        Bench<WriteTransfer> bench(QStringLiteral("7462"),
                                   QByteArray(kRadioMemorySize, char(0xFF)));
        // The radio stops answering after 30 frames, part way through the write; the Retry answer
        // starts a second attempt that completes.
        bench.radio.SetFaults({.silentAfterFrames = 30});
        app_->Answer({kAnswerRetry});
        QVERIFY(bench.Run());
        QCOMPARE(app_->Texts(), QStringList({"检查所有连接及通信端口设置！", "写入完成！"}));
        // The 20-letter line from init spans two records: the first holds the first 16 letters,
        // the second holds the last four (0x51 to 0x54) and is padded with 0xFF.
        QCOMPARE(bench.radio.Image().mid(0x380, 16),
                 RecordBytes(TBWriteRead::EncodeMessage("ABCDEFGHIJKLMNOP")));
        QCOMPARE(HexOf(bench.radio.Image().mid(0x390, 16)),
                 QStringLiteral("51 52 53 54 FF FF FF FF FF FF FF FF FF FF FF FF"));
    }

    void unencodableRowStopsTheWriteBeforeTheRadio() {
        ApplyCodeplug(radioCodeplug_, App().ChannelTable);
        // No editor lets such a text in; a damaged table must still not reach the radio.
        App().ChannelTable.FillChannelRow(RowOfChannel(2),
                                          {460.0, 460.0, "bad", "", 1, 0, 1, 1, 1});
        Bench<WriteTransfer> bench(QStringLiteral("7462"),
                                   QByteArray(kRadioMemorySize, char(0xFF)));
        // No frame reaches the radio, and the error names channel 2 while OK stays enabled.
        QVERIFY(!bench.Run());
        QVERIFY(bench.frames.isEmpty());
        QVERIFY(app_->Texts().front().contains("Channel 2"));
        QVERIFY(bench.transfer.OkEnabled());
    }

    // The write window's read back: it tells whether the radio holds what was sent, and
    // where it does not.
    void writeReadsBackWhenAsked_data() {
        QTest::addColumn<int>("corruptAddress");
        QTest::addColumn<QString>("told");
        QTest::newRow("as written") << -1 << "Read back: the radio holds everything as written.";
        // Channel n lies at record 16 * n, so channel 5 is the record at 0x50, and 0x53 is its
        // fourth byte.
        QTest::newRow("a wrong byte in channel 5")
            << 0x53
            << "Read back: the radio differs from what was written:\nrecord at 0x0050 holds ";
    }
    void writeReadsBackWhenAsked() {
        QFETCH(int, corruptAddress);
        QFETCH(QString, told);
        ApplyCodeplug(radioCodeplug_, App().ChannelTable);
        Bench<WriteTransfer> bench(QStringLiteral("7462"),
                                   QByteArray(kRadioMemorySize, char(0xFF)));
        bench.radio.SetFaults({.corruptAddress = corruptAddress});
        bench.transfer.SetVerify(true);
        // The transfer succeeds only when the read back matches; both rows show the completion
        // notice and then the read-back report.
        QCOMPARE(bench.Run(), corruptAddress < 0);
        QCOMPARE(app_->Texts().size(), 2);
        QCOMPARE(app_->Texts()[0], QStringLiteral("写入完成！"));
        QVERIFY2(app_->Texts()[1].startsWith(told), qPrintable(app_->Texts()[1]));
        // The read back covers the same 48 block addresses as a plain read.
        QCOMPARE(bench.Addresses('R'), ExpectedBlockAddresses());
        QVERIFY(bench.transfer.OkEnabled());
    }

    // Two transfers in one process, each on its own port with its own values: a read of one
    // radio while another radio is written.
    void transfersRunSideBySide() {
        QRandomGenerator random(18);
        const Codeplug toWrite = RandomCodeplug(random, 0);
        Bench<ReadTransfer> reading(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        Bench<WriteTransfer> writing(QStringLiteral("7461"),
                                     QByteArray(kRadioMemorySize, char(0xFF)));
        // The write takes its codeplug from this source, not from the program's tables, so the two
        // benches share no values.
        writing.transfer.SetCodeplugSource([&toWrite] { return toWrite; });
        QSignalSpy readEnded(&reading.transfer, &RadioTransfer::AttemptEnded);
        QSignalSpy writeEnded(&writing.transfer, &RadioTransfer::AttemptEnded);
        reading.transfer.Show();
        writing.transfer.Show();
        QTest::qWait(80);
        reading.transfer.Ok();
        writing.transfer.Ok();
        // Both OKs are pressed in one turn of the event loop, so the two attempts overlap; the
        // wait ends when both have ended.
        QTRY_VERIFY_WITH_TIMEOUT(!readEnded.isEmpty() && !writeEnded.isEmpty(), kAttemptTimeoutMs);
        QCOMPARE(readEnded.first().at(0).value<TransferOutcome>(), TransferOutcome::Success);
        QCOMPARE(writeEnded.first().at(0).value<TransferOutcome>(), TransferOutcome::Success);
        QCOMPARE(reading.transfer.ReadCodeplug()->channels, radioCodeplug_.channels);
        // The written radio's image must equal the image encoded from the codeplug that was sent.
        QCOMPARE(HexOf(writing.radio.Image()), HexOf(RadioImage(toWrite)));
    }

    // Each letter of the greeting waits its pause after the letter before it, also when the
    // event loop is late for one of them.
    void greetingLettersKeepTheirPauses() {
        RadioSim radio(QStringLiteral("7461"), QByteArray(kRadioMemorySize, char(0xFF)));
        TimedPort port(radio);
        port.Open(QStringLiteral("/dev/simulated"));
        // The engine runs directly on the timed port with the real, uncompressed read timing.
        LinkEngine engine(port, LinkTiming::Read());
        engine.StartAttempt();
        const int greetingPause = LinkTiming::Read().greetingPauseMs;
        // Just after the first pause, a 3.5 ms busy loop blocks the event loop and makes one
        // letter's timer fire late.
        QTimer::singleShot(greetingPause + 1, Qt::PreciseTimer, [] {
            QElapsedTimer busy;
            busy.start();
            while (busy.nsecsElapsed() < 3'500'000) {
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(port.writes.size(), 9, 2000);  // 0x02, PROGRAM, 0x02
        // Gaps 2 to 7 lie between the greeting's letters, and each must be at least 2 ms even
        // after the delayed one.
        for (int i = 2; i < 8; ++i) {
            const qint64 gap = port.writes[i].second - port.writes[i - 1].second;
            QVERIFY2(gap >= 2'000'000, qPrintable(QStringLiteral("gap %1: %2 ns").arg(i).arg(gap)));
        }
        // The attempt is abandoned so that nothing keeps running after the test.
        engine.Abandon();
    }

    // A radio out of step or flooding the line ends in one of three honest ways: a failure,
    // a question that lists what no radio of the model can hold, or the radio's true data.
    void hostileRadioEndsHonestly_data() {
        QTest::addColumn<SimFaults>("faults");
        QTest::addColumn<int>("answer");
        QTest::newRow("flood of 0x06") << SimFaults{.floodAckAfterFrames = 2} << int(kAnswerNo);
        QTest::newRow("a stray byte 1 ms after each reply")
            << SimFaults{.strayByteAfterReplyMs = 1} << int(kAnswerNo);
        QTest::newRow("a stray byte 8 ms after each reply")
            << SimFaults{.strayByteAfterReplyMs = 8} << int(kAnswerNo);
    }
    void hostileRadioEndsHonestly() {
        QFETCH(SimFaults, faults);
        QFETCH(int, answer);
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        bench.radio.SetFaults(faults);
        // The queued answers are used in order: OK, then this row's answer to any question, then
        // Cancel.
        app_->Answer({kAnswerOk, answer, kAnswerCancel});
        const bool ended = bench.Run();
        const QStringList texts = app_->Texts();
        // Any first text other than the completion notice means the attempt failed.
        if (texts.front() != QStringLiteral("读取完成！")) {
            // A failure: no reply as the protocol wants, or an identification garbled into
            // the code of no model.
            QCOMPARE(texts.size(), 1);
            QVERIFY2(QStringList({"检查所有连接及通信端口设置！", "机型错误，是否强写？"})
                         .contains(texts.front()),
                     qPrintable(texts.front()));
            QVERIFY(!ended);
        } else if (texts.size() == 2) {
            QVERIFY2(texts[1].startsWith("The radio sent values that no XKM-V800 can hold"),
                     qPrintable(texts[1]));
            QCOMPARE(app_->Boxes()[1].kind, int(kYesNo));
            QCOMPARE(ended, answer == kAnswerYes);
        } else {
            QVERIFY(ended);
            // Otherwise the read succeeded and must hold the radio's true first channel and
            // message.
            QCOMPARE(*bench.transfer.ReadCodeplug()->channels.front(),
                     *radioCodeplug_.channels.front());
            QCOMPARE(bench.transfer.ReadCodeplug()->message, radioCodeplug_.message);
        }
        if (faults.floodAckAfterFrames >= 0) {
            // Every answer of a flood is longer than a block's answer.
            QCOMPARE(texts, QStringList{"检查所有连接及通信端口设置！"});
        }
        // The read is complete, and a codeplug is held, exactly when the attempt ended
        // successfully.
        QCOMPARE(bench.transfer.ReadComplete(), ended);
        QCOMPARE(bench.transfer.ReadCodeplug().has_value(), ended);
    }

    // A stray byte ahead of a block's answer would put every data byte one place late; the
    // read fails instead of taking the shifted block.
    void shiftedReadReplyFailsTheRead() {
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(radioCodeplug_));
        // Every block reply arrives with one extra byte in front of it.
        bench.radio.SetFaults({.strayByteBeforeReadReply = true});
        app_->Answer({kAnswerOk, kAnswerCancel});
        QVERIFY(!bench.Run());
        QCOMPARE(app_->Texts(), QStringList{"检查所有连接及通信端口设置！"});
        QVERIFY(!bench.transfer.ReadCodeplug().has_value());
    }

    // A radio holding what no radio of its model can hold: the user is asked, and the read
    // is taken over only on Yes.
    void impossibleValuesAreAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("kept") << int(kAnswerYes);
        QTest::newRow("not kept") << int(kAnswerNo);
    }
    void impossibleValuesAreAskedAbout() {
        QFETCH(int, answer);
        Codeplug codeplug = radioCodeplug_;
        // Only the first channel gets a receive frequency outside the model's range.
        codeplug.channels[0] = ChannelValues{60.60606, 151.0, "", "", 1, 0, 1, 1, 1};
        Bench<ReadTransfer> bench(QStringLiteral("7462"), RadioImage(codeplug));
        app_->Answer({kAnswerOk, answer});
        QCOMPARE(bench.Run(), answer == kAnswerYes);
        const QStringList texts = app_->Texts();
        QCOMPARE(texts.size(), 2);
        // The report counts channels from 1, so index 0 is named channel 1.
        QVERIFY2(texts[1].contains("channel 1: receive frequency 60.60606 MHz"),
                 qPrintable(texts[1]));
        QCOMPARE(app_->Boxes()[1].kind, int(kYesNo));
        QCOMPARE(bench.transfer.ReadCodeplug().has_value(), answer == kAnswerYes);
    }

    void impossibleValuesNameChannelAndValue_data() {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("tx");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QStringList>("expected");
        // Every row keeps the V800's band, except the two band rows.
        const QString band = QStringLiteral("136 - 174MHz");
        QTest::newRow("plausible") << 150.0 << 151.0 << "D023N" << band << QStringList();
        QTest::newRow("receive below the model")
            << 60.60606 << 151.0 << "" << band
            << QStringList{"channel 2: receive frequency 60.60606 MHz is outside 67 to 300 MHz"};
        QTest::newRow("transmit above the model")
            << 150.0 << 460.0125 << "" << band
            << QStringList{"channel 2: transmit frequency 460.01250 MHz is outside 67 to 300 MHz"};
        QTest::newRow("tone the radio cannot have")
            << 150.0 << 151.0 << "D089N" << band
            << QStringList{"channel 2: decode tone D089N is no tone of the radio"};
        QTest::newRow("band of the other model")
            << 150.0 << 151.0 << ""
            << "450 - 470MHz"
            << QStringList{"band \"450 - 470MHz\" is a band of the XKM-U800, not of the XKM-V800"};
        // An unknown band index: a band record read out of step comes back so.
        QTest::newRow("unknown band index")
            << 150.0 << 151.0 << ""
            << " 27 -  72MHz" << QStringList{"band \" 27 -  72MHz\" is not a band of the XKM-V800"};
    }
    void impossibleValuesNameChannelAndValue() {
        QFETCH(double, rx);
        QFETCH(double, tx);
        QFETCH(QString, tone);
        QFETCH(QString, band);
        QFETCH(QStringList, expected);
        Codeplug codeplug = radioCodeplug_;
        codeplug.bandText = band;
        // All channels are emptied and only index 1 is filled, so at most channel 2 can be
        // reported.
        for (auto& channel : codeplug.channels) {
            channel.reset();
        }
        codeplug.channels[1] = ChannelValues{rx, tx, tone, "", 1, 0, 1, 1, 1};
        // An empty list means nothing implausible was found, as in the "plausible" row.
        QCOMPARE(ImpossibleValues(codeplug, App().MacList), expected);
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
