/*
 * Checks ProductionStation and the TfProduction window against simulated radios on an in-memory
 * cable. A started station writes each radio plugged into its cable once and may verify it. It
 * refuses a radio of another model and reports every radio once through RadioDone. Cable delivers
 * bytes in both directions on a later event-loop turn, so each test must spin the loop with qWait,
 * QTRY or QSignalSpy::wait. Each test gets a fresh AppFixture and a codeplug built from the same
 * seed, so the expected image is the same every run.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "image/DataFileCodec.h"
#include "link/MemoryMap.h"
#include "link/ProductionStation.h"
#include "sim/RadioSim.h"
#include "ui/Production.h"

namespace {

// A cable on which the test plugs radios and takes them off again.
class Cable : public BytePort {
  public:
    // Replugging first cuts every connection from the previous radio to this cable, so a radio
    // taken off feeds no more input; Plug(nullptr) only unplugs.
    void Plug(RadioSim* radio) {
        if (radio_) {
            radio_->disconnect(this);
        }
        radio_ = radio;
        if (radio_) {
            connect(radio_, &RadioSim::Reply, this, [this](const QByteArray& reply) {
                // The reply arrives on a later turn of the event loop, as a real line's would, and
                // is dropped if the port was closed in the meantime.
                QTimer::singleShot(0, this, [this, reply] {
                    if (open_) {
                        input_ += reply;
                        emit DataAvailable();
                    }
                });
            });
        }
    }
    OpenError Open(const QString&) override {
        open_ = true;
        return OpenError::None;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void DiscardInput() override { input_.clear(); }
    void DiscardOutput() override {}
    // With no radio plugged the bytes are lost, yet an open port still reports them as sent, like
    // writing to an empty cable.
    bool Write(const QByteArray& bytes) override {
        if (open_ && radio_) {
            // The radio pointer is captured by value, so bytes already in flight still reach the
            // radio they were written to after a replug.
            QTimer::singleShot(0, this, [radio = radio_, bytes] { radio->Receive(bytes); });
        }
        return open_;
    }
    qint64 BytesToWrite() const override { return 0; }
    // Hands over everything received so far and leaves the buffer empty.
    QByteArray ReadAll() override { return std::exchange(input_, {}); }
    QString ErrorText() const override { return {}; }

  private:
    RadioSim* radio_ = nullptr;
    bool open_ = false;
    QByteArray input_;
};

// The protocol at half its pauses, the radio's patience with it.
ProductionOptions FastOptions() {
    ProductionOptions options;
    // Both timings get the halved reply timeout and greeting pause and a 1 ms end poll; Radio
    // halves the simulator's idle reset to match.
    for (LinkTiming* timing : {&options.readTiming, &options.writeTiming}) {
        timing->replyTimeoutMs /= 2;
        timing->greetingPauseMs /= 2;
        timing->endPollMs = 1;
    }
    options.lookPauseMs = 50;
    return options;
}

struct Radio {
    RadioSim sim;
    int writes = 0;  // completed write sessions
    // The radio's memory starts as kRadioMemorySize bytes of 0xFF.
    explicit Radio(const QString& code) : sim(code, QByteArray(kRadioMemorySize, char(0xFF))) {
        sim.SetIdleResetMs(RadioSim::kIdleResetMs / 2);
        // Counting finished write sessions lets a test prove a radio was written exactly once.
        QObject::connect(&sim, &RadioSim::WriteCompleted, [this] { ++writes; });
    }
};

}  // namespace

// The production line: radio after radio on one cable, several cables at once.
class TestProduction : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    Codeplug codeplug_;

    // Encodes the codeplug as a data file with a fixed timestamp, so the expected radio image is
    // identical in every call.
    QByteArray Image() const {
        return RadioImageFromDataFile(
            EncodeDataFile(codeplug_, App().FrqList, QDateTime(QDate(2026, 1, 1), QTime())),
            *codeplug_.model);
    }

  private slots:
    void init() {
        app_ = std::make_unique<AppFixture>();
        // Seed 21 gives the same random codeplug in every test.
        QRandomGenerator random(21);
        codeplug_ = RandomCodeplug(random, 0);
    }
    void cleanup() { app_.reset(); }

    void radiosOneAfterAnotherAreEachWrittenOnce() {
        Cable cable;
        ProductionOptions options = FastOptions();
        options.verify = true;
        ProductionStation station(cable, "cable", codeplug_, options);
        QSignalSpy done(&station, &ProductionStation::RadioDone);
        station.Start();
        std::vector<std::unique_ptr<Radio>> radios;
        for (int i = 0; i < 3; ++i) {
            radios.push_back(std::make_unique<Radio>(QStringLiteral("7461")));
            cable.Plug(&radios.back()->sim);
            // Returns once the station has reported this radio, at most after 10 s.
            QVERIFY(done.wait(10000));
            // Left on the cable, the radio is looked at again and again but not written.
            QTest::qWait(8 * options.lookPauseMs);
            QCOMPARE(done.size(), i + 1);
            // Waiting a reply timeout plus four look pauses after unplugging lets the station see
            // the empty cable, so the next radio counts as new.
            cable.Plug(nullptr);
            QTest::qWait(4 * options.lookPauseMs + options.readTiming.replyTimeoutMs);
        }
        for (const auto& radio : radios) {
            QCOMPARE(radio->writes, 1);
            // Compared as hex so a mismatch prints readably.
            QCOMPARE(HexOf(radio->sim.Image()), HexOf(Image()));
        }
        for (const QList<QVariant>& signal : done) {
            const auto result = signal.at(0).value<ProductionResult>();
            QCOMPARE(result.outcome, QStringLiteral("written"));
            QCOMPARE(result.verify, QStringLiteral("same"));
            QCOMPARE(result.modelCode, QStringLiteral("7461"));
        }
    }

    void twoCablesAtOnceAndAnotherModelRefused() {
        Cable first;
        Cable second;
        ProductionStation one(first, "one", codeplug_, FastOptions());
        ProductionStation two(second, "two", codeplug_, FastOptions());
        QSignalSpy oneDone(&one, &ProductionStation::RadioDone);
        QSignalSpy twoDone(&two, &ProductionStation::RadioDone);
        Radio same(QStringLiteral("7461"));
        Radio other(QStringLiteral("7462"));
        first.Plug(&same.sim);
        second.Plug(&other.sim);
        one.Start();
        two.Start();
        // Both stations run side by side on one event loop; this waits until each has reported a
        // radio.
        QTRY_VERIFY_WITH_TIMEOUT(!oneDone.isEmpty() && !twoDone.isEmpty(), 10000);
        QCOMPARE(oneDone.first().at(0).value<ProductionResult>().outcome,
                 QStringLiteral("written"));
        QCOMPARE(twoDone.first().at(0).value<ProductionResult>().outcome,
                 QStringLiteral("other model refused"));
        // The refused radio never finished a write session.
        QCOMPARE(other.writes, 0);
        QTest::qWait(8 * FastOptions().lookPauseMs);
        QCOMPARE(twoDone.size(), 1);  // refused once, not again while it stays on the cable
    }

    // The window: tick a cable, start, and the row counts the radio written; closing the
    // window ends the line.
    void windowRunsTheLineOnTheTickedCables() {
        ApplyCodeplug(codeplug_, App().ChannelTable);
        Radio radio(QStringLiteral("7461"));
        // For each ticked cable the window calls this factory, which returns a Cable already
        // plugged into the one simulated radio.
        TfProduction window(nullptr, {"cable A", "cable B"}, [&radio] {
            auto cable = std::make_unique<Cable>();
            cable->Plug(&radio.sim);
            return std::unique_ptr<BytePort>(std::move(cable));
        });
        window.Start();
        // Start with no cable ticked starts nothing and only shows this message.
        QCOMPARE(app_->Texts(), QStringList{"Tick the cables to write on first."});
        window.PortList()->item(1)->setCheckState(Qt::Checked);
        window.VerifyBox()->setChecked(true);
        window.Start();
        QTableWidget* rows = window.StationTable();
        // One row per ticked cable: column 0 names the cable, column 2 holds the last result, and
        // column 3 the count of radios written.
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("cable B"));
        QTRY_COMPARE_WITH_TIMEOUT(rows->item(0, 3)->text(), QStringLiteral("1"), 15000);
        QCOMPARE(rows->item(0, 2)->text(), QStringLiteral("7461 written, verify same"));
        QCOMPARE(radio.writes, 1);
        QVERIFY(window.Running());
        // Closing the window with reject stops every station it runs.
        window.reject();
        QVERIFY(!window.Running());
    }

    void stopInTheMiddleOfAWriteSaysSo() {
        Cable cable;
        ProductionStation station(cable, "cable", codeplug_, FastOptions());
        QSignalSpy done(&station, &ProductionStation::RadioDone);
        QSignalSpy stopped(&station, &ProductionStation::Stopped);
        Radio radio(QStringLiteral("7461"));
        // Stop is called from inside the simulator when it receives a frame starting with 'W'
        // whose third byte is 0x50, so the stop falls in the middle of the write.
        QObject::connect(&radio.sim, &RadioSim::FrameReceived, &station,
                         [&station](const QByteArray& frame) {
                             if (frame.startsWith('W') && uint8_t(frame[2]) == 0x50) {
                                 station.Stop();
                             }
                         });
        cable.Plug(&radio.sim);
        station.Start();
        QVERIFY(stopped.wait(10000));
        // The stopped radio is still reported, exactly once, as not written.
        QCOMPARE(done.size(), 1);
        const auto result = done.first().at(0).value<ProductionResult>();
        QCOMPARE(result.outcome, QStringLiteral("interrupted: the radio may be partly written"));
        QVERIFY(!result.written);
    }
};

QTEST_MAIN(TestProduction)
#include "tst_production.moc"
