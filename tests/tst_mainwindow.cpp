#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "DialogFixtures.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/SysInfo.h"
#include "core/SystemAccess.h"
#include "image/DataFileCodec.h"
#include "link/MemoryMap.h"
#include "sim/SimBytePort.h"
#include "ui/ChInfo.h"
#include "ui/ChannelGridModel.h"
#include "ui/ChannelGridView.h"
#include "ui/MainFrm.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadRadio.h"
#include "ui/Tags.h"
#include "ui/ToneOption.h"
#include "ui/TranslateForm.h"

namespace {

TChannelTable& Table() {
    return App().ChannelTable;
}

// The main window, telling which commands keys and clicks asked for. While `intercept` is
// set it only records them, so that no dialog opens.
class CommandRecorder : public TfMainFrm {
  public:
    using TfMainFrm::TfMainFrm;

    void ExecuteCommand(int command) override {
        commands.append(command);
        if (!intercept) {
            TfMainFrm::ExecuteCommand(command);
        }
    }

    QList<int> commands;
    bool intercept = false;
};

// What an editor shows: the text of a line edit or box; nothing for the grid.
QString Shown(const QWidget* widget) {
    return widget->property(widget->inherits("QComboBox") ? "currentText" : "text").toString();
}

}  // namespace

// The window program as a person uses it.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    std::unique_ptr<RadioSim> radio_;
    std::unique_ptr<CommandRecorder> window_;

    TfChInfo* Channels() const { return window_->ChannelWindow(); }
    QModelIndex Cell(int column, int row) const {
        return Channels()->Model()->IndexOf(column, row);
    }

    void Open() {
        window_ = std::make_unique<CommandRecorder>(
            [this] { return std::make_unique<SimBytePort>(*radio_); });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();  // the menu shortcuts work in the active window
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void TypeIntoCell(int column, int row, const QString& text) {
        Channels()->SelectCell(column, row);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClick(editor, Qt::Key_Backspace);  // the cell's text opens selected
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the grid commits an edit on its next turn
    }

  private slots:
    void initTestCase() { SetUpApplication(*qApp); }

    void init() {
        app_ = std::make_unique<AppFixture>();
        QRandomGenerator random(1);
        Codeplug radio = RandomCodeplug(random, 0);
        for (int i = 0; i < 16; ++i) {
            if (i == 0 || i == 1 || i == 4) {
                radio.channels[i] = ChannelValues{460.0 + i, 460.5 + i, "", "D023N", 0, 1, 0, 1, 0};
            } else {
                radio.channels[i].reset();
            }
        }
        const QByteArray file = EncodeDataFile(radio, App().FrqList, Now());
        radio_ = std::make_unique<RadioSim>("7461", RadioImageFromDataFile(file, *radio.model));
        Open();
    }
    void cleanup() {
        window_.reset();
        radio_.reset();
        app_.reset();
    }

    void startsWithAnEmptyTable() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
        QCOMPARE(window_->findChild<QLabel*>("stModel")->text(), QStringLiteral("XKM-U800"));
        QCOMPARE(window_->findChild<QLabel*>("stFreq")->text(), QStringLiteral("450 - 470MHz"));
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
        QTest::newRow("Yes, Yes, dialog cancelled closes unsaved")
            << true << QList<int>{kAnswerYes, kAnswerYes} << false << QStringList{exit, save}
            << true;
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
        const QString target = app_->Dir() + "saved.dat";
        SetFileChooser({{}, [&](const QString&, const QString&) {
                            return chooserAnswers ? target : QString();
                        }});
        if (modified) {
            TypeIntoCell(kColRx, RowOfChannel(1), "460.5");
        }
        App().all.ComPort = QStringLiteral("/dev/ttyUSB7");
        app_->ClearBoxes();
        app_->Answer(answers);
        QCOMPARE(window_->close(), closed);
        QCOMPARE(app_->Texts(), asked);
        QCOMPARE(QFile::exists(target), chooserAnswers);
        QCOMPARE(IniFile(SysInfoPath()).ReadString("SysInfo", "Com", ""),
                 closed ? QStringLiteral("/dev/ttyUSB7") : QString());
    }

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
        App().CurrentFile = QStringLiteral("old.dat");
        OnNextDialog<TfReadRadio>([](TfReadRadio* dialog) {
            QTimer::singleShot(100, dialog->OkButton(), &QPushButton::click);
        });
        window_->ExecuteCommand(TfMainFrm::kRead);
        QCOMPARE(app_->Texts(), QStringList{QStringLiteral("读取完成！")});
        QCOMPARE(window_->windowTitle(), QStringLiteral("XKM-7463"));
        QVERIFY(App().all.Modified);
        for (int channel = 1; channel <= 16; ++channel) {
            const int row = RowOfChannel(channel);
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
        emit width->activated(1);
        QCOMPARE(Table().Back(kColBandwidth, row), QStringLiteral("1"));
        QCOMPARE(Cell(kColBandwidth, row).data().toString(), QStringLiteral("窄带"));

        Channels()->SelectCell(kColDecode, row);
        QComboBox* decode = Channels()->BoxOfColumn(kColDecode);
        QVERIFY(decode->isVisible());
        decode->lineEdit()->clear();
        QTest::keyClicks(decode->lineEdit(), "D023iX");  // X is not a tone key
        QTest::keyClick(decode->lineEdit(), Qt::Key_Return);
        QVERIFY(!decode->isVisible());
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D023I"));

        // No box over an empty row, and no encode box for a channel that does not transmit.
        Channels()->SelectCell(kColDecode, RowOfChannel(9));
        QVERIFY(!decode->isVisible());
        TypeIntoCell(kColTx, row, "");
        Channels()->SelectCell(kColEncode, row);
        QVERIFY(!Channels()->BoxOfColumn(kColEncode)->isVisible());
    }

    void pickedToneReachesTheCell() {
        const int row = RowOfChannel(4);
        TypeIntoCell(kColRx, row, "460");
        Channels()->SelectCell(kColDecode, row);
        OnNextDialog<TfToneOption>([](TfToneOption* picker) {
            picker->ButtonOf(2)->click();
            QTableWidget* grid = picker->GridOf(2);
            // D525 is the 64th DCS code: group 6, row 9.
            QVERIFY(grid->isVisible());
            emit grid->cellDoubleClicked(8, 10);  // an index cell: the picker stays open
            QVERIFY(picker->isVisible());
            emit grid->cellDoubleClicked(8, 11);
        });
        Channels()->PickTone(Channels()->BoxOfColumn(kColDecode));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D525I"));

        OnNextDialog<TfToneOption>([](TfToneOption* picker) { picker->reject(); });
        Channels()->PickTone(Channels()->BoxOfColumn(kColDecode));
        QCOMPARE(Cell(kColDecode, row).data().toString(), QStringLiteral("D525I"));
    }

    void languageSwitchRerendersTheTable() {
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
        Table().SetChoice(kColBandwidth, row, 1);
        window_->SwitchLanguage(1, QStringLiteral("English"));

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
        QCOMPARE(Table().ReadChannelRow(row)->DecodeTone, QString());
    }
    // With the channel window focused, its text editor open or a tone box open, every key of
    // the command table runs its command; none edits the cell on the way.
    void commandKeysRunTheirCommands_data() {
        QTest::addColumn<int>("column");  // the cell clicked before the key; 0 for none
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("command");  // 0 for Exit, which asks before it closes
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
                QTest::addRow("%s, %s", place, key) << column << QKeySequence(key) << command;
            }
        }
    }
    void commandKeysRunTheirCommands() {
        QFETCH(int, column);
        QFETCH(QKeySequence, key);
        QFETCH(int, command);
        const int row = RowOfChannel(1);
        TypeIntoCell(kColRx, row, "460.5");
        if (column != 0) {
            Channels()->SelectCell(column, row);
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && Channels()->isAncestorOf(focus));
        const QString shown = Shown(focus);
        window_->intercept = true;
        window_->commands.clear();
        app_->ClearBoxes();

        QTest::keySequence(focus, key);
        if (command != 0) {
            QCOMPARE(window_->commands, QList<int>{command});
            QVERIFY(app_->Boxes().isEmpty());
        } else {
            QVERIFY(window_->commands.isEmpty());
            QCOMPARE(app_->Texts(), QStringList{QStringLiteral("确定要退出系统？")});
        }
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
        QTest::newRow("Enter alone") << QKeySequence();
    }
    void cellEditorLeavesTheRowAlone() {
        QFETCH(QKeySequence, key);
        // Loaded below the band: a commit of its text would move it to the band's edge.
        const int row = RowOfChannel(3);
        Table().FillChannelRow(row, ChannelValues{440.0, 445.0, "67.0", "D023N", 1, 1, 0, 1, 0});
        App().all.Modified = false;
        QGuiApplication::clipboard()->setText(QStringLiteral("4"));
        Channels()->SelectCell(kColRx, row);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));

        if (!key.isEmpty()) {
            QTest::keySequence(editor, key);
        }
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
        QTest::addColumn<QString>("stored");
        QTest::newRow("12") << "12" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("7") << "7" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("25") << "25" << int(Qt::Key_Return) << "30.0";
        QTest::newRow("100") << "100" << int(Qt::Key_Return) << "100.0";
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
        Table().SetTone(kColDecode, row, QStringLiteral("D754N"));
        Channels()->SelectCell(kColDecode, row);
        QComboBox* box = Channels()->BoxOfColumn(kColDecode);
        QCOMPARE(QApplication::focusWidget(), box);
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
        QCOMPARE(picker.width(), 585);
        QVERIFY(picker.height() >= 308);

        QCOMPARE(grid->rowCount(), rows);
        const int lastRow = rows - 1;
        const int lastColumn = grid->columnCount() - 1;
        QCOMPARE(grid->rowHeight(lastRow), rowHeight);
        QVERIFY(grid->rowViewportPosition(lastRow) + rowHeight <= grid->viewport()->height());
        QVERIFY(grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn) <=
                grid->viewport()->width());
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
        const QPoint edge(cell.right() + 1, cell.center().y());
        QTest::mousePress(viewport, Qt::LeftButton, {}, edge);
        QTest::mouseMove(viewport, edge + QPoint(30, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, edge + QPoint(30, 0));
        QCOMPARE(grid->columnWidth(title.column()), width + 30);

        const int row = RowOfChannel(1);
        TypeIntoCell(kColRx, row, "460");
        Channels()->SelectCell(kColDecode, row);
        QCOMPARE(Channels()->BoxOfColumn(kColDecode)->width(), width + 30);

        const QModelIndex current = Cell(kColRx, row);
        grid->setCurrentIndex(current);
        for (const QModelIndex& fixed : {Cell(kColRx, kTitleRow), Cell(kColNumber, row)}) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, grid->visualRect(fixed).center());
            QCOMPARE(grid->currentIndex(), current);
            QVERIFY(!grid->selectionModel()->isSelected(fixed));
        }
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentIndex(), current);
    }

    // Captions show whole: Qt appends no display name, and a message box is as wide as its
    // title bar needs.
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

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
