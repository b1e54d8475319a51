/*
 * Checks that the tuning session turns a channel-table row into slider addresses, positions and
 * stored bytes, and checks how it talks to a simulated radio. A Bench wires a RadioSim to a
 * SimBytePort and a TuningSession, then records every frame the radio receives and every signal
 * the session emits. Each session action starts a sequence that ends with SequenceEnded(bool).
 * Most tests start a session, select channel 1 and clear the recorded frames, so only the frames
 * of the step under test are compared. The global channel table comes from an AppFixture that
 * init() rebuilds for each test.
 */
#include <QSignalSpy>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "link/TuningSession.h"
#include "sim/RadioCalibration.h"
#include "sim/SimBytePort.h"

namespace {

using namespace tuning;

// Upper bound in milliseconds for one sequence to end, and for the close signal; with the
// compressed timing a sequence that succeeds ends well inside it.
constexpr int kSequenceMs = 5000;

// The tuning pauses shortened: these tests look at behaviour, not at timing.
TuningTiming Compressed() {
    TuningTiming timing;
    timing.replyTimeoutMs = 200;
    timing.closeDelayMs = 20;
    timing.enableDelayMs = 20;
    timing.commandPauseMs = 1;
    timing.portOpenPauseMs = 0;
    return timing;
}

// Keeps every notice in arrival order, so a test that compares the whole list also proves no
// second notice was raised.
struct RecordedNotices : TuningNotices {
    QList<TransferNotice> told;
    void Tell(TransferNotice notice) override { told << notice; }
};

// Reaches the table through App(), so it is only valid between init() and cleanup(), while an
// AppFixture exists.
TChannelTable& Table() {
    return App().ChannelTable;
}

// Channel 1 on 462.5 MHz / 467.5 MHz, high power, decode none and encode 100.0.
void FillChannelOne(double tx = 467.5, const QString& encode = QStringLiteral("100.0"),
                    int power = 1) {
    // The row is written at RowOfChannel(1); tx defaults to 467.5 MHz and the encode tone to
    // 100.0, and a receive-only channel is made by passing ChannelValues::kNoTransmit with an
    // empty encode tone.
    Table().FillChannelRow(RowOfChannel(1), {462.5, tx, "", encode, power, 0, 0, 1, 1});
}

// A radio on a simulated port with a tuning session connected to it.
struct Bench {
    // The members are built in declaration order, so the radio exists before the port that takes
    // it, and the port and notices exist before the session that uses them; the spies are declared
    // after the session they watch.
    RadioSim radio{QStringLiteral("7461"), QByteArray(1024, char(0xFF))};
    SimBytePort port{radio};
    RecordedNotices notices;
    TuningSession session{port, notices, Compressed()};
    QList<QByteArray> frames;
    // The three spies count window requests and sequence results for the whole life of the bench,
    // including the connection made by Starts().
    QSignalSpy shown{&session, &TuningSession::ShowRequested};
    QSignalSpy closed{&session, &TuningSession::CloseRequested};
    QSignalSpy ended{&session, &TuningSession::SequenceEnded};

    // Without a port name set the session has no port to open; every frame the radio receives is
    // appended to frames.
    Bench() {
        session.SetPortName(QStringLiteral("/dev/simulated"));
        QObject::connect(&radio, &RadioSim::FrameReceived,
                         [this](const QByteArray& frame) { frames << frame; });
    }

    // Waits for the sequence in flight; true when it succeeded.
    bool SequenceSucceeds() {
        // Counting emissions from the current total lets one bench run several sequences in a row,
        // each waiting only for its own SequenceEnded.
        const int before = ended.count();
        const bool ends = QTest::qWaitFor([&] { return ended.count() > before; }, kSequenceMs);
        QTest::qWait(10);  // the last frame, which awaits no reply, reaches the radio
        // The result is the bool argument of the latest SequenceEnded, and a timeout counts as
        // failure.
        return ends && ended.last().at(0).toBool();
    }
    bool Starts() {
        session.Start();
        return SequenceSucceeds();
    }
    // Connects and selects channel 1 as the window does once it shows.
    bool StartsOnChannelOne() {
        if (!Starts()) {
            return false;
        }
        session.SelectChannel(TuningChannelOf(Table(), 1));
        // Clearing here keeps the connection frames and anything SelectChannel sent out of later
        // comparisons.
        frames.clear();
        return true;
    }
};

QByteArray Frame(const char* spaced) {
    return Hex(spaced);
}

}  // namespace

