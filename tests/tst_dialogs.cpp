/*
 * Tests the main window's dialogs: changing model and band with its questions, language switching
 * and what it reloads, test-frequency entry and write-back, the embedded message lines, help, the
 * about box and the service menu entries. A final sweep opens every window in English and looks
 * for Chinese characters left in translatable texts. Each test gets a new AppFixture, and the main
 * window exists only after Open. A dialog that a command opens is driven by a callback registered
 * with OnNextDialog before ExecuteCommand. Answers to questions are queued with Answer, and the
 * questions asked come back through Texts and Boxes. SysInfo.Ini and the language files are
 * written into the fixture folder and must be read again before they take effect.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "DialogFixtures.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "core/SysInfo.h"
#include "core/SystemAccess.h"
#include "image/DataFileCodec.h"
#include "ui/BBatchEdit.h"
#include "ui/BFunSet.h"
#include "ui/BInfoEdit.h"
#include "ui/ChInfo.h"
#include "ui/EmbeddedMessage.h"
#include "ui/FrmAbout.h"
#include "ui/ImportPreview.h"
#include "ui/MainFrm.h"
#include "ui/Model.h"
#include "ui/ReadRadio.h"
#include "ui/SetLanguage.h"
#include "ui/SetPort.h"
#include "ui/Tags.h"
#include "ui/TestFrequency.h"
#include "ui/ToneOption.h"
#include "ui/WriteRadio.h"

namespace {

// Finds the button by object name.
void Click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
}

// Makes a language current as the settings file would at start-up.
void UseLanguage(int index, const QString& name) {
    // Sets the index and name first, then loads the messages for that name.
    App().all.LanguageIndex = index;
    App().all.LanguageName = name;
    LoadMessages(name);
}

// Matches CJK punctuation, the unified ideographs and full-width forms.
const QRegularExpression kCjk(
    QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));

// Every text of a window that its language file is meant to translate.
QStringList TranslatableTexts(QWidget* window) {
    // The window title is always included.
    QStringList texts{window->windowTitle()};
    for (QObject* object : window->findChildren<QObject*>()) {
        // Only named objects are looked at, so unnamed children are skipped.
        if (object->objectName().isEmpty()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(object)) {
            texts << label->text();
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            texts << action->text();
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            texts << menu->title();
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            texts << button->text() << button->toolTip();
        } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
            texts << group->title();
        } else if (auto* combo = qobject_cast<QComboBox*>(object);
                   combo && Tag(combo) != kTagNoTranslation) {
            // A combo tagged first-item-only gives just item 0. Combos, lists and grids tagged
            // no-translation are skipped entirely.
            const int count = Tag(combo) == kTagFirstItemOnly ? 1 : combo->count();
            for (int n = 0; n < count; ++n) {
                texts << combo->itemText(n);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(object);
                   list && Tag(list) != kTagNoTranslation) {
            for (int n = 0; n < list->count(); ++n) {
                texts << list->item(n)->text();
            }
        } else if (auto* grid = qobject_cast<QTableWidget*>(object);
                   grid && Tag(grid) != kTagNoTranslation) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                // Only row 0 is read, as the column titles, and a missing item is skipped.
                if (const QTableWidgetItem* title = grid->item(0, column)) {
                    texts << title->text();
                }
            }
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
            texts << memo->toPlainText();
        }
    }
    return texts;
}

}  // namespace

// The dialogs of model and band, language, test frequencies, message, help and about.
class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    std::unique_ptr<TfMainFrm> window_;

    void Open() {
        // Each Open makes a new main window, which cleanup destroys before the fixture.
        window_ = std::make_unique<TfMainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void WriteSysInfoLines(const QByteArray& lines) {
        // Prefixes the section header and reads the settings again, so they take effect without a
        // restart.
        WriteBytes(app_->Dir() + "SysInfo.Ini", "[SysInfo]\n" + lines);
        ReadSysInfo();
    }

    // Types into a cell of the test frequency grid and commits with Enter.
    static void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
        grid->setCurrentCell(row, column);
        // The editor that editItem opens takes the focus, which is how it is found here. A failing
        // QVERIFY leaves only this helper, not the test.
        grid->editItem(grid->item(row, column));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Select-all then Backspace empties the cell, so an empty `text` commits an empty cell.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the committed value reach the grid and any message box before the caller checks.
        QCoreApplication::processEvents();
    }

  private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void init() { app_ = std::make_unique<AppFixture>(); }
    void cleanup() {
        window_.reset();
        // An empty viewer puts back the default for the next test.
        SetDocumentViewer({});
        app_.reset();
    }

    // Rows: an unmodified codeplug asks nothing and changes. No to the clear question keeps model
    // and data. Yes then No discards the data and changes. Yes then Yes first saves the data under
    // the old model.
    void modelChangeFlow_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("changed");
        const QString clear = QStringLiteral("是否清空数据？");
        const QString save = QStringLiteral("是否保存数据？");
        QTest::newRow("unmodified asks nothing") << false << QList<int>{} << QStringList{} << true;
        QTest::newRow("No keeps model and data")
            << true << QList<int>{kAnswerNo} << QStringList{clear} << false;
        QTest::newRow("Yes, No discards the data")
            << true << QList<int>{kAnswerYes, kAnswerNo} << QStringList{clear, save} << true;
        QTest::newRow("Yes, Yes saves under the old model")
            << true << QList<int>{kAnswerYes, kAnswerYes} << QStringList{clear, save} << true;
    }
    void modelChangeFlow() {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, changed);
        Open();
        const QString saved = app_->Dir() + "old.dat";
        // Only the save chooser is set, and it returns old.dat.
        SetFileChooser({{}, [&](const QString&, const QString&) { return saved; }});
        const int row = RowOfChannel(2);
        if (modified) {
            App().ChannelTable.SetFrequencyCell(kColRx, row, QStringLiteral("460"));
            App().all.Modified = true;
        }
        app_->Answer(answers);
        QString defaultBand;
        // Registered before the command that opens the dialog. It picks the other model and
        // records the band the dialog offers for it.
        OnNextDialog<TfModel>([&](TfModel* dialog) {
            dialog->ModelChooser()->setCurrentText(QStringLiteral("XKM-V800"));
            defaultBand = dialog->BandChooser()->currentText();
            Click(dialog, "btnOk");
        });
        window_->ExecuteCommand(TfMainFrm::kModel);

        QCOMPARE(defaultBand, QStringLiteral("150 - 174MHz"));
        QCOMPARE(app_->Texts(), asked);
        QCOMPARE(App().all.ModelName,
                 changed ? QStringLiteral("XKM-V800") : QStringLiteral("XKM-U800"));
        QCOMPARE(App().all.BandText,
                 changed ? QStringLiteral("150 - 174MHz") : QStringLiteral("450 - 470MHz"));
        QCOMPARE(App().all.BandLow, changed ? 150.0 : 450.0);
        // The table keeps channel 2 only when it was modified and the model did not change.
        QCOMPARE(App().ChannelTable.HoldsChannel(row), modified && !changed);
        QCOMPARE(App().all.Modified, modified && !changed);
        QCOMPARE(window_->findChild<QLabel*>("stModel")->text(), App().all.ModelName);
        QCOMPARE(window_->windowTitle(), App().all.AppTitle);
        const bool savedFirst = answers == QList<int>{kAnswerYes, kAnswerYes};
        QCOMPARE(QFile::exists(saved), savedFirst);
        if (savedFirst) {
            const auto file = DecodeDataFile(ReadBytes(saved), App().MacList, App().FrqList);
            QVERIFY(file.codeplug);
            // The saved file carries the model it was made under, not the new one.
            QCOMPARE(file.codeplug->model->Name(), QStringLiteral("XKM-U800"));
        }
    }

    void modelDialogOpensOnTheCurrentBand_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a band of the model") << "400 - 470MHz"
                                             << "400 - 470MHz";
        QTest::newRow("a band of another model") << "150 - 174MHz"
                                                 << "350 - 370MHz";
    }
    void modelDialogOpensOnTheCurrentBand() {
        QFETCH(QString, band);
        QFETCH(QString, selected);
        SetBandText(band);
        TfModel dialog(nullptr);
        QCOMPARE(dialog.ModelChooser()->currentText(), QStringLiteral("XKM-U800"));
        QCOMPARE(dialog.BandChooser()->count(), 9);
        QCOMPARE(dialog.BandChooser()->currentText(), selected);
    }

    void languageDialog_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("title");
        const QStringList chinese{"中文", "英文", "德文"};
        const QStringList english{"Chinese", "English", "German"};
        // The offered names are shown in the current language's list.
        QTest::newRow("Chinese to German") << 0 << 2 << chinese << "Funkprogrammierung";
        // Chinese has no file: the built-in texts come back.
        QTest::newRow("English to Chinese, no file") << 1 << 0 << english << "通信写频";
        // Confirming the current language switches nothing, so the title is the one read at Open
        // and not the rewritten file's.
        QTest::newRow("the current one switches nothing") << 1 << 1 << english << "Programming";
    }
    void languageDialog() {
        QFETCH(int, current);
        QFETCH(int, chosen);
        QFETCH(QStringList, shown);
        QFETCH(QString, title);
        WriteSysInfoLines(
            "Language=Chinese|English|German\nChinese=中文|英文|德文\n"
            "English=Chinese|English|German\n");
        WriteBytes(
            app_->Dir() + "German.Ini",
            "[Language]\nReadOk=Gelesen!\n[fMainFrm]\nfMainFrm.Caption=Funkprogrammierung\n");
        WriteBytes(app_->Dir() + "English.Ini", "[fMainFrm]\nfMainFrm.Caption=Programming\n");
        // The language name is taken by index from the same list.
        UseLanguage(current, SplitLanguageList("Chinese|English|German").at(current));
        Open();
        // A switch reads the file again; the dialog confirmed with its language reads nothing.
        WriteBytes(app_->Dir() + "English.Ini", "[fMainFrm]\nfMainFrm.Caption=Read again\n");
        QStringList offered;
        int preselected = -1;
        OnNextDialog<TfSetLanguage>([&](TfSetLanguage* dialog) {
            for (int n = 0; n < dialog->LanguageChooser()->count(); ++n) {
                offered << dialog->LanguageChooser()->itemText(n);
            }
            preselected = dialog->LanguageChooser()->currentIndex();
            dialog->LanguageChooser()->setCurrentIndex(chosen);
            Click(dialog, "btnOk");
        });
        window_->ExecuteCommand(TfMainFrm::kLanguage);

        QCOMPARE(offered, shown);
        QCOMPARE(preselected, current);
        QCOMPARE(App().all.LanguageIndex, chosen);
        QCOMPARE(App().all.LanguageName, SplitLanguageList("Chinese|English|German").at(chosen));
        QCOMPARE(window_->windowTitle(), title);
        // ReadOk comes from the German file only when German is chosen; otherwise the built-in
        // text stays.
        QCOMPARE(App().language.ReadOk,
                 chosen == 2 ? QStringLiteral("Gelesen!") : QStringLiteral("读取完成！"));
    }

    // With the built-in UHF model (300 to 650 MHz) and its band 450 - 470MHz.
    void testFrequencyEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("told");
        const QString errRange = QStringLiteral("频率出错！");
        const QString outRange = QStringLiteral("频率超出范围！");
        QTest::newRow("in the band") << "460.05"
                                     << "460.05000" << QStringList{};
        // A value off the channel raster is kept as typed, with five decimals.
        QTest::newRow("off the raster stays") << "460.0031"
                                              << "460.00310" << QStringList{};
        // Outside the model's range the cell is set to the band edge, 470 or 450, and the error
        // text is shown.
        QTest::newRow("above the model") << "700"
                                         << "470.00000" << QStringList{errRange};
        QTest::newRow("below the model") << "200"
                                         << "450.00000" << QStringList{errRange};
        // Inside the model but outside the band, the value is kept and the out-of-range text is
        // shown.
        QTest::newRow("above the band") << "480"
                                        << "480.00000" << QStringList{outRange};
        QTest::newRow("model maximum") << "650"
                                       << "650.00000" << QStringList{outRange};
        QTest::newRow("emptied") << ""
                                 << "" << QStringList{"\"\" is not a number."};
        // Zero is treated like an empty cell, and both give the not-a-number text quoting an empty
        // string.
        QTest::newRow("zero empties") << "0"
                                      << "" << QStringList{"\"\" is not a number."};
        // A text that is not a number is refused, and the cell goes back to its earlier value.
        QTest::newRow("no number is refused")
            << "4.6.0"
            << "460.05000" << QStringList{"\"4.6.0\" is not a number."};
    }
    void testFrequencyEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, told);
        TfTestFrequency dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* grid = dialog.Grid();
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("460.05000"));
        TypeIntoCell(grid, 1, 1, typed);
        QCOMPARE(grid->item(1, 1)->text(), shown);
        QCOMPARE(app_->Texts(), told);
        // The stored value changes only on OK.
        QCOMPARE(App().TestFre.RxFreq[0], QStringLiteral("460.05000"));  // until OK
    }

    void testFrequenciesWriteBackOnOk_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        // Only OK after an edit writes the value back. Cancel and an untouched OK keep the stored
        // one.
        QTest::newRow("OK after an edit") << true << "btnOk"
                                          << "461.00000";
        QTest::newRow("Cancel after an edit") << true << "btnCancel"
                                              << "460.10000";
        QTest::newRow("OK untouched") << false << "btnOk"
                                      << "460.10000";
    }
    void testFrequenciesWriteBackOnOk() {
        QFETCH(bool, edit);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        TfTestFrequency dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (edit) {
            TypeIntoCell(dialog.Grid(), 1, 2, QStringLiteral("461"));
        }
        Click(&dialog, button.toLatin1());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(App().TestFre.TxFreq[0], stored);
        QCOMPARE(app_->Texts(),
                 edit ? QStringList{dialog.findChild<QLabel*>("Label1")->text()} : QStringList{});
        // Test frequencies do not mark the codeplug as modified.
        QVERIFY(!App().all.Modified);
    }

    void messageLines_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("stored");
        // The '-' and '!' are dropped, while letters, digits and spaces stay.
        QTest::newRow("marks dropped") << "CH-1 OK!"
                                       << "btnOk" << QByteArray("CH1 OK");
        // The line takes at most 32 characters.
        QTest::newRow("a 33rd character refused")
            << QString(33, QLatin1Char('A')) << "btnOk" << QByteArray(32, 'A');
        QTest::newRow("letters outside ASCII dropped") << "Ab中c"
                                                       << "btnOk" << QByteArray("Abc");
        QTest::newRow("Cancel keeps the line") << "NEW"
                                               << "btnCancel" << QByteArray("OLD");
    }
    void messageLines() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QByteArray, stored);
        App().EnMsg.LineA = "OLD";
        App().EnMsg.LineB = "B-side";  // shown as it came, whatever it holds
        TfEmbeddedMessage dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.LineB()->text(), QStringLiteral("B-side"));
        dialog.LineA()->clear();
        for (const QChar c : typed) {
            // ASCII characters are typed as keys; any other character is committed as an input
            // method would send it.
            if (c.unicode() < 0x80) {
                QTest::keyClick(dialog.LineA(), c.toLatin1());
            } else {  // what an input method hands over
                QInputMethodEvent composed;
                composed.setCommitString(c);
                QApplication::sendEvent(dialog.LineA(), &composed);
            }
        }
        Click(&dialog, button.toLatin1());
        QCOMPARE(App().EnMsg.LineA, stored);
        // Line B is left as it came.
        QCOMPARE(App().EnMsg.LineB, QByteArray("B-side"));
    }

    void help_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("viewerOpen");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("title");
        // Rows: default settings open the compiled help first. DefaultLanguage=1 opens the English
        // guide. Help=XK changes both the file prefix and the title. A missing guide opens
        // nothing. When the viewer is already open it is raised and nothing is opened.
        const QStringList both{"KQ_Chinese.chm", "KQ_Chinese.html", "KQ_English.html"};
        QTest::newRow("compiled help first") << QByteArray() << both << false << "KQ_Chinese.chm"
                                             << "KQ_Help";
        QTest::newRow("the guide without compiled help")
            << QByteArray("DefaultLanguage=1\n") << both << false << "KQ_English.html"
            << "KQ_Help";
        QTest::newRow("another prefix") << QByteArray("Help=XK\n") << QStringList{"XK_Chinese.html"}
                                        << false << "XK_Chinese.html"
                                        << "XK_Help";
        QTest::newRow("missing guide opens nothing")
            << QByteArray("DefaultLanguage=1\n") << QStringList{"KQ_Chinese.html"} << false << ""
            << "KQ_Help";
        QTest::newRow("an open viewer is brought up") << QByteArray() << both << true << ""
                                                      << "KQ_Help";
    }
    void help() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, files);
        QFETCH(bool, viewerOpen);
        QFETCH(QString, opened);
        QFETCH(QString, title);
        WriteSysInfoLines(settings);
        for (const QString& file : files) {
            WriteBytes(app_->Dir() + file, "<title>Help</title>");
        }
        QStringList openedPaths;
        QStringList raised;
        SetDocumentViewer({[&](const QString& path) { openedPaths << path; },
                           [&](const QString& wanted) {
                               raised << wanted;
                               return viewerOpen;
                           }});
        Open();
        window_->ExecuteCommand(TfMainFrm::kHelpTopics);
        // The opened path is the full path in the fixture folder.
        QCOMPARE(openedPaths, opened.isEmpty() ? QStringList{} : QStringList{app_->Dir() + opened});
        // The viewer is asked to come up once, with the prefix's title.
        QCOMPARE(raised, QStringList{title});
        QVERIFY(app_->Boxes().isEmpty());
    }

    void aboutBox() {
        WriteBytes(app_->Dir() + "English.Ini",
                   "[fMainFrm]\nfMainFrm.Caption=Radio Programming\n"
                   "[fFrmAbout]\nLabel2.Caption=Version: \nLabel5.Caption=Warning:\n"
                   "Label6.Caption=Protected.\nLabel7.Caption=Do not copy.\n");
        UseLanguage(1, QStringLiteral("English"));
        Open();
        TfFrmAbout box(window_.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("Radio Programming"));
        QCOMPARE(box.findChild<QLabel*>("Label2")->text(), "Version: " + ProgramVersion());
        // The memo joins Label5 to Label7 from the language file as lines, with an empty line
        // before the last one.
        QCOMPARE(box.Memo()->toPlainText(), QStringLiteral("Warning:\nProtected.\n\nDo not copy."));
        // Clicks on the memo and on ImApp leave the box open; only a click on Label1 closes it.
        QTest::mouseClick(box.Memo()->viewport(), Qt::LeftButton);
        QTest::mouseClick(box.findChild<QLabel*>("ImApp"), Qt::LeftButton);
        QVERIFY(box.isVisible());
        QTest::mouseClick(box.findChild<QLabel*>("Label1"), Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }

    void serviceEntries_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("off") << QByteArray("ServiceMenu=0\n") << false;
        QTest::newRow("on") << QByteArray("ServiceMenu=1\n") << true;
    }
    // E10, E11 and T1 are visible only with ServiceMenu=1. A missing entry counts as off.
    void serviceEntries() {
        QFETCH(QByteArray, settings);
        QFETCH(bool, shown);
        WriteSysInfoLines(settings);
        Open();
        for (const char* entry : {"E10", "E11", "T1"}) {
            QCOMPARE(window_->findChild<QAction*>(entry)->isVisible(), shown);
        }
    }

    // From English back to Chinese, which has no language file: the menus, the channel
    // window, the title and Qt's own texts all return to Chinese, and the title names the file
    // once.
    void switchingBackRestoresTheBuiltInTexts() {
        QVERIFY(
            QFile::copy(QStringLiteral(XKM_LANG_DIR "/English.Ini"), app_->Dir() + "English.Ini"));
        Open();
        SetCurrentFile(app_->Dir() + "a.dat");
        const auto texts = [this] {
            // Collects four texts: the File menu title, the window title, a label of the channel
            // window and Qt's own translation of Cancel.
            return QStringList{window_->findChild<QMenu*>("nFile")->title(), window_->windowTitle(),
                               window_->ChannelWindow()->findChild<QLabel*>("lNone")->text(),
                               QCoreApplication::translate("QPlatformTheme", "Cancel")};
        };
        const QStringList chinese = texts();
        window_->SwitchLanguage(1, QStringLiteral("English"));
        const QStringList english = texts();
        // The accelerator ampersand may or may not be present.
        QVERIFY(english[0].startsWith("&File") || english[0].startsWith("File"));
        // One '[' means the file name appears in the title once after the switch.
        QCOMPARE(english[1].count('['), 1);
        window_->SwitchLanguage(0, QStringLiteral("中文"));
        // All four texts must equal the ones from before the switch to English.
        QCOMPARE(texts(), chinese);
    }

    // Opens every window with the English file shipped with the program and finds no Chinese
    // character in any text that file is meant to translate.
    void everyWindowInEnglish() {
        QVERIFY(
            QFile::copy(QStringLiteral(XKM_LANG_DIR "/English.Ini"), app_->Dir() + "English.Ini"));
        UseLanguage(1, QStringLiteral("English"));
        // Checks every message the English file loads before any window is opened.
        for (const auto& key : kLanguageKeys) {
            QVERIFY2(!(App().language.*key.field).contains(kCjk), key.key);
        }
        Open();
        // Switches again after Open so the main window and its child windows are translated.
        window_->SwitchLanguage(1, QStringLiteral("English"));
        QStringList untranslated;
        auto check = [&](QWidget* window) {
            for (const QString& text : TranslatableTexts(window)) {
                if (text.contains(kCjk)) {
                    untranslated << window->objectName() + QStringLiteral(": ") + text;
                }
            }
        };
        check(window_.get());  // before the dialogs, which are its children
        // Every dialog is made as a child of the main window; the import preview gets a file name
        // and one note to show.
        const std::unique_ptr<QDialog> dialogs[] = {
            std::make_unique<TfModel>(window_.get()),
            std::make_unique<TfSetLanguage>(window_.get()),
            std::make_unique<TfSetPort>(window_.get()),
            std::make_unique<TfTestFrequency>(window_.get()),
            std::make_unique<TfEmbeddedMessage>(window_.get()),
            std::make_unique<TfFrmAbout>(window_.get()),
            std::make_unique<TfToneOption>(window_.get()),
            std::make_unique<TfBInfoEdit>(window_.get(), 1),
            std::make_unique<TfBBatchEdit>(window_.get()),
            std::make_unique<TfBFunSet>(window_.get()),
            std::make_unique<TfReadRadio>(window_.get()),
            std::make_unique<TfWriteRadio>(window_.get()),
            std::make_unique<TfImportPreview>(window_.get(), QStringLiteral("a.json"),
                                              QStringList(), QStringList{"channel 1: note"})};
        for (const auto& dialog : dialogs) {
            dialog->show();  // some translate themselves as they open
            check(dialog.get());
            dialog->hide();
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
