/*
 * Drives the read and write windows and the port dialog with clicks and keys against a simulated
 * radio, checking their captions, progress, messages and how they finish. Each test gets a fresh
 * application fixture and a radio simulator built in init from a random codeplug, and cleanup
 * drops both again. Windows reach the simulator only through SimulatedPort, while the port-listing
 * tests open a pseudo-terminal radio of their own.
 */
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "image/DataFileCodec.h"
#include "link/MemoryMap.h"
#include "link/PortFacts.h"
#include "link/PortList.h"
#include "sim/PtyRadio.h"
#include "sim/SimBytePort.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadRadio.h"
#include "ui/SetPort.h"
#include "ui/WriteRadio.h"

// The radio windows and the port dialog, driven as a person drives them.
class TestLinkDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    // Rebuilt in every init; the ports made by SimulatedPort refer to it, so it has to outlive any
    // window that uses them.
    std::unique_ptr<RadioSim> radio_;

    // The lambda captures this, not the radio, so each call uses radio_ as it is at that moment
    // and builds a fresh SimBytePort on it.
    PortFactory SimulatedPort() {
        return [this] { return std::make_unique<SimBytePort>(*radio_); };
    }

  private slots:
    void init() {
        app_ = std::make_unique<AppFixture>();
        // A fixed seed makes the random codeplug, and so the radio's contents, the same on every
        // run.
        QRandomGenerator random(5);
        const Codeplug codeplug = RandomCodeplug(random, 0);
        // The codeplug is encoded as a data file and turned back into a radio image for the model
        // it names; that image becomes the simulator's memory.
        const QByteArray file =
            EncodeDataFile(codeplug, App().FrqList, QDateTime::currentDateTime());
        radio_ = std::make_unique<RadioSim>("7461", RadioImageFromDataFile(file, *codeplug.model));
    }
    void cleanup() {
        // Reverse of creation in init, so the radio built under the fixture goes before the
        // fixture itself.
        radio_.reset();
        app_.reset();
    }

    // Checks the window's fixed names and sizes, then one full read: OK is disabled while reading,
    // the dialog finishes Accepted, the progress bar ends full at 24 of 24, and a single
    // completion message is shown.
    void readWindowReadsAndCloses() {
        TfReadRadio window(nullptr, SimulatedPort());
        QCOMPARE(window.objectName(), QStringLiteral("fReadRadio"));
        QCOMPARE(window.windowTitle(), QStringLiteral("从对讲机读取信息"));
        QCOMPARE(window.ProgressBar()->objectName(), QStringLiteral("pBar"));
        QCOMPARE(window.ProgressBar()->width(), 300);
        QVERIFY(window.findChild<QTimer*>("TryTime"));
        QVERIFY(window.findChild<QTimer*>("ReTime"));
        QSignalSpy finished(&window, &QDialog::finished);
        window.show();
        QTest::qWait(100);
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QVERIFY(!window.OkButton()->isEnabled());
        // The read runs on the event loop; wait keeps it turning for up to ten seconds until
        // finished is emitted.
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.front().at(0).toInt(), int(QDialog::Accepted));
        QVERIFY(window.ReadComplete());
        QCOMPARE(window.ProgressBar()->maximum(), 24);
        QCOMPARE(window.ProgressBar()->value(), 24);
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});
    }

    void cancelWhileTheRadioIsSilent() {
        // The simulator stops answering after its first frame, so the read started by OK stalls.
        radio_->SetFaults({.silentAfterFrames = 1});
        TfReadRadio window(nullptr, SimulatedPort());
        window.show();
        QTest::qWait(100);
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QTest::qWait(600);
        window.findChild<QPushButton*>("btnCancel")->click();
        QTest::qWait(1500);  // past the reply timer: nothing may be asked any more
        QVERIFY(app_->Boxes().isEmpty());
        QVERIFY(!window.ReadComplete());
    }

    // Two writes through one window: after each, OK is enabled again and the progress bar is back
    // at zero, and the window stays open with one completion message per write.
    void writeWindowStaysOpenForTheNextRadio() {
        TfWriteRadio window(nullptr, SimulatedPort());
        QCOMPARE(window.windowTitle(), QStringLiteral("向对讲机写数据"));
        window.show();
        QTest::qWait(100);
        for (int radio = 0; radio < 2; ++radio) {
            QTest::mouseClick(window.OkButton(), Qt::LeftButton);
            QVERIFY(!window.OkButton()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(window.OkButton()->isEnabled(), 10000);
            QCOMPARE(window.ProgressBar()->value(), 0);
        }
        QVERIFY(window.isVisible());
        QCOMPARE(app_->Texts(), QStringList({"写入完成！", "写入完成！"}));
    }

    // With ComPort cleared the open fails once the window is shown, without any click; the dialog
    // then finishes by itself, and the message joins a fixed text and the port's error on a second
    // line.
    void portThatCannotOpenClosesTheWindow() {
        App().all.ComPort.clear();
        TfReadRadio window(nullptr);  // a real serial port with no name
        QSignalSpy finished(&window, &QDialog::finished);
        window.show();
        QVERIFY(finished.wait(2000));
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("无法打开端口！\nno port is chosen")});
    }

    // What the port listing says of a pseudo-terminal, and of a port refused for lack of
    // permission.
    void portFactsSayWhatIsKnown() {
        RadioSim radio("7461", QByteArray(kRadioMemorySize, char(0xFF)));
        PtyRadio line(radio);
        QString error;
        QVERIFY2(line.Open(&error), qPrintable(error));
        const PortFacts facts = DescribePort(line.DevicePath());
        QCOMPARE(facts.openError, BytePort::OpenError::None);
        QCOMPARE(PortFactsLine(facts), line.DevicePath() + QStringLiteral(" - free"));
        // The refused case is built with FailedOpen rather than provoked; the expected advice
        // names the group owning the device file, read through QFileInfo, both in the sentence and
        // in the usermod command.
        const PortFacts refused =
            FailedOpen(line.DevicePath(), BytePort::OpenError::PermissionDenied);
        const QString group = QFileInfo(line.DevicePath()).group();
        QCOMPARE(WhyNotOpen(refused),
                 QStringLiteral("%1 may be opened only by members of the group '%2': sudo usermod "
                                "-aG %2 $USER, then log in again")
                     .arg(line.DevicePath(), group));
    }

    // A stored port missing from the list leaves the chooser on its first entry and Cancel keeps
    // the stored value; a stored port that is listed is preselected and OK stores it again.
    void portDialogOffersTheSimulatedRadio() {
        RadioSim radio("7461", QByteArray(kRadioMemorySize, char(0xFF)));
        PtyRadio line(radio);
        QString error;
        QVERIFY2(line.Open(&error), qPrintable(error));
        // Makes the pseudo-terminal's path appear among the ports that TfSetPort offers.
        AnnounceSimulatedPort(line.DevicePath());

        App().all.ComPort = QStringLiteral("COM99");  // an adapter that is gone
        {
            TfSetPort dialog(nullptr);
            QComboBox* chooser = dialog.PortChooser();
            QCOMPARE(chooser->objectName(), QStringLiteral("cbCom"));
            QVERIFY(chooser->findText(line.DevicePath()) >= 0);
            QCOMPARE(chooser->currentIndex(), 0);
            dialog.findChild<QPushButton*>("btnCancel")->click();
            QCOMPARE(App().all.ComPort, QStringLiteral("COM99"));
        }
        App().all.ComPort = line.DevicePath();
        {
            TfSetPort dialog(nullptr);
            QCOMPARE(dialog.PortChooser()->currentText(), line.DevicePath());
            dialog.findChild<QPushButton*>("btnOk")->click();
            QCOMPARE(App().all.ComPort, line.DevicePath());
        }
        WithdrawSimulatedPort();
    }

    // Whenever OK is enabled again it holds the focus, so Enter starts the next attempt: the
    // next radio after a write, a new read after Cancel on the question of a silent radio.
    void enterWritesTheNextRadio() {
        TfWriteRadio window(nullptr, SimulatedPort());
        window.show();
        // Focus and the default button act only in the active window, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.OkButton()->isEnabled(), 10000);
        QCOMPARE(QApplication::focusWidget(), window.OkButton());
        QVERIFY(window.OkButton()->isDefault());

        // Return goes to the widget holding focus, just shown to be OK, so this starts the second
        // write.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!window.OkButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(window.OkButton()->isEnabled(), 10000);
        QVERIFY(window.isVisible());
        QCOMPARE(app_->Texts(), QStringList({"写入完成！", "写入完成！"}));
    }
    void enterReadsAgainAfterCancel() {
        // Only the first frame gets through, so the read stalls until the question about the
        // silent radio has been answered.
        radio_->SetFaults({.silentAfterFrames = 1});
        TfReadRadio window(nullptr, SimulatedPort());
        QSignalSpy finished(&window, &QDialog::finished);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.OkButton()->isEnabled(), 5000);  // Cancel was answered
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("检查所有连接及通信端口设置！")});
        QCOMPARE(QApplication::focusWidget(), window.OkButton());
        QVERIFY(window.OkButton()->isDefault());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the radio answers again
        QVERIFY(finished.wait(10000));
        QVERIFY(window.ReadComplete());
    }

    // A caption longer than the window's controls widens the window, so that the title bar
    // shows it whole.
    void longCaptionShowsWhole() {
        // An English.Ini in the fixture directory supplies only this caption; language index 1
        // named English makes the window read it when it is built.
        const QString caption = QStringLiteral("Write the data of this program into the radio");
        WriteBytes(app_->Dir() + "English.Ini",
                   "[fWriteRadio]\nfWriteRadio.Caption=" + caption.toUtf8() + "\n");
        App().all.LanguageIndex = 1;
        App().all.LanguageName = QStringLiteral("English");
        TfWriteRadio window(nullptr, SimulatedPort());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), caption);
        // The window is at least as wide as TitleBarWidth for the caption, while the progress bar
        // keeps its 300 pixels, so the extra width belongs to the window.
        QVERIFY(window.width() >= TitleBarWidth(caption));
        QCOMPARE(window.ProgressBar()->width(), 300);
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLinkDialogs)
#include "tst_linkdialogs.moc"
