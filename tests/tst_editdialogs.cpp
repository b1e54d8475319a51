/*
 * Drives the channel edit, batch edit and function settings dialogs with simulated clicks and
 * keystrokes, then checks what they write into the application's channel table and function
 * record. Each test gets a fresh application fixture and an emptied channel table from init. Most
 * channel tests start from FillChannels, which clears the modified flag, so a set flag afterwards
 * can only come from the dialog. Data-driven tests pair a _data slot listing rows with a test slot
 * that fetches them. Dialogs opened by main-window commands are handled by a callback registered
 * with OnNextDialog before the command runs; the callback reads the dialog and closes it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "DialogFixtures.h"
#include "Fixtures.h"
#include "codeplug/FunctionBoxes.h"
#include "core/Globals.h"
#include "ui/BBatchEdit.h"
#include "ui/BFunSet.h"
#include "ui/BInfoEdit.h"
#include "ui/ChInfo.h"
#include "ui/EditControls.h"
#include "ui/MainFrm.h"
#include "ui/ToneOption.h"

namespace {

// Looks the push button up by object name and clicks it at its default position, as OK and Cancel
// are pressed throughout.
void Click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
}

// Gathers the current text of every function box in FunBoxes() order, so a test can compare the
// whole settings page with a single string list.
QStringList ShownTexts(const TfBFunSet& dialog) {
    QStringList texts;
    for (size_t n = 0; n < FunBoxes().size(); ++n) {
        texts << dialog.Box(int(n))->currentText();
    }
    return texts;
}

// The side key box is reached by object name because the dialog exposes no accessor for it.
QComboBox* SideKeyBox(const TfBFunSet& dialog) {
    return dialog.findChild<QComboBox*>("cbMonikey");
}

// Shorthand for the application's channel table, which every dialog under test writes into.
TChannelTable& Table() {
    return App().ChannelTable;
}

// Replaces the text of a box as a person does, and presses Enter.
void TypeInto(QLineEdit* edit, const QString& text) {
    // Selecting all and then deleting leaves the box empty before typing, so the new text never
    // mixes with the old one.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Channel 3 used, with an encode tone and low power; channel 4 receives only.
void FillChannels() {
    // The rows are written straight into the table rather than through a dialog, so the starting
    // state does not depend on the code under test.
    Table().FillChannelRow(RowOfChannel(3), {460.0, 465.0, {}, "67.0", 0, 0, 0, 1, 1});
    Table().FillChannelRow(RowOfChannel(4),
                           {461.0, ChannelValues::kNoTransmit, {}, {}, 0, 0, 1, 1, 1});
    // Filling sets the modified flag; clearing it lets tests check that only dialog actions set it
    // again.
    App().all.Modified = false;
}

}  // namespace

// The channel edit, batch edit and function settings dialogs.
class TestEditDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

  private slots:
    // The Qt application is set up once for the whole run, while fixture state is rebuilt for each
    // test.
    void initTestCase() { SetUpApplication(*qApp); }
    void init() {
        app_ = std::make_unique<AppFixture>();  // XKM-U800, 450 - 470MHz
        // Emptying the table here means each test starts from blank channels regardless of what an
        // earlier test wrote.
        Table().ResetTable();
    }
    // Dropping the fixture after every test keeps application state from leaking into the next
    // one.
    void cleanup() { app_.reset(); }

    void emptyChannel() {
        FillChannels();
        TfBInfoEdit dialog(nullptr, 3);
        dialog.show();
        // Moving the chooser from channel 3 to the unused channel 5 checks how an empty row is
        // shown.
        dialog.Chooser()->setValue(5);
        QCOMPARE(dialog.Receive()->text(), QString());
        QCOMPARE(dialog.Send()->text(), QString());
        QCOMPARE(dialog.ToneOf(kColDecode)->currentText(), QStringLiteral("无"));
        QCOMPARE(dialog.ToneOf(kColEncode)->currentText(), QStringLiteral("无"));
        QCOMPARE(dialog.ChoiceOf(kColBandwidth)->currentText(), QStringLiteral("宽带"));
        // The power choice of channel 3 stays on screen when moving to an empty channel, unlike
        // the tones and bandwidth, which show their defaults.
        QCOMPARE(dialog.ChoiceOf(kColPower)->currentText(), QStringLiteral("低"));  // kept
        for (int column : {kColScanAdd, kColBeatShift, kColBusyLock}) {
            QVERIFY(!dialog.CheckOf(column)->isChecked());
            QVERIFY(!dialog.CheckOf(column)->isEnabled());
        }
        // With no receive frequency the transmit box is disabled, so a channel can only be started
        // from its receive frequency.
        QVERIFY(!dialog.Send()->isEnabled());
        QVERIFY(dialog.Receive()->isEnabled());
        QVERIFY(dialog.Chooser()->isEnabled());
    }

    // Each accepted entry goes into the row at once. Channel 3: 460 / 465, encode 67.0, low
    // power, scan add; channel 4 receives only.
    void channelWriteThrough_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("told");
        // The message the application reports for a bad frequency; the fixture records it, and
        // rows expect it in "told".
        const QString errRange = QStringLiteral("频率出错！");
        QTest::newRow("new channel")
            << 5 << "eReceive"
            << "460.0125"
            << QStringList{"460.01250", "460.01250", "无", "无", "高", "宽带", "无", "无", "无"}
            << QStringList{};
        // A receive value of 700 is above the fixture's band, so the row ends up at the 470 upper
        // limit with the error reported, and transmit stays at 465.
        QTest::newRow("receive change keeps transmit")
            << 3 << "eReceive"
            << "700"
            << QStringList{"470.00000", "465.00000", "无", "67.0", "低", "宽带", "有", "无", "无"}
            << QStringList{errRange};
        // Channel 4 has no transmit frequency, so a new receive value of 462 is copied into
        // transmit as well.
        QTest::newRow("receive-only follows")
            << 4 << "eReceive"
            << "462"
            << QStringList{"462.00000", "462.00000", "无", "无", "低", "宽带", "无", "无", "无"}
            << QStringList{};
        // Clearing transmit also clears the encode tone, while receive and the other columns stay.
        QTest::newRow("transmit cleared")
            << 3 << "eSend"
            << "" << QStringList{"460.00000", "", "无", "无", "低", "宽带", "有", "无", "无"}
            << QStringList{};
        // Text that does not parse leaves the row as it was and reports the error followed by the
        // typed text in quotes.
        QTest::newRow("transmit that is no number")
            << 3 << "eSend"
            << "4.6.0"
            << QStringList{"460.00000", "465.00000", "无", "67.0", "低", "宽带", "有", "无", "无"}
            << QStringList{errRange + " \"4.6.0\""};
        // Clearing receive empties all nine columns, so the channel is no longer held.
        QTest::newRow("receive cleared") << 3 << "eReceive"
                                         << "" << QStringList(9, QString()) << QStringList{};
        QTest::newRow("decode 67")
            << 3 << "cbQT"
            << "67"
            << QStringList{"460.00000", "465.00000", "67.0", "67.0", "低", "宽带", "有", "无", "无"}
            << QStringList{};
        QTest::newRow("decode d023n")
            << 3 << "cbQT"
            << "d023n" << QStringList{"460.00000", "465.00000", "D777N", "67.0", "低",
                                      "宽带",      "有",        "无",    "无"}
            << QStringList{};
        QTest::newRow("encode D023n")
            << 3 << "cbDQT"
            << "D023n"
            << QStringList{"460.00000", "465.00000", "无", "D023N", "低", "宽带", "有", "无", "无"}
            << QStringList{};
        // Letters other than the leading D and the trailing one are removed, so "Dx0y23n" is
        // stored the same as "D023n".
        QTest::newRow("other letters dropped")
            << 3 << "cbDQT"
            << "Dx0y23n"
            << QStringList{"460.00000", "465.00000", "无", "D023N", "低", "宽带", "有", "无", "无"}
            << QStringList{};
    }
    void channelWriteThrough() {
        QFETCH(int, channel);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, row);
        QFETCH(QStringList, told);
        FillChannels();
        TfBInfoEdit dialog(nullptr, channel);
        dialog.show();
        QWidget* control = dialog.findChild<QWidget*>(box);
        auto* edit = qobject_cast<QLineEdit*>(control);
        // A box is either a plain line edit or an editable combo box; in a combo the typing goes
        // to its line edit.
        TypeInto(edit ? edit : qobject_cast<QComboBox*>(control)->lineEdit(), typed);
        QCOMPARE(ChannelRowTexts(RowOfChannel(channel)), row);
        QCOMPARE(app_->Texts(), told);
        QVERIFY(App().all.Modified);
        // An empty receive text means the row holds no channel and its transmit column becomes
        // read-only; a filled one means the reverse.
        QCOMPARE(Table().HoldsChannel(RowOfChannel(channel)), !row[0].isEmpty());
        QCOMPARE(Table().IsReadOnly(kColTx, RowOfChannel(channel)), row[0].isEmpty());
        // The dialog shows what the row holds.
        QCOMPARE(dialog.Receive()->text(), row[0]);
        QCOMPARE(dialog.Send()->text(), row[1]);
        QCOMPARE(dialog.Send()->isEnabled(), !row[0].isEmpty());
    }

    // After a transmit frequency the decode box is next, its tone ready to be typed over.
    void toneTypedAfterTransmit() {
        FillChannels();
        TfBInfoEdit dialog(nullptr, 3);
        dialog.show();
        // Enter in the transmit box moves focus on to the decode box with its text selected, so
        // the keys typed next replace the tone rather than being appended to it.
        TypeInto(dialog.Send(), QStringLiteral("466"));
        QLineEdit* decode = dialog.ToneOf(kColDecode)->lineEdit();
        QTest::keyClicks(decode, QStringLiteral("67"));
        QTest::keyClick(decode, Qt::Key_Return);
        QCOMPARE(Table().Text(kColDecode, RowOfChannel(3)), QStringLiteral("67.0"));
    }

    // A double-click on a tone box opens the picker; a picked tone goes into the channel, a
    // picker closed without a pick changes nothing.
    void pickedToneReachesTheChannel() {
        FillChannels();
        TfBInfoEdit dialog(nullptr, 3);
        dialog.show();
        QLineEdit* encode = dialog.ToneOf(kColEncode)->lineEdit();
        OnNextDialog<TfToneOption>([](TfToneOption* picker) {
            // The picker's third button switches to the grid whose cells the double-click below
            // picks from.
            picker->ButtonOf(2)->click();
            emit picker->GridOf(2)->cellDoubleClicked(8, 11);  // D525, inverted
        });
        QTest::mouseDClick(encode, Qt::LeftButton);
        QCOMPARE(Table().Text(kColEncode, RowOfChannel(3)), QStringLiteral("D525I"));
        // Rejecting the picker must leave both the table and the box showing the tone picked the
        // first time.
        OnNextDialog<TfToneOption>([](TfToneOption* picker) { picker->reject(); });
        QTest::mouseDClick(encode, Qt::LeftButton);
        QCOMPARE(Table().Text(kColEncode, RowOfChannel(3)), QStringLiteral("D525I"));
        QCOMPARE(encode->text(), QStringLiteral("D525I"));
    }

    void choicesWriteThrough() {
        FillChannels();
        TfBInfoEdit dialog(nullptr, 3);
        dialog.show();
        QCheckBox* scan = dialog.CheckOf(kColScanAdd);
        QVERIFY(scan->isChecked());
        // Each click writes through at once; unchecking scan add stores the unchecked text in the
        // row.
        scan->click();
        QCOMPARE(Table().Text(kColScanAdd, RowOfChannel(3)), QStringLiteral("无"));
        scan->click();
        // The second click restores the stored value "0", yet the modified flag stays set, because
        // only a change is recorded and no comparison with the old value is made.
        QCOMPARE(Table().Back(kColScanAdd, RowOfChannel(3)), QStringLiteral("0"));
        QVERIFY(App().all.Modified);  // back where it was, still modified
        dialog.CheckOf(kColBusyLock)->click();
        QCOMPARE(Table().Text(kColBusyLock, RowOfChannel(3)), QStringLiteral("有"));
        QComboBox* width = dialog.ChoiceOf(kColBandwidth);
        // Key Down on the bandwidth box moves to its next item, which is written into the row
        // without any confirm step.
        QTest::keyClick(width, Qt::Key_Down);
        QCOMPARE(Table().Text(kColBandwidth, RowOfChannel(3)), QStringLiteral("窄带"));
    }

    void channelChooser_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        // The chooser clamps out-of-range input: 99 becomes the last channel, 16, and 0 becomes
        // channel 1.
        QTest::newRow("above the channels") << "99" << 16;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("a channel") << "4" << 4;
    }
    void channelChooser() {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        FillChannels();
        TfBInfoEdit dialog(nullptr, 3);
        dialog.show();
        dialog.Chooser()->selectAll();
        QTest::keyClicks(dialog.Chooser(), typed);
        QTest::keyClick(dialog.Chooser(), Qt::Key_Return);
        QCOMPARE(dialog.Chooser()->value(), shown);
        // After the chooser settles, the receive box shows the row of the channel now chosen, not
        // the one the dialog opened on.
        QCOMPARE(dialog.Receive()->text(), Table().Text(kColRx, RowOfChannel(shown)));
    }

    void channelEditCommandOpensOnTheSelectedRow() {
        TfMainFrm window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The channels are filled after the window is shown, so the selection below points at rows
        // that already hold data.
        FillChannels();
        // Selecting any cell of channel 4's row is enough; the edit command opens on that row
        // whatever column is selected.
        window.ChannelWindow()->SelectCell(kColPower, RowOfChannel(4));
        int shown = 0;
        OnNextDialog<TfBInfoEdit>([&](TfBInfoEdit* dialog) {
            shown = dialog->Chooser()->value();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        window.ExecuteCommand(TfMainFrm::kChannelEdit);
        QCOMPARE(shown, 4);
        // Escape closes the dialog without writing, so the flag cleared by FillChannels stays
        // clear.
        QVERIFY(!App().all.Modified);
    }

    // Two runs in one opening: the dialog stays open and fills again; a typed tone is checked
    // as it is accepted.
    void batchEditFillsRunAfterRun() {
        TfBBatchEdit dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* rx = dialog.findChild<QLineEdit*>("eReceive");
        auto* tx = dialog.findChild<QLineEdit*>("eSend");
        auto* from = dialog.findChild<QSpinBox*>("seFrom");
        QCOMPARE(rx->text(), QStringLiteral("0.00000"));
        QCOMPARE(dialog.findChild<QComboBox*>("cbfsgl")->currentText(), QStringLiteral("高"));
        // The start channel is disabled while the all-channels option is selected; choosing the
        // single-range option enables it.
        QVERIFY(!from->isEnabled());
        // The first run fills every channel from the lower limit in steps of 0.025, so channel 16
        // gets 300 + 15 × 0.025 = 300.375.
        Click(&dialog, "btnOk");  // all channels from the lower limit
        QCOMPARE(
            ChannelRowTexts(RowOfChannel(1)),
            QStringList({"300.00000", "300.00000", "无", "无", "高", "宽带", "无", "无", "无"}));
        QCOMPARE(Table().Text(kColRx, RowOfChannel(16)), QStringLiteral("300.37500"));

        dialog.findChild<QRadioButton*>("rOne")->click();
        QVERIFY(from->isEnabled());
        from->setValue(3);
        dialog.findChild<QSpinBox*>("seTo")->setValue(4);
        // Descending order counts down from the start channel: channel 3 gets 460 and channel 4
        // gets 460 − 0.025 = 459.975, with transmit likewise 465 → 464.975.
        dialog.findChild<QRadioButton*>("rdesc")->click();
        tx->setText(QStringLiteral("465"));
        // Enter in the receive box both snaps 460.0031 to 460.00000 and runs a fill, unlike the
        // plain setText used for transmit.
        TypeInto(rx, QStringLiteral("460.0031"));  // Enter snaps it and fills
        QCOMPARE(rx->text(), QStringLiteral("460.00000"));
        auto* decode = dialog.findChild<QComboBox*>("cbQT");
        decode->lineEdit()->selectAll();
        QTest::keyClicks(decode->lineEdit(), QStringLiteral("d023n"));
        QTest::keyClick(decode->lineEdit(), Qt::Key_Return);
        QCOMPARE(decode->currentText(), QStringLiteral("D777N"));
        dialog.findChild<QCheckBox*>("chfm")->click();
        Click(&dialog, "btnOk");
        // OK does not close the batch dialog, so several runs can be made in one opening.
        QVERIFY(dialog.isVisible());
        QCOMPARE(
            ChannelRowTexts(RowOfChannel(4)),
            QStringList({"459.97500", "464.97500", "D777N", "无", "高", "宽带", "无", "无", "有"}));
        // Channel 5 is outside the range 3 to 4 and keeps the first run's value, 300 + 4 × 0.025 =
        // 300.1.
        QCOMPARE(Table().Text(kColRx, RowOfChannel(5)), QStringLiteral("300.10000"));
        // An accepted run reports no message.
        QVERIFY(app_->Texts().isEmpty());
        Click(&dialog, "btnCancel");
        QVERIFY(!dialog.isVisible());
    }

    // Loaded without being shown, as the channel report does.
    void functionDefaults() {
        TfBFunSet dialog(nullptr);
        // LoadSettings fills the controls from the record without the dialog being shown, which is
        // the path the report relies on.
        dialog.LoadSettings();
        QCOMPARE(ShownTexts(dialog),
                 (QStringList{"5", "瞬时监听", "180", "开", "开", "中文", "关", "开启"}));
        QCOMPARE(dialog.VoxLevel()->value(), 5);
        QVERIFY(!dialog.findChild<QCheckBox*>("chVoxFun")->isChecked());
        // The VOX level stays disabled while the VOX function is unchecked.
        QVERIFY(!dialog.VoxLevel()->isEnabled());
        QVERIFY(!dialog.findChild<QCheckBox*>("chVoxInhibit")->isChecked());
        for (const char* on : {"cbBattSave", "cbBeepTone", "cbVolhigh", "cbVolLow"}) {
            QVERIFY2(dialog.findChild<QCheckBox*>(on)->isChecked(), on);
        }
    }

    // What OK and Cancel leave in the record after the VOX function is switched on and the
    // level and side key are changed.
    void functionWriteBack_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK, level 1") << "btnOk" << 1 << true;
        QTest::newRow("OK, level 5") << "btnOk" << 5 << true;
        QTest::newRow("Cancel") << "btnCancel" << 1 << false;
    }
    void functionWriteBack() {
        QFETCH(QString, button);
        QFETCH(int, level);
        QFETCH(bool, written);
        App().all.Modified = false;
        TfBFunSet dialog(nullptr);
        dialog.show();
        // The click is made at (4, 4) so it lands on the check box indicator rather than on the
        // centre of its label.
        QTest::mouseClick(dialog.findChild<QCheckBox*>("chVoxFun"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, 4));
        QVERIFY(dialog.VoxLevel()->isEnabled());
        dialog.VoxLevel()->setValue(level);
        SideKeyBox(dialog)->setCurrentIndex(3);
        Click(&dialog, button.toLatin1());
        TFun expected;
        if (written) {
            expected.VoxFun = 1;
            // The dialog shows levels one higher than stored: level 1 is stored as 0 and level 5
            // as 4.
            expected.VoxLevel = level - 1;
            expected.SideKey = 3;
        }
        // Cancel leaves the record equal to a default TFun and the flag clear; OK writes the three
        // changed fields and sets the flag.
        QVERIFY(App().Fun == expected);
        QCOMPARE(App().all.Modified, written);
    }

    // A side key read from a radio that the box has no item for is shown by its number and
    // kept by OK unless another item is chosen; values outside the record's domain never
    // come back.
    void storedSideKey_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("chosen");  // -1: left as shown
        QTest::addColumn<int>("written");
        QTest::newRow("4 kept") << 4 << "4" << -1 << 4;
        QTest::newRow("5 kept") << 5 << "5" << -1 << 5;
        QTest::newRow("4 replaced") << 4 << "4" << 2 << 2;
        // A stored 9 is outside the values the record accepts, so the box shows its first item and
        // OK writes 0.
        QTest::newRow("outside the domain") << 9 << "关" << -1 << 0;
    }
    void storedSideKey() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, chosen);
        QFETCH(int, written);
        App().Fun.SideKey = stored;
        TfBFunSet dialog(nullptr);
        dialog.show();
        QCOMPARE(SideKeyBox(dialog)->currentText(), shown);
        if (chosen >= 0) {
            // Choosing one of the regular items replaces the unlisted stored number.
            SideKeyBox(dialog)->setCurrentIndex(chosen);
        }
        Click(&dialog, "btnOk");
        QCOMPARE(App().Fun.SideKey, written);
        // The next opening offers the four items again, and the extra one only when needed.
        TfBFunSet again(nullptr);
        again.show();
        // The box always has four regular items; a fifth appears only for a stored value of 4 or
        // 5, which has no item of its own.
        QCOMPARE(SideKeyBox(again)->count(), written < 4 ? 4 : 5);
    }

    void commandsOpenTheirDialogs_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("batch edit") << int(TfMainFrm::kBatchEdit) << "fBBatchEdit";
        QTest::newRow("function settings") << int(TfMainFrm::kFunctions) << "fBFunSet";
    }
    void commandsOpenTheirDialogs() {
        QFETCH(int, command);
        QFETCH(QString, dialog);
        TfMainFrm window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString opened;
        // The callback matches any QDialog, so the object name is what tells which dialog the
        // command opened.
        OnNextDialog<QDialog>([&](QDialog* shown) {
            opened = shown->objectName();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        window.ExecuteCommand(command);
        QCOMPARE(opened, dialog);
        // Closing with Escape must leave the record unmodified for both commands.
        QVERIFY(!App().all.Modified);
    }
};

// Generates main(), which creates the application object and runs each private slot of the class
// as a test.
QTEST_MAIN(TestEditDialogs)
#include "tst_editdialogs.moc"
