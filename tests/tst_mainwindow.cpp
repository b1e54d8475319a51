/*
 * Exercises the main window end to end with a simulated radio whose first, second and fifth
 * channels hold data, driving it by typing into the channel grid, running commands, pressing keys,
 * answering message boxes and stubbing the file chooser. Each test builds the window afresh in
 * init, and cleanup destroys the window, radio and fixture in that order. CommandRecorder stands
 * in for the window so a test can log which command a key reached and, with intercept set, keep
 * its dialog from opening. XDG_CONFIG_HOME points at a temporary directory for the whole run, so
 * the recent files written by these tests go there.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "DialogFixtures.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/RecentFiles.h"
#include "core/SysInfo.h"
#include "core/SystemAccess.h"
#include "image/ChannelListCsv.h"
#include "image/DataFileCodec.h"
#include "image/TextFormats.h"
#include "link/MemoryMap.h"
#include "sim/SimBytePort.h"
#include "ui/BBatchEdit.h"
#include "ui/ChInfo.h"
#include "ui/ChannelGridModel.h"
#include "ui/ChannelGridView.h"
#include "ui/EditHistory.h"
#include "ui/ImportPreview.h"
#include "ui/MainFrm.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadRadio.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Tags.h"
#include "ui/ToneOption.h"
#include "ui/TranslateForm.h"

namespace {

// Shorthand for the application's channel table, which tests read and change directly as well as
// through the grid.
TChannelTable& Table() {
    return App().ChannelTable;
}

// The main window, telling which commands keys and clicks asked for. While `intercept` is
// set it only records them, so that no dialog opens.
class CommandRecorder : public TfMainFrm {
  public:
    using TfMainFrm::TfMainFrm;

    // The command is logged before the intercept check, so commands holds every command reached,
    // whether it then ran or not.
    void ExecuteCommand(int command) override {
        commands.append(command);
        if (!intercept) {
            TfMainFrm::ExecuteCommand(command);
        }
    }

    // Filled in call order; tests clear it just before the key they check.
    QList<int> commands;
    bool intercept = false;
};

// What an editor shows: the text of a line edit or box; nothing for the grid.
QString Shown(const QWidget* widget) {
    // QComboBox holds its text in currentText and QLineEdit in text; a widget with neither, such
    // as the grid, yields an invalid QVariant, which converts to an empty string.
    return widget->property(widget->inherits("QComboBox") ? "currentText" : "text").toString();
}

}  // namespace

// The window program as a person uses it.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    std::unique_ptr<RadioSim> radio_;
    // The window's port factory refers to radio_, so cleanup resets the window first.
    std::unique_ptr<CommandRecorder> window_;
    QTemporaryDir config_;  // the user's configuration, where the recent files are kept

    TfChInfo* Channels() const { return window_->ChannelWindow(); }
    // Takes the column first and the row second, the order the model's IndexOf expects.
    QModelIndex Cell(int column, int row) const {
        return Channels()->Model()->IndexOf(column, row);
    }

    void Open() {
        // Each connection the window makes gets a fresh SimBytePort on the radio_ of that moment.
        window_ = std::make_unique<CommandRecorder>(
            [this] { return std::make_unique<SimBytePort>(*radio_); });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();  // the menu shortcuts work in the active window
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Every cell text of the channel rows, as the grid shows them.
    QStringList TableTexts() const {
        // Channels 1 to 16, each from kColNumber up to but not including kChannelColumns, in a
        // fixed order, so two snapshots can be compared cell by cell.
        QStringList texts;
        for (int channel = 1; channel <= 16; ++channel) {
            for (int column = kColNumber; column < kChannelColumns; ++column) {
                texts.append(Cell(column, RowOfChannel(channel)).data().toString());
            }
        }
        return texts;
    }

    void TypeIntoCell(int column, int row, const QString& text) {
        Channels()->SelectCell(column, row);
        // The selected cell must have opened a line editor with the focus; if not, QVERIFY ends
        // this helper and the test is marked failed.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClick(editor, Qt::Key_Backspace);  // the cell's text opens selected
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the grid commits an edit on its next turn
    }

  private slots:
    void initTestCase() {
        // Set before SetUpApplication runs, so the application it sets up sees the temporary
        // directory as its configuration home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        SetUpApplication(*qApp);
    }

    void init() {
        app_ = std::make_unique<AppFixture>();
        // Seed 1 fixes the random codeplug; the loop then keeps only slots 0, 1 and 4, which the
        // grid shows as channels 1, 2 and 5, each with frequencies 460.0 + i and 460.5 + i and the
        // tone D023N, so slot 4 gets 464.0 and 464.5; all other slots are emptied.
        QRandomGenerator random(1);
        Codeplug radio = RandomCodeplug(random, 0);
        for (int i = 0; i < 16; ++i) {
            if (i == 0 || i == 1 || i == 4) {
                radio.channels[i] = ChannelValues{460.0 + i, 460.5 + i, "", "D023N", 0, 1, 0, 1, 0};
            } else {
                radio.channels[i].reset();
            }
        }
        // The radio's memory comes from this codeplug, so a read brings back exactly those three
        // channels, as readCommandTakesOverTheRadio checks.
        const QByteArray file = EncodeDataFile(radio, App().FrqList, Now());
        radio_ = std::make_unique<RadioSim>("7461", RadioImageFromDataFile(file, *radio.model));
        Open();
    }
    void cleanup() {
        // Reverse of creation: the window goes before the radio its ports refer to.
        window_.reset();
        radio_.reset();
        app_.reset();
    }

    void startsWithAnEmptyTable() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
        QCOMPARE(window_->findChild<QLabel*>("stModel")->text(), QStringLiteral("XKM-U800"));
        QCOMPARE(window_->findChild<QLabel*>("stFreq")->text(), QStringLiteral("450 - 470MHz"));
        // A title row and the 16 channel rows that TableTexts walks.
        QCOMPARE(Channels()->Model()->rowCount(), 17);
        QCOMPARE(Cell(kColRx, kTitleRow).data().toString(), QStringLiteral("接收频率"));
        QCOMPARE(Channels()->width(), 800);
        QVERIFY(!App().all.Modified);
        QVERIFY(window_->StatusText(3).startsWith(QStringLiteral("通信口：")));
        QCOMPARE(Tag(window_->findChild<QToolButton*>("tbRead")),
                 Tag(window_->findChild<QAction*>("R1")));
        QVERIFY(!window_->findChild<QAction*>("T1")->isVisible());
        QVERIFY(!window_->findChild<QMenu*>("nWindow")->menuAction()->isVisible());
    }

    // Each row sets whether the table was edited, the answers given to the boxes in turn, whether
    // the save chooser returns a path, the questions expected in order and the result of close.
    void closeQuestions_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("chooserAnswers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closed");
        const QString exit = QStringLiteral("确定要退出系统？");
        const QString save = QStringLiteral("是否保存数据？");
        QTest::newRow("No stays open")
            << true << QList<int>{kAnswerNo} << false << QStringList{exit} << false;
        QTest::newRow("Yes, No closes unsaved") << true << QList<int>{kAnswerYes, kAnswerNo}
                                                << false << QStringList{exit, save} << true;
        // The person wanted the data kept: closing the save dialog keeps the program open.
        QTest::newRow("Yes, Yes, dialog cancelled stays open")
            << true << QList<int>{kAnswerYes, kAnswerYes} << false << QStringList{exit, save}
            << false;
        QTest::newRow("Yes, Yes, saved") << true << QList<int>{kAnswerYes, kAnswerYes} << true
                                         << QStringList{exit, save} << true;
        QTest::newRow("unmodified asks once")
            << false << QList<int>{kAnswerYes} << false << QStringList{exit} << true;
    }
    void closeQuestions() {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(bool, chooserAnswers);
        QFETCH(QStringList, asked);
        QFETCH(bool, closed);
        // The file the stubbed save chooser names; whether it exists afterwards tells whether the
        // save went through.
        const QString target = app_->Dir() + "saved.dat";
        SetFileChooser({{}, [&](const QString&, const QString&) {
                            // Returning an empty path leaves the save undone, so in that row the
                            // program stays open.
                            return chooserAnswers ? target : QString();
                        }});
        if (modified) {
            TypeIntoCell(kColRx, RowOfChannel(1), "460.5");
        }
        // Set just before closing, so the Com entry in the settings file shows whether the close
        // went through: it is expected only when the window closed.
        App().all.ComPort = QStringLiteral("/dev/ttyUSB7");
        // Clears the boxes from the typing above, so Texts holds only the questions of this close.
        app_->ClearBoxes();
        app_->Answer(answers);
        // QWidget::close returns whether the window really closed, which here depends on the
        // answers.
        QCOMPARE(window_->close(), closed);
        QCOMPARE(app_->Texts(), asked);
        QCOMPARE(QFile::exists(target), chooserAnswers);
        QCOMPARE(IniFile(SysInfoPath()).ReadString("SysInfo", "Com", ""),
                 closed ? QStringLiteral("/dev/ttyUSB7") : QString());
    }

    // Saving puts the path in the title, New clears title and table, Open loads the file back with
    // the receive value shown as 461.00000, and Save As with the chooser stubs removed ends with
    // the plain title.
    void captionFollowsTheFile() {
        const QString path = app_->Dir() + "a.dat";
        SetFileChooser({[&](const QString&) { return path; },
                        [&](const QString&, const QString&) { return path; }});
        TypeIntoCell(kColRx, RowOfChannel(3), "461");
        window_->ExecuteCommand(TfMainFrm::kSave);
        QCOMPARE(window_->windowTitle(), "XKM-7463 [" + path + "]");
        window_->ExecuteCommand(TfMainFrm::kNew);
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
        QVERIFY(!Table().HoldsChannel(RowOfChannel(3)));
        window_->ExecuteCommand(TfMainFrm::kOpen);
        QCOMPARE(window_->windowTitle(), "XKM-7463 [" + path + "]");
        QCOMPARE(Cell(kColRx, RowOfChannel(3)).data().toString(), QStringLiteral("461.00000"));
        SetFileChooser({});
        window_->ExecuteCommand(TfMainFrm::kSaveAs);
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
    }

    void readCommandTakesOverTheRadio() {
        // A file name set beforehand must not survive the read: the title drops it and the data
        // counts as modified.
        App().CurrentFile = QStringLiteral("old.dat");
        OnNextDialog<TfReadRadio>([](TfReadRadio* dialog) {
            // The click is queued on a timer, so it reaches OK only after the read window is
            // shown.
            QTimer::singleShot(100, dialog->OkButton(), &QPushButton::click);
        });
        window_->ExecuteCommand(TfMainFrm::kRead);
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
        QVERIFY(App().all.Modified);
        for (int channel = 1; channel <= 16; ++channel) {
            const int row = RowOfChannel(channel);
            // Only slots 0, 1 and 4 from init hold channels, so only channels 1, 2 and 5 are held
            // and let the transmit cell be edited; their option cells show the captions for init's
            // values.
            const bool held = channel == 1 || channel == 2 || channel == 5;
            QCOMPARE(Table().HoldsChannel(row), held);
            QCOMPARE(bool(Channels()->Model()->flags(Cell(kColTx, row)) & Qt::ItemIsEditable),
                     held);
            if (held) {
                QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("无"));
                QCOMPARE(Cell(kColPower, row).data().toString(), QStringLiteral("低"));
                QCOMPARE(Cell(kColBandwidth, row).data().toString(), QStringLiteral("窄带"));
                QCOMPARE(Cell(kColScanAdd, row).data().toString(), QStringLiteral("有"));
                QCOMPARE(Cell(kColBeatShift, row).data().toString(), QStringLiteral("无"));
            }
        }
    }

    void editingEachColumnKind() {
        QTest::keyClicks(Channels()->Grid(), "a");  // a letter typed into the grid opens nothing
        const int row = RowOfChannel(2);
        // With the letter dropped, 460.0125 is stored and shown with five decimals as 460.01250;
        // the power column of the new channel already shows a caption.
        TypeIntoCell(kColRx, row, "46x0.0125");  // the letter is dropped
        QCOMPARE(Cell(kColRx, row).data().toString(), QStringLiteral("460.01250"));
        QCOMPARE(Cell(kColPower, row).data().toString(), QStringLiteral("高"));

        TypeIntoCell(kColTx, row, "465");
        QCOMPARE(Cell(kColTx, row).data().toString(), QStringLiteral("465.00000"));

        Channels()->SelectCell(kColBandwidth, row);
        QComboBox* width = Channels()->BoxOfColumn(kColBandwidth);
        QVERIFY(width->isVisible());
        QCOMPARE(width->objectName(), QStringLiteral("cbkz"));
        width->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand.
        emit width->activated(1);
        // Back holds the chosen index as text, while the cell shows its caption.
        QCOMPARE(Table().Back(kColBandwidth, row), QStringLiteral("1"));
        QCOMPARE(Cell(kColBandwidth, row).data().toString(), QStringLiteral("窄带"));

        Channels()->SelectCell(kColDecode, row);
        QComboBox* decode = Channels()->BoxOfColumn(kColDecode);
        QVERIFY(decode->isVisible());
        // Cleared first so the typed text is the whole tone; the stored D023I shows the polarity
        // upper-cased and the X dropped.
        decode->lineEdit()->clear();
        QTest::keyClicks(decode->lineEdit(), "D023iX");  // X is not a tone key
        QTest::keyClick(decode->lineEdit(), Qt::Key_Return);
        QVERIFY(!decode->isVisible());
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D023I"));

        // No box over an empty row, and no encode box for a channel that does not transmit.
        Channels()->SelectCell(kColDecode, RowOfChannel(9));
        QVERIFY(!decode->isVisible());
        // Typing nothing clears the transmit frequency, after which the encode column offers no
        // box.
        TypeIntoCell(kColTx, row, "");
        Channels()->SelectCell(kColEncode, row);
        QVERIFY(!Channels()->BoxOfColumn(kColEncode)->isVisible());
    }

    void pickedToneReachesTheCell() {
        // Channel 4 starts empty, so a receive value is typed first; an empty row gets no box.
        const int row = RowOfChannel(4);
        TypeIntoCell(kColRx, row, "460");
        Channels()->SelectCell(kColDecode, row);
        OnNextDialog<TfToneOption>([](TfToneOption* picker) {
            // Button 2 shows the grid whose codes end in I, matching the stored D525I.
            picker->ButtonOf(2)->click();
            QTableWidget* grid = picker->GridOf(2);
            // D525 is the 64th DCS code: group 6, row 9.
            QVERIFY(grid->isVisible());
            // Emitting cellDoubleClicked runs the picker's handler without mouse events; rows
            // count from zero, so row 9 is index 8.
            emit grid->cellDoubleClicked(8, 10);  // an index cell: the picker stays open
            QVERIFY(picker->isVisible());
            emit grid->cellDoubleClicked(8, 11);
        });
        Channels()->PickTone(Channels()->BoxOfColumn(kColDecode));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D525I"));

        // A rejected picker leaves the cell as it was.
        OnNextDialog<TfToneOption>([](TfToneOption* picker) { picker->reject(); });
        Channels()->PickTone(Channels()->BoxOfColumn(kColDecode));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D525I"));
    }

    void languageSwitchRerendersTheTable() {
        // Each key written here is checked below after the switch, from the window caption and
        // menus to the grid titles, option captions and the ReadOk message.
        WriteBytes(
            app_->Dir() + "English.Ini",
            "[Language]\nReadOk=Read complete!\n"
            "[fMainFrm]\nfMainFrm.Caption=Radio Programmer\nnFile.Caption=&File\nN1.Caption=&New\n"
            "tbNew.Hint=New file\nlCom.Caption=Port: \n"
            "[fChInfo]\nfChInfo.Caption=Channels\nBColText.1=RX "
            "MHz\ncbQT.0=None\ncbQT.1=sixty-seven\n"
            "cbDQT.0=None\ncbkz.0=Wide\ncbkz.1=Narrow\ncbfsgl.1=High\n");
        const int row = RowOfChannel(1);
        TypeIntoCell(kColRx, row, "460");
        // SetChoice is applied to the table directly; the undo and redo at the end show it formed
        // no history step of its own.
        Table().SetChoice(kColBandwidth, row, 1);
        const int steps = window_->History()->Stack()->count();
        // Running the switch inside Record shows whether it changes the data, since the step count
        // must not grow.
        window_->History()->Record([&] { window_->SwitchLanguage(1, QStringLiteral("English")); });
        QCOMPARE(window_->History()->Stack()->count(), steps);  // the codeplug is the same

        QCOMPARE(window_->windowTitle(), QStringLiteral("Radio Programmer"));
        QCOMPARE(window_->findChild<QMenu*>("nFile")->title(), QStringLiteral("&File"));
        QCOMPARE(window_->findChild<QAction*>("N1")->text(), QStringLiteral("&New"));
        QCOMPARE(window_->findChild<QToolButton*>("tbNew")->toolTip(), QStringLiteral("New file"));
        QVERIFY(window_->StatusText(3).startsWith(QStringLiteral("Port:")));
        QCOMPARE(Channels()->windowTitle(), QStringLiteral("Channels"));
        QCOMPARE(Cell(kColRx, kTitleRow).data().toString(), QStringLiteral("RX MHz"));
        QCOMPARE(Cell(kColBandwidth, row).data().toString(), QStringLiteral("Narrow"));
        QCOMPARE(Table().Back(kColBandwidth, row), QStringLiteral("1"));
        QCOMPARE(Cell(kColPower, row).data().toString(), QStringLiteral("High"));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("None"));
        QComboBox* decode = Channels()->BoxOfColumn(kColDecode);
        QCOMPARE(decode->itemText(0), QStringLiteral("None"));
        QCOMPARE(decode->itemText(1), QStringLiteral("67.0"));  // tag -3: only the first item
        QCOMPARE(App().language.ReadOk, QStringLiteral("Read complete!"));
        // The None caption is display only: the decode tone read back from the row is empty.
        QCOMPARE(Table().ReadChannelRow(row)->DecodeTone, QString());
        // A step from before the switch comes back in the new language.
        window_->History()->Undo();
        window_->History()->Redo();
        // Redo restores the row as it was after typing, before SetChoice, so bandwidth is back at
        // choice 0, shown as Wide from cbkz.0.
        QCOMPARE(Cell(kColBandwidth, row).data().toString(), QStringLiteral("Wide"));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("None"));
        QCOMPARE(Cell(kColRx, kTitleRow).data().toString(), QStringLiteral("RX MHz"));
    }
    // With the channel window focused, its text editor open or a tone box open, every key of
    // the command table runs its command; none edits the cell on the way.
    void commandKeysRunTheirCommands_data() {
        QTest::addColumn<int>("column");  // the cell clicked before the key; 0 for none
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("command");  // 0 for Exit, which asks before it closes
        // Eleven keys, each tried from three places, give 33 rows; Ctrl+V and Ctrl+X, which an
        // editor would take for paste and cut, are among them.
        const QList<std::pair<const char*, int>> table = {{"Ctrl+N", TfMainFrm::kNew},
                                                          {"Ctrl+O", TfMainFrm::kOpen},
                                                          {"Ctrl+S", TfMainFrm::kSave},
                                                          {"Ctrl+A", TfMainFrm::kSaveAs},
                                                          {"Ctrl+P", TfMainFrm::kPrint},
                                                          {"Ctrl+V", TfMainFrm::kPreview},
                                                          {"F11", TfMainFrm::kChannelEdit},
                                                          {"F10", TfMainFrm::kBatchEdit},
                                                          {"Ctrl+R", TfMainFrm::kRead},
                                                          {"Ctrl+W", TfMainFrm::kWrite},
                                                          {"Ctrl+X", 0}};
        const QList<std::pair<const char*, int>> places = {
            {"grid", 0}, {"frequency editor", kColRx}, {"tone box", kColDecode}};
        for (const auto& [place, column] : places) {
            for (const auto& [key, command] : table) {
                // addRow formats the row name printf-style from the place and the key.
                QTest::addRow("%s, %s", place, key) << column << QKeySequence(key) << command;
            }
        }
    }
    void commandKeysRunTheirCommands() {
        QFETCH(int, column);
        QFETCH(QKeySequence, key);
        QFETCH(int, command);
        const int row = RowOfChannel(1);
        // A channel with receive 460.5 gives the editors something to change if a key got through
        // to them.
        TypeIntoCell(kColRx, row, "460.5");
        if (column != 0) {
            Channels()->SelectCell(column, row);
        }
        QWidget* focus = QApplication::focusWidget();
        // With no column, focus stays where the typing left it, which must still be inside the
        // channel window.
        QVERIFY(focus && Channels()->isAncestorOf(focus));
        const QString shown = Shown(focus);
        // Set after the typing, so that edit was committed normally.
        window_->intercept = true;
        window_->commands.clear();
        app_->ClearBoxes();

        QTest::keySequence(focus, key);
        // A command key reaches ExecuteCommand once with no box shown; Ctrl+X never calls it and
        // only asks the exit question.
        if (command != 0) {
            QCOMPARE(window_->commands, QList<int>{command});
            QVERIFY(app_->Boxes().isEmpty());
        } else {
            QVERIFY(window_->commands.isEmpty());
            QCOMPARE(app_->Texts(), QStringList{QStringLiteral("确定要退出系统？")});
        }
        // The editor's text and the table's receive and decode values are unchanged, so no key
        // edited on its way to the command.
        QCOMPARE(Shown(focus), shown);
        QCOMPARE(Table().Text(kColRx, row), QStringLiteral("460.50000"));
        QCOMPARE(Table().Text(kColDecode, row), QStringLiteral("无"));
    }

    // Keys that cut, paste or wipe text do nothing in the frequency editor, and an editor
    // left with the text it opened with does not rewrite the row.
    void cellEditorLeavesTheRowAlone_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete);
        QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
        // An empty sequence means Return alone is pressed.
        QTest::newRow("Enter alone") << QKeySequence();
    }
    void cellEditorLeavesTheRowAlone() {
        QFETCH(QKeySequence, key);
        // Loaded below the band: a commit of its text would move it to the band's edge.
        const int row = RowOfChannel(3);
        Table().FillChannelRow(row, ChannelValues{440.0, 445.0, "67.0", "D023N", 1, 1, 0, 1, 0});
        // Cleared after the fill, so a rewrite of the row would show as a change.
        App().all.Modified = false;
        // Text that Shift+Insert would paste into the editor if it were let through.
        QGuiApplication::clipboard()->setText(QStringLiteral("4"));
        Channels()->SelectCell(kColRx, row);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));

        if (!key.isEmpty()) {
            QTest::keySequence(editor, key);
        }
        // The editor still holds the loaded text, so the Return below commits it unchanged.
        QCOMPARE(Shown(editor), QStringLiteral("440.00000"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Table().Text(kColRx, row), QStringLiteral("440.00000"));
        QCOMPARE(Table().Text(kColEncode, row), QStringLiteral("D023N"));
        QCOMPARE(Table().Back(kColPower, row), QStringLiteral("1"));
        QVERIFY(!App().all.Modified);
        QVERIFY(app_->Boxes().isEmpty());
    }

    // What is typed into a tone box is checked as typed, with nothing completed from the list;
    // Escape leaves the cell as it was.
    void toneBoxTakesTheTextAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        // What the table holds afterwards: 12, 7 and 25 all end as 30.0 while 100 stays 100.0, and
        // Escape keeps the D754N set before typing.
        QTest::addColumn<QString>("stored");
        QTest::newRow("12") << "12" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("7") << "7" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("25") << "25" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("100") << "100" << int(Qt::Key_Return) << "100.0";
        // Key_Enter from the keypad commits as Return does.
        QTest::newRow("a letter is dropped") << "1X00" << int(Qt::Key_Enter) << "100.0";
        QTest::newRow("lower-case polarity") << "D023i" << int(Qt::Key_Return) << "D023I";
        QTest::newRow("Escape") << "12" << int(Qt::Key_Escape) << "D754N";
    }
    void toneBoxTakesTheTextAsTyped() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, stored);
        const int row = RowOfChannel(2);
        TypeIntoCell(kColRx, row, "460");
        // A known starting tone, which the Escape row must find unchanged.
        Table().SetTone(kColDecode, row, QStringLiteral("D754N"));
        Channels()->SelectCell(kColDecode, row);
        QComboBox* box = Channels()->BoxOfColumn(kColDecode);
        QCOMPARE(QApplication::focusWidget(), box);
        // With everything selected the typed text replaces the tone.
        box->lineEdit()->selectAll();

        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key(key));
        QVERIFY(!box->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(Table().Text(kColDecode, row), stored);
    }

    // The picker's grids have no scroll bars, so each is as large as its table.
    void tonePickerShowsEveryRowWhole_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowHeight");
        // tag chooses the picker's button and grid; rows and rowHeight are what that grid must
        // have.
        QTest::newRow("CTCSS") << 0 << 9 << 24;
        QTest::newRow("DCS-N") << 1 << 11 << 20;
        QTest::newRow("DCS-I") << 2 << 11 << 20;
    }
    void tonePickerShowsEveryRowWhole() {
        QFETCH(int, tag);
        QFETCH(int, rows);
        QFETCH(int, rowHeight);
        TfToneOption picker(window_.get());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.ButtonOf(tag)->click();
        QTableWidget* grid = picker.GridOf(tag);
        QVERIFY(grid->isVisible());
        // The picker is a fixed 585 pixels wide, while its height only has a lower bound of 308.
        QCOMPARE(picker.width(), 585);
        QVERIFY(picker.height() >= 308);

        QCOMPARE(grid->rowCount(), rows);
        const int lastRow = rows - 1;
        const int lastColumn = grid->columnCount() - 1;
        QCOMPARE(grid->rowHeight(lastRow), rowHeight);
        // The last row and column end within the viewport, so the grid shows its whole table
        // without scrolling.
        QVERIFY(grid->rowViewportPosition(lastRow) + rowHeight <= grid->viewport()->height());
        QVERIFY(grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn) <=
                grid->viewport()->width());
        // Walks up from the grid to the picker, requiring each widget to lie wholly inside its
        // parent, so no ancestor clips the grid.
        for (QWidget* part = grid; part != &picker; part = part->parentWidget()) {
            QVERIFY(part->parentWidget()->rect().contains(part->geometry()));
        }
    }

    // Titles and channel numbers are no data cells: a drag on a column's edge in the title
    // row resizes the column, and neither a click nor a key selects them.
    void titleRowResizesColumnsAndSelectsNothing() {
        QTableView* grid = Channels()->Grid();
        QWidget* viewport = grid->viewport();
        const QModelIndex title = Cell(kColDecode, kTitleRow);
        const int width = grid->columnWidth(title.column());
        const QRect cell = grid->visualRect(title);
        // QRect::right is the last pixel inside the cell, so one pixel further lies on the
        // boundary with the next column, where the drag starts.
        const QPoint edge(cell.right() + 1, cell.center().y());
        QTest::mousePress(viewport, Qt::LeftButton, {}, edge);
        QTest::mouseMove(viewport, edge + QPoint(30, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, edge + QPoint(30, 0));
        QCOMPARE(grid->columnWidth(title.column()), width + 30);

        const int row = RowOfChannel(1);
        TypeIntoCell(kColRx, row, "460");
        Channels()->SelectCell(kColDecode, row);
        // The decode box takes the column's new width.
        QCOMPARE(Channels()->BoxOfColumn(kColDecode)->width(), width + 30);

        const QModelIndex current = Cell(kColRx, row);
        grid->setCurrentIndex(current);
        // A click on the title cell or on the channel number cell must leave both the current cell
        // and the selection alone.
        for (const QModelIndex& fixed : {Cell(kColRx, kTitleRow), Cell(kColNumber, row)}) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, grid->visualRect(fixed).center());
            QCOMPARE(grid->currentIndex(), current);
            QVERIFY(!grid->selectionModel()->isSelected(fixed));
        }
        // Keys toward the title row and the number column are refused too, so the current cell
        // stays on channel 1's receive cell.
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentIndex(), current);
    }

    // Captions show whole: Qt appends no display name, and a message box is as wide as its
    // title bar needs.
    // Each command is one step back and forth: a typed channel, a batch fill, a read.
    void undoAndRedoAcrossBatchFillAndRead() {
        // Three snapshots follow: after typing, after the batch fill and after the read; three
        // undos step back through them to the untouched start and three redos return to the read.
        TypeIntoCell(kColRx, RowOfChannel(3), "461");
        const QStringList typed = TableTexts();
        OnNextDialog<TfBBatchEdit>([](TfBBatchEdit* dialog) {
            // OK applies the fill, and reject then closes the dialog.
            dialog->findChild<QPushButton*>("btnOk")
                ->click();  // every channel from the lower limit
            dialog->reject();
        });
        window_->ExecuteCommand(TfMainFrm::kBatchEdit);
        const QStringList filled = TableTexts();
        // The fill has reached channel 3, which now holds 300.05000.
        QCOMPARE(Table().Text(kColRx, RowOfChannel(3)), QStringLiteral("300.05000"));
        OnNextDialog<TfReadRadio>([](TfReadRadio* dialog) {
            QTimer::singleShot(100, dialog->OkButton(), &QPushButton::click);
        });
        window_->ExecuteCommand(TfMainFrm::kRead);
        const QStringList read = TableTexts();
        // The radio's data, with channel 3 empty, replaces the whole table.
        QVERIFY(!Table().HoldsChannel(RowOfChannel(3)));

        QAction* undo = window_->findChild<QAction*>("nUndo");
        QAction* redo = window_->findChild<QAction*>("nRedo");
        undo->trigger();
        QCOMPARE(TableTexts(), filled);
        QCOMPARE(Cell(kColRx, RowOfChannel(3)).data().toString(), QStringLiteral("300.05000"));
        undo->trigger();
        QCOMPARE(TableTexts(), typed);
        QVERIFY(App().all.Modified);
        undo->trigger();
        QVERIFY(!Table().HoldsChannel(RowOfChannel(3)));
        QVERIFY(!App().all.Modified);  // back to the start, which no edit had touched
        QVERIFY(!undo->isEnabled());
        for (int step = 0; step < 3; ++step) {
            redo->trigger();
        }
        QCOMPARE(TableTexts(), read);
        QVERIFY(App().all.Modified);
        QVERIFY(!redo->isEnabled());
    }

    // Modified follows the history's place relative to the save: undoing the later edit clears it
    // with one ModifiedChanged signal, undoing past the save sets it again, and redoing back to
    // the save clears it once more.
    void undoBackToTheSaveClearsModified() {
        const QString path = app_->Dir() + "saved.dat";
        SetFileChooser({[&](const QString&) { return path; },
                        [&](const QString&, const QString&) { return path; }});
        TypeIntoCell(kColRx, RowOfChannel(1), "461");
        window_->ExecuteCommand(TfMainFrm::kSave);
        QVERIFY(!App().all.Modified);
        TypeIntoCell(kColRx, RowOfChannel(2), "462");
        QVERIFY(App().all.Modified);
        // Made just before the undo, so only the change that undo causes is counted.
        QSignalSpy told(&App().status, &TStatusNotifier::ModifiedChanged);
        window_->History()->Undo();
        QVERIFY(!App().all.Modified);
        QCOMPARE(told.size(), 1);
        QVERIFY(!Table().HoldsChannel(RowOfChannel(2)));
        window_->History()->Undo();  // past the save: the file holds what is undone now
        QVERIFY(App().all.Modified);
        window_->History()->Redo();
        QVERIFY(!App().all.Modified);
        QCOMPARE(Table().Text(kColRx, RowOfChannel(1)), QStringLiteral("461.00000"));
        // A new codeplug (and so an opened one) starts a history of its own.
        window_->ExecuteCommand(TfMainFrm::kNew);
        QVERIFY(!window_->findChild<QAction*>("nUndo")->isEnabled());
        QVERIFY(!App().all.Modified);
    }

    // Ctrl+Z and Ctrl+Y reach the history from wherever the grid has the focus; what the
    // frequency editor held is committed first, as a step of its own.
    void undoKeysFromTheGrid_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("grid") << 0;
        QTest::newRow("frequency editor") << int(kColRx);
        QTest::newRow("tone box") << int(kColDecode);
    }
    void undoKeysFromTheGrid() {
        QFETCH(int, column);
        const int row = RowOfChannel(1);
        // Two typed values make two steps, so Ctrl+Z lands on 460.5 and Ctrl+Y goes back to 461.5.
        TypeIntoCell(kColRx, row, "460.5");
        TypeIntoCell(kColRx, row, "461.5");
        if (column != 0) {
            Channels()->SelectCell(column, row);
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && Channels()->isAncestorOf(focus));
        QTest::keySequence(focus, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(Table().Text(kColRx, row), QStringLiteral("460.50000"));
        focus = QApplication::focusWidget();
        QTest::keySequence(focus, QKeySequence(QStringLiteral("Ctrl+Y")));
        QCOMPARE(Table().Text(kColRx, row), QStringLiteral("461.50000"));
        QVERIFY(app_->Boxes().isEmpty());
    }

    // The grid's menu pastes over the selected rows as one step; the cells the checks refuse
    // are told in one box and keep their values.
    void pasteFromTheMenuIsOneStep() {
        TypeIntoCell(kColRx, RowOfChannel(1), "460");
        // Two tab-separated rows are pasted from channel 1 on; the second carries "abc" and "?",
        // which the checks refuse, while its other fields such as D023N are taken and channel 2's
        // transmit ends at 462.00000.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("1\t461\t461\t67.0\t无\t低\t宽带\t有\t无\t无\n"
                           "2\t462\tabc\tD023N\t无\t高\t?\t有\t无\t无\n"));
        Channels()->SelectCell(kColRx, RowOfChannel(1));
        app_->ClearBoxes();
        Channels()->findChild<QAction*>("nPasteRows")->trigger();
        // One box lists both refused values, quoted.
        QCOMPARE(app_->Boxes().size(), 1);
        QVERIFY(app_->Texts().first().contains(QStringLiteral("\"abc\"")));
        QVERIFY(app_->Texts().first().contains(QStringLiteral("\"?\"")));
        QCOMPARE(Table().Text(kColDecode, RowOfChannel(2)), QStringLiteral("D023N"));
        QCOMPARE(Table().Text(kColTx, RowOfChannel(2)), QStringLiteral("462.00000"));
        // One undo takes back the whole paste: channel 1 returns to its typed 460 and channel 2 is
        // empty again.
        window_->History()->Undo();
        QCOMPARE(Table().Text(kColRx, RowOfChannel(1)), QStringLiteral("460.00000"));
        QVERIFY(!Table().HoldsChannel(RowOfChannel(2)));
    }

    // An import shows what it would change first; Cancel leaves everything as it was, OK
    // takes it as one undo step.
    void importPreview_data() {
        QTest::addColumn<bool>("taken");
        QTest::newRow("declined") << false;
        QTest::newRow("taken") << true;
    }
    void importPreview() {
        QFETCH(bool, taken);
        QRandomGenerator random(7);
        // A random codeplug written as JSON is the file the stubbed chooser opens.
        const Codeplug imported = RandomCodeplug(random, 0);
        const QString path = app_->Dir() + "import.json";
        WriteBytes(path, ExportJson(imported));
        TypeIntoCell(kColRx, RowOfChannel(1), "460");
        const QStringList before = TableTexts();
        // Settings and step count are captured beforehand, so a declined preview can be shown to
        // change nothing and a taken one to add exactly one step.
        const TFun settings = App().Fun;
        const int steps = window_->History()->Stack()->count();
        SetFileChooser({[&](const QString&) { return path; }, {}});
        QString shown;
        OnNextDialog<TfImportPreview>([&](TfImportPreview* preview) {
            // The memo's text is kept for the checks after the command returns: it must start with
            // the file path and list channel 1's current receive value.
            shown = preview->Memo()->toPlainText();
            taken ? preview->accept() : preview->reject();
        });
        window_->findChild<QAction*>("nImport")->trigger();
        QVERIFY(shown.startsWith(path));
        QVERIFY(shown.contains(QStringLiteral("channel 1: receive 460.00000")));
        QCOMPARE(window_->History()->Stack()->count(), steps + (taken ? 1 : 0));
        if (!taken) {
            QCOMPARE(TableTexts(), before);
            QVERIFY(App().Fun == settings);
            return;
        }
        // Taken: the table's channels and the settings equal the imported codeplug, and a single
        // undo restores both.
        QCOMPARE(CaptureCodeplug(Table()).channels, imported.channels);
        QVERIFY(App().Fun == imported.fun);
        QVERIFY(App().all.Modified);
        window_->History()->Undo();
        QCOMPARE(TableTexts(), before);
        QVERIFY(App().Fun == settings);
    }

    void exportWritesTheFormatOfItsEntry() {
        TypeIntoCell(kColRx, RowOfChannel(2), "461.5");
        const QString json = app_->Dir() + "out.json";
        const QString list = app_->Dir() + "out.csv";
        QString target;
        // The save chooser returns whatever target holds at call time, as the lambda captures it
        // by reference, so each export goes to its own file.
        SetFileChooser({{}, [&](const QString&, const QString&) { return target; }});
        target = json;
        window_->findChild<QAction*>("nExportJson")->trigger();
        target = list;
        window_->findChild<QAction*>("nExportChannelList")->trigger();
        // The JSON export read back holds the table's channels, and the list export is recognised
        // as a channel-list CSV.
        const ImportResult back = ImportJson(ReadBytes(json), {}, App().MacList);
        QVERIFY(back.codeplug);
        QCOMPARE(back.codeplug->channels, CaptureCodeplug(Table()).channels);
        QVERIFY(IsChannelListCsv(ReadBytes(list)));
        QVERIFY(app_->Boxes().isEmpty());
    }

    // Files opened or saved come first in the File menu; a recent entry and a dropped .dat
    // file open through the save question of Open.
    void recentFilesAndDrop() {
        // config_ lives for the whole run, so names left by earlier tests are forgotten first.
        for (const QString& name : RecentFiles()) {
            ForgetRecentFile(name);
        }
        const QString a = app_->Dir() + "a.dat";
        // The ampersand in this name must appear doubled in the menu, after the &1 prefix, so it
        // is not taken for an accelerator.
        const QString b = app_->Dir() + "R&D.dat";
        QString target;
        SetFileChooser({{}, [&](const QString&, const QString&) { return target; }});
        for (const QString& path : {a, b}) {
            TypeIntoCell(kColRx, RowOfChannel(1), path == a ? "461" : "462");
            target = path;
            window_->ExecuteCommand(TfMainFrm::kSaveAs);
        }
        // The file saved last comes first.
        QCOMPARE(RecentFiles(), (QStringList{b, a}));
        QMenu* recent = window_->findChild<QMenu*>("nRecent");
        QCOMPARE(recent->actions().size(), 2);
        QCOMPARE(recent->actions().at(0)->text(), "&1 " + QString(b).replace('&', "&&"));

        TypeIntoCell(kColRx, RowOfChannel(2), "463");
        app_->ClearBoxes();
        // Opening a recent entry with unsaved edits asks to save first; No drops the edits, opens
        // a, and moves it to the front.
        app_->Answer({kAnswerNo});
        recent->actions().at(1)->trigger();
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("是否保存数据？")});
        QCOMPARE(window_->windowTitle(), "XKM-7463 [" + a + "]");
        QCOMPARE(Table().Text(kColRx, RowOfChannel(1)), QStringLiteral("461.00000"));
        QCOMPARE(RecentFiles(), (QStringList{a, b}));

        TypeIntoCell(kColRx, RowOfChannel(2), "463");
        QMimeData other;
        other.setUrls({QUrl::fromLocalFile(app_->Dir() + "notes.txt")});
        // Only the .dat file is accepted on drag enter; notes.txt is refused.
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &refused);
        QVERIFY(!refused.isAccepted());
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(b)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QVERIFY(enter.isAccepted());
        app_->ClearBoxes();
        app_->Answer({kAnswerNo});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
        QVERIFY(drop.isAccepted());
        // QTRY_COMPARE keeps the event loop turning until the title names b.
        QTRY_COMPARE(window_->windowTitle(), "XKM-7463 [" + b + "]");
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("是否保存数据？")});
        QCOMPARE(Table().Text(kColRx, RowOfChannel(1)), QStringLiteral("462.00000"));
        QVERIFY(!App().all.Modified);

        // Remembering kRecentFileCount + 2 files keeps only the newest kRecentFileCount, the last
        // remembered first; with a count of 4, files 0 to 5 would leave 5, 4, 3 and 2.
        for (int i = 0; i < kRecentFileCount + 2; ++i) {
            RememberRecentFile(app_->Dir() + QString::number(i) + ".dat");
        }
        QCOMPARE(RecentFiles().size(), kRecentFileCount);
        QCOMPARE(RecentFiles().first(),
                 app_->Dir() + QString::number(kRecentFileCount + 1) + ".dat");
    }

    // The box's width is read in the dialog hook before OK dismisses it, and must cover
    // TitleBarWidth of the long caption.
    void captionsShowWhole() {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        RouteToDialogs(window_.get());
        const QString caption = QStringLiteral("A caption far longer than its message");
        int width = 0;
        OnNextDialog<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessageBox(caption, QStringLiteral("OK."), kNotice);
        QVERIFY(width >= TitleBarWidth(caption));
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