class TestTuning : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<AppFixture> app_;

  private slots:
    // A fresh fixture for each test isolates the global channel table, and ResetTable clears rows
    // that an earlier test filled.
    void init() {
        app_ = std::make_unique<AppFixture>();
        Table().ResetTable();
    }
    void cleanup() { app_.reset(); }

    // Tones are grouped by CTCSS range: 67.0 up to the 94.8 row give group 0, then 100.0, 183.5,
    // 218.1 and 254.1 give groups 1 to 4, any DCS code gives 5, and no tone, 66.9 or 254.2 give
    // -1.
    void toneGroup_data() {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<int>("group");
        QTest::newRow("none") << "" << -1;
        QTest::newRow("DCS") << "D023N" << 5;
        QTest::newRow("below 67.0") << "66.9" << -1;
        QTest::newRow("67.0") << "67.0" << 0;
        QTest::newRow("limit stays below") << "94.8" << 0;
        QTest::newRow("100.0") << "100.0" << 1;
        QTest::newRow("183.5") << "183.5" << 2;
        QTest::newRow("218.1") << "218.1" << 3;
        QTest::newRow("254.1") << "254.1" << 4;
        QTest::newRow("above 254.1") << "254.2" << -1;
    }
    void toneGroup() {
        QFETCH(QString, tone);
        QFETCH(int, group);
        QCOMPARE(ToneGroup(tone), group);
    }

    // The rows fit the second digit of the MHz text: 462.50000 gives 6 and 150.00000 gives 5, and
    // an empty text gives 0.
    void decadeDigit_data() {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("digit");
        QTest::newRow("462 MHz") << "462.50000" << 6;
        QTest::newRow("150 MHz") << "150.00000" << 5;
        QTest::newRow("no text") << "" << 0;
    }
    void decadeDigit() {
        QFETCH(QString, frequency);
        QFETCH(int, digit);
        QCOMPARE(DecadeDigit(frequency), digit);
    }

    void channelFromTable() {
        FillChannelOne();
        const TuningChannel channel = TuningChannelOf(Table(), 1);
        QCOMPARE(channel.rx, QStringLiteral("462.50000"));
        QCOMPARE(channel.decode, QString());  // the none word is not sent
        QCOMPARE(channel.encode, QStringLiteral("100.0"));
        QCOMPARE(channel.encodeGroup, 1);
        QCOMPARE(channel.powerIndex, 1);
        QCOMPARE(channel.rxDigit, 6);
        QCOMPARE(channel.txDigit, 6);
        QCOMPARE(TuningChannelNumbers(Table()), QList<int>{1});
    }

    // The test expects a fixed offset of 128 between slider and byte at this channel: a stored 200
    // shows as 72, and a position of 100 is stored as 228.
    void highPowerSlider() {
        FillChannelOne();
        const TuningChannel channel = TuningChannelOf(Table(), 1);
        QByteArray image(kImageSize, '\0');
        image[kHighPower + channel.txDigit] = char(200);
        QCOMPARE(SliderPosition(TuningSlider::Power, channel, image), 72);
        QCOMPARE(StoredByte(TuningSlider::Power, channel, 100), 228);
    }

    // With no transmit frequency and no encode tone, power and tone level are disabled while
    // sensitivity stays on, addressed by the receive digit 6; a disabled tone level reads as
    // position 0.
    void receiveOnlyChannel() {
        FillChannelOne(ChannelValues::kNoTransmit, QString());
        const TuningChannel channel = TuningChannelOf(Table(), 1);
        QVERIFY(!SliderEnabled(TuningSlider::Power, channel));
        QVERIFY(!SliderEnabled(TuningSlider::ToneLevel, channel));
        QVERIFY(SliderEnabled(TuningSlider::Sensitivity, channel));
        QCOMPARE(SliderAddress(TuningSlider::Sensitivity, channel), kSensitivity + 6);
        QCOMPARE(SliderPosition(TuningSlider::ToneLevel, channel, sim::DefaultCalibration()), 0);
    }

    // A connection sends 13 frames: a zero greeting of kGreetingLength bytes, then "02", the first
    // read, further frames and finally "42". The image then starts with the radio's whole
    // calibration block, which the oscillator and intermediate frequency texts are read from.
    void connectReadsTheBlock() {
        Bench bench;
        QVERIFY(bench.Starts());
        QCOMPARE(bench.shown.count(), 1);
        QCOMPARE(bench.frames.first(), QByteArray(kGreetingLength, '\0'));
        QCOMPARE(bench.frames.at(1), Frame("02"));
        QCOMPARE(bench.frames.at(2), Frame("53 00 00 10"));
        QCOMPARE(bench.frames.last(), Frame("42"));
        QCOMPARE(bench.frames.size(), 13);
        QCOMPARE(bench.session.Image().left(kBlockSize), bench.radio.Calibration());
        QCOMPARE(OscillatorText(bench.session.Image()), QStringLiteral("12.800MHz"));
        QCOMPARE(IntermediateText(bench.session.Image()), QStringLiteral("21.700MHz"));
    }

    // When the radio answers the greeting with the alternative identity, the session follows with
    // "4d 02" instead of "02" and still shows the window.
    void greetingAnsweredWithAlternative() {
        Bench bench;
        SimFaults faults;
        faults.tuningAltIdent = true;
        bench.radio.SetFaults(faults);
        QVERIFY(bench.Starts());
        QCOMPARE(bench.frames.at(1), Frame("4d 02"));
        QVERIFY(!bench.frames.contains(Frame("02")));
        QCOMPARE(bench.shown.count(), 1);
    }

    // Each row must end with exactly one notice, a close request and no show request: a radio that
    // falls silent after one or after five frames, an unknown model code, or a port whose opening
    // fails as in use.
    void failedConnectionClosesUnseen_data() {
        QTest::addColumn<QString>("modelCode");
        QTest::addColumn<int>("silentAfter");
        QTest::addColumn<bool>("portFails");
        QTest::addColumn<TransferNotice>("notice");
        QTest::newRow("silent radio") << "7461" << 1 << false << TransferNotice::ComError;
        QTest::newRow("silent in the reads") << "7461" << 5 << false << TransferNotice::ComError;
        QTest::newRow("unknown model") << "9999" << -1 << false << TransferNotice::ComError;
        QTest::newRow("port fails") << "7461" << -1 << true << TransferNotice::LPortError;
    }
    void failedConnectionClosesUnseen() {
        QFETCH(QString, modelCode);
        QFETCH(int, silentAfter);
        QFETCH(bool, portFails);
        QFETCH(TransferNotice, notice);
        Bench bench;
        // This row uses its own radio, port and session so the model code can vary; the bench only
        // lends its notice recorder.
        RadioSim radio(modelCode, {});
        SimBytePort port(radio);
        TuningSession session(port, bench.notices, Compressed());
        SimFaults faults;
        faults.silentAfterFrames = silentAfter;
        radio.SetFaults(faults);
        if (portFails) {
            port.FailNextOpen(BytePort::OpenError::InUse);
        }
        QSignalSpy shown(&session, &TuningSession::ShowRequested);
        QSignalSpy closed(&session, &TuningSession::CloseRequested);
        session.Start();
        QVERIFY(closed.wait(kSequenceMs));
        QCOMPARE(shown.count(), 0);
        QCOMPARE(bench.notices.told, QList<TransferNotice>{notice});
    }

    // A power byte of 200 is placed at kHighPower + 6 so the slider shows 72. Releasing it at 100
    // sends four frames, the third ending in e4, which is 228; the radio and the session's image
    // then both hold 228.
    void sliderAppliesHighPower() {
        FillChannelOne();
        Bench bench;
        QByteArray block = sim::DefaultCalibration();
        block[kHighPower + 6] = char(200);
        bench.radio.SetCalibration(block);
        QVERIFY(bench.StartsOnChannelOne());
        QCOMPARE(
            SliderPosition(TuningSlider::Power, bench.session.Channel(), bench.session.Image()),
            72);
        // A release only sends after a move has been reported, as the test without a move shows.
        bench.session.SliderMoved();
        bench.session.SliderReleased(TuningSlider::Power, 100);
        QVERIFY(bench.SequenceSucceeds());
        const QList<QByteArray> expected{Frame("58 00 00 04 00 00 75 46"),
                                         Frame("58 00 04 03 00 10 01"), Frame("58 00 16 01 e4"),
                                         Frame("42")};
        QCOMPARE(bench.frames, expected);
        QCOMPARE(uint8_t(bench.radio.Calibration().at(kHighPower + 6)), uint8_t(228));
        QCOMPARE(uint8_t(bench.session.Image().at(kHighPower + 6)), uint8_t(228));
    }

    // A typed value only counts after ValueKeyTyped, and 300 is stored as ff (255), so the written
    // byte never leaves the 0 to 255 range.
    void typedValueIsKeptInRange() {
        FillChannelOne();
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        bench.session.ValueKeyTyped();
        bench.session.ValueChanged(TuningSlider::Sensitivity, 300);
        QVERIFY(bench.SequenceSucceeds());
        QCOMPARE(bench.frames.at(0), Frame("58 00 00 04 00 00 25 46"));
        QCOMPARE(bench.frames.at(1), Frame("58 00 04 02 ff ff"));
        QCOMPARE(bench.frames.at(2), Frame("58 00 3e 01 ff"));
    }

    // Three cases must stay silent: a value change with no key typed, a release with no move, and
    // a typed change made while SelectChannel is refreshing the sliders, which is caught from
    // SlidersShown.
    void nothingIsSentWithoutAKeyOrWhileRefreshing() {
        FillChannelOne();
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        bench.session.ValueChanged(TuningSlider::Sensitivity, 10);    // no key typed
        bench.session.SliderReleased(TuningSlider::Sensitivity, 10);  // not moved
        QObject::connect(&bench.session, &TuningSession::SlidersShown, [&bench] {
            bench.session.ValueKeyTyped();
            bench.session.ValueChanged(TuningSlider::Sensitivity, 20);
        });
        bench.session.SelectChannel(TuningChannelOf(Table(), 1));
        QTest::qWait(50);
        QCOMPARE(bench.frames, QList<QByteArray>());
    }

    // With the receive-only channel, Apply on power or tone level sends nothing, while sensitivity
    // at 50 is sent and ends in 0x32, which is 50.
    void disabledSlidersSendNothing() {
        FillChannelOne(ChannelValues::kNoTransmit, QString());
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        bench.session.Apply(TuningSlider::Power, 50);
        bench.session.Apply(TuningSlider::ToneLevel, 50);
        QTest::qWait(50);
        QCOMPARE(bench.frames, QList<QByteArray>());
        bench.session.Apply(TuningSlider::Sensitivity, 50);
        QVERIFY(bench.SequenceSucceeds());
        QCOMPARE(bench.frames.at(2), Frame("58 00 3e 01 32"));
    }

    // A D023N encode tone puts the tone level in group 5, so the test expects the address 0x84
    // (132) and the value 0x63 (99); the second frame carries the "23 80" field that EncodeTone
    // gives for D023N.
    void dcsToneLevelGroup() {
        FillChannelOne(467.5, QStringLiteral("D023N"), 0);
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        bench.session.Apply(TuningSlider::ToneLevel, 99);
        QVERIFY(bench.SequenceSucceeds());
        QCOMPARE(bench.frames.at(1), Frame("58 00 04 03 23 80 00"));
        QCOMPARE(bench.frames.at(2), Frame("58 00 84 01 63"));  // 0x4C + 10 x 5 + 6
    }

    // After a write is answered with kAltAck, the sequence fails after its first frame and raises
    // one ComError, but closes nothing.
    void writeAnsweredWithAlternativeFails() {
        FillChannelOne();
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        SimFaults faults;
        faults.writeReply = char(kAltAck);
        bench.radio.SetFaults(faults);
        bench.session.Apply(TuningSlider::Sensitivity, 50);
        QVERIFY(!bench.SequenceSucceeds());
        QCOMPARE(bench.frames.size(), 1);
        QCOMPARE(bench.notices.told, QList<TransferNotice>{TransferNotice::ComError});
        QCOMPARE(bench.closed.count(), 0);  // the window stays usable
    }

    // Finish sends only "45" and closes without writing, so the calibration is left unchanged.
    void okSendsOnlyTheEnd() {
        FillChannelOne();
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        bench.session.Finish();
        QVERIFY(bench.closed.wait(kSequenceMs));
        QCOMPARE(bench.frames, QList<QByteArray>{Frame("45")});
        QCOMPARE(bench.radio.Calibration(), sim::DefaultCalibration());
    }

    // The restore must write back the block as read at the first connection, whether it runs at
    // once or after a change and a reconnect.
    void cancelRestoresTheConnectionBlock_data() {
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("right after showing") << false;
        QTest::newRow("after a change and a reconnect") << true;
    }
    void cancelRestoresTheConnectionBlock() {
        QFETCH(bool, reconnect);
        FillChannelOne();
        Bench bench;
        QByteArray original = sim::DefaultCalibration();
        original[0x9F] = 0x11;  // beyond what a restore writes
        bench.radio.SetCalibration(original);
        QVERIFY(bench.StartsOnChannelOne());
        // The reconnect re-reads the image, so it holds the sensitivity value 3; 0x9F is then
        // changed again in the radio only, and clearing frames keeps just the restore frames for
        // the count below.
        if (reconnect) {
            bench.session.Apply(TuningSlider::Sensitivity, 3);
            QVERIFY(bench.SequenceSucceeds());
            bench.session.Connect();
            QVERIFY(bench.SequenceSucceeds());
            QCOMPARE(uint8_t(bench.session.Image().at(kSensitivity + 6)), uint8_t(3));
            QByteArray changed = bench.radio.Calibration();
            changed[0x9F] = 0x22;
            bench.radio.SetCalibration(changed);
            bench.frames.clear();
        }
        bench.session.Restore();
        QVERIFY(bench.closed.wait(kSequenceMs));
        // The restore is 13 frames; the ten writes at indexes 2 to 11 each start with kWrite, and
        // their payloads after the header, joined in order, must equal the first kRestoreSize
        // bytes of the original.
        QCOMPARE(bench.frames.size(), 13);
        QByteArray written;
        for (int i = 2; i < 12; ++i) {
            QCOMPARE(uint8_t(bench.frames.at(i).at(0)), kWrite);
            written += bench.frames.at(i).mid(kReadHeaderLength);
        }
        QCOMPARE(written, original.left(kRestoreSize));
        QCOMPARE(bench.frames.last(), Frame("45"));
        QCOMPARE(bench.radio.Calibration().left(kRestoreSize), original.left(kRestoreSize));
        // ImageAtConnection still equals the original block after a reconnect, so the reconnect
        // does not replace it.
        QCOMPARE(bench.session.ImageAtConnection().left(kBlockSize), original);
        QCOMPARE(bench.notices.told, QList<TransferNotice>());
    }

    // A radio that goes silent during the restore must stop it with one ComError and a close. The
    // fourth write, at 0x30, is reported as the first unconfirmed one, and no "45" end frame is
    // sent.
    void silentRadioDuringRestore() {
        FillChannelOne();
        Bench bench;
        QVERIFY(bench.StartsOnChannelOne());
        SimFaults faults;
        faults.silentAfterFrames = bench.radio.FramesReceived() + 6;  // the fourth write
        bench.radio.SetFaults(faults);
        bench.session.Restore();
        QVERIFY(bench.closed.wait(kSequenceMs));
        QCOMPARE(bench.notices.told, QList<TransferNotice>{TransferNotice::ComError});
        QCOMPARE(bench.session.FirstUnconfirmedWrite(), 0x30);
        QVERIFY(!bench.frames.contains(Frame("45")));
    }

    // RestoreBlock writes a given block, here all 0x5A, over the first kRestoreSize bytes only;
    // the rest of the radio's calibration keeps its default.
    void restoreOfAFileBlock() {
        Bench bench;
        QVERIFY(bench.Starts());
        QByteArray block(kBlockSize, char(0x5A));
        bench.session.RestoreBlock(block);
        QVERIFY(bench.SequenceSucceeds());
        QCOMPARE(bench.radio.Calibration().left(kRestoreSize), block.left(kRestoreSize));
        QCOMPARE(bench.radio.Calibration().mid(kRestoreSize),
                 sim::DefaultCalibration().mid(kRestoreSize));
    }
};

QTEST_GUILESS_MAIN(TestTuning)
#include "tst_tuning.moc"
