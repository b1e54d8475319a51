/*
 * Drives the online tuning window against a simulated radio, through the same entry that opens it
 * from the main window. StartOnlineTuning creates a TfDebugFrm as a child of a plain parent widget
 * and makes its ports from RadioSim through SimBytePort. Each test gets a new fixture, an empty
 * channel table, a radio whose calibration differs from the default in one byte, and a new parent.
 * cleanup destroys the parent, then the radio, then the fixture, because ports made here refer to
 * radio_. The tests check that no window opens without a receive frequency, what the window shows
 * and writes, that Escape is ignored, that Cancel and OK both leave the calibration as it was, and
 * how a silent radio ends it.
 */
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "sim/RadioCalibration.h"
#include "sim/SimBytePort.h"
#include "ui/DebugFrm.h"

using namespace tuning;

// The online tuning window, opened as command 22 opens it and driven as a technician does.
class TestDebugFrm : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    std::unique_ptr<RadioSim> radio_;
    std::unique_ptr<QWidget> mainWindow_;
    QByteArray original_;

    PortFactory SimulatedPort() {
        // Every port the factory makes refers to radio_, so the radio must outlive the window.
        return [this] { return std::make_unique<SimBytePort>(*radio_); };
    }
    QPointer<TfDebugFrm> Open() {
        StartOnlineTuning(mainWindow_.get(), SimulatedPort());
        // Null when no window was made. The QPointer becomes null once the window deletes itself.
        return mainWindow_->findChild<TfDebugFrm*>();
    }
    template <typename T>
    static T* Control(QWidget* window, const char* name) {
        // Finds the control by object name and gives null if there is none.
        return window->findChild<T*>(QLatin1String(name));
    }
    // Shown, and enabled again after the connection.
    static bool ShowsUsable(TfDebugFrm* window) {
        // Polls for up to 5 seconds.
        return QTest::qWaitFor([window] { return window->isVisible() && window->isEnabled(); },
                               5000);
    }

  private slots:
    void init() {
        app_ = std::make_unique<AppFixture>();
        App().ChannelTable.ResetTable();
        original_ = sim::DefaultCalibration();
        // Changes one byte of the high-power entry so that original_ differs from the default
        // calibration, and a restore to defaults could not pass for a restore of what the radio
        // held.
        original_[kHighPower + 6] = char(200);
        radio_ = std::make_unique<RadioSim>("7461", QByteArray(1024, char(0xFF)));
        radio_->SetCalibration(original_);
        mainWindow_ = std::make_unique<QWidget>();
    }
    void cleanup() {
        mainWindow_.reset();
        radio_.reset();
        app_.reset();
    }

    void nothingOpensWithoutAReceiveFrequency() {
        // An empty table has no receive frequency, so no window opens and no frame is sent.
        QVERIFY(Open().isNull());
        QCOMPARE(radio_->FramesReceived(), 0);
    }

    void tuneAndCancel() {
        // Only channel 3 is filled, so the channel chooser starts on "3".
        App().ChannelTable.FillChannelRow(RowOfChannel(3), {462.5, 467.5, "", "", 1, 0, 0, 1, 1});
        QPointer<TfDebugFrm> window = Open();
        QVERIFY(window);
        // The window stays hidden while it connects.
        QVERIFY(!window->isVisible());
        QVERIFY(ShowsUsable(window));
        QCOMPARE(Control<QComboBox>(window, "cbChs")->currentText(), QStringLiteral("3"));
        QCOMPARE(Control<QLabel>(window, "lVco")->text(), QStringLiteral("12.800MHz"));
        QCOMPARE(Control<QLabel>(window, "lRx")->text(), QStringLiteral("462.50000"));
        QCOMPARE(Control<QSpinBox>(window, "tsPower")->value(), 72);
        QVERIFY(!Control<QSlider>(window, "tbCss")->isEnabled());  // no encode tone
        QCOMPARE(Control<QSpinBox>(window, "tsCss")->value(), 0);

        QSpinBox* sensitivity = Control<QSpinBox>(window, "tsScan");
        sensitivity->setFocus();
        sensitivity->selectAll();
        // Typing 300 into a spin box with a maximum of 255 leaves 255, and QTRY waits until the
        // radio holds that byte.
        QTest::keyClicks(sensitivity, QStringLiteral("300"));
        QTest::keyClick(sensitivity, Qt::Key_Return);
        QTRY_COMPARE(uint8_t(radio_->Calibration().at(kSensitivity + 6)), uint8_t(255));
        QCOMPARE(sensitivity->value(), 255);
        QVERIFY(Control<QLabel>(window, "fS1")->isVisibleTo(window));

        QVERIFY(ShowsUsable(window));
        QTest::mouseClick(Control<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
        // Cancel puts back the calibration the radio had, although a byte was changed.
        QCOMPARE(radio_->Calibration(), original_);
        QCOMPARE(app_->Boxes().size(), 0);
    }

    void escapeDoesNotEndTuning() {
        App().ChannelTable.FillChannelRow(RowOfChannel(1), {150.0, 150.0, "", "", 0, 0, 0, 1, 1});
        QPointer<TfDebugFrm> window = Open();
        QVERIFY(ShowsUsable(window));
        // Neither Escape nor close ends tuning: the window is still visible 50 ms later.
        QTest::keyClick(window, Qt::Key_Escape);
        window->close();
        QTest::qWait(50);
        QVERIFY(window && window->isVisible());
        QTest::mouseClick(Control<QPushButton>(window, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
        QCOMPARE(radio_->Calibration(), original_);
    }

    void captionsInEnglish() {
        QVERIFY(
            QFile::copy(QStringLiteral(XKM_LANG_DIR "/English.Ini"), app_->Dir() + "English.Ini"));
        App().all.LanguageIndex = 1;
        App().all.LanguageName = QStringLiteral("English");
        ChoiceTexts english;
        english.power = QStringList{QStringLiteral("Low"), QStringLiteral("High")};
        App().ChannelTable.SetChoices(english);
        App().ChannelTable.FillChannelRow(RowOfChannel(1), {150.0, 150.0, "", "", 0, 0, 0, 1, 1});
        QPointer<TfDebugFrm> window = Open();
        QVERIFY(ShowsUsable(window));
        // Matches CJK punctuation and the unified ideographs.
        const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}]"));
        QStringList untranslated;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // The value labels show the channel table's texts, not captions of their own.
            if (!label->font().bold() && label->text().contains(cjk)) {
                untranslated << label->objectName();
            }
        }
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text().contains(cjk)) {
                untranslated << button->objectName();
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char(' '))));
        QCOMPARE(window->windowTitle(), QStringLiteral("Online tuning"));
        // The caption comes from the English file, and the power text comes from the choices set
        // above for the channel's choice 0.
        QCOMPARE(Control<QLabel>(window, "lPower")->text(), QStringLiteral("Transmit power:Low"));
        QTest::mouseClick(Control<QPushButton>(window, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    }

    void silentRadioClosesUnseen() {
        App().ChannelTable.FillChannelRow(RowOfChannel(1), {150.0, 150.0, "", "", 0, 0, 0, 1, 1});
        SimFaults faults;
        // The radio stops answering after the first frame, so the window closes before it is ever
        // shown and only the communication error is told.
        faults.silentAfterFrames = 1;
        radio_->SetFaults(faults);
        QPointer<TfDebugFrm> window = Open();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
        QCOMPARE(app_->Texts(), QStringList{App().language.ComError});
    }

    void radioSilentDuringRestore() {
        App().ChannelTable.FillChannelRow(RowOfChannel(1), {150.0, 150.0, "", "", 0, 0, 0, 1, 1});
        QPointer<TfDebugFrm> window = Open();
        QVERIFY(ShowsUsable(window));
        SimFaults faults;
        // The radio stops answering five frames later, while Cancel is restoring the calibration.
        // The window still closes, and it tells the communication error.
        faults.silentAfterFrames = radio_->FramesReceived() + 5;
        radio_->SetFaults(faults);
        QTest::mouseClick(Control<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
        QCOMPARE(app_->Texts(), QStringList{App().language.ComError});
    }
};

QTEST_MAIN(TestDebugFrm)
#include "tst_debugfrm.moc"
