/*
 * Tests the report path from end to end. Channel table cells and the App().Fun settings become
 * TReportTables lines, those lines are laid out as ReportPage texts and rules, and the pages go
 * out through print, preview, PDF save and the command-line program. init builds a fresh
 * AppFixture before every test and cleanup destroys it afterwards, so global App() state set by
 * one test does not reach the next. Any dialog a call opens is answered by a callback registered
 * with OnNextDialog before that call. PDF contents are read back with pdftotext: tests that need
 * it skip without it, others drop only their PDF checks.
 */
#include <QAction>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "DialogFixtures.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "core/ReportPages.h"
#include "core/ReportTables.h"
#include "core/ReportTexts.h"
#include "core/SystemAccess.h"
#include "ui/BFunSet.h"
#include "ui/ReportCommands.h"

namespace {

// The path is joined at compile time from the XKM_SAMPLES_DIR literal. Only the command-line tests
// use this sample codeplug.
const QString kSample = QStringLiteral(XKM_SAMPLES_DIR "/demo-u800.dat");

// Makes a language current as the settings file would at start-up.
void UseLanguage(int index, const QString& name) {
    App().all.LanguageIndex = index;
    App().all.LanguageName = name;
    // The index and the name are set before the catalogue is loaded, so later code that reads
    // either field sees the same language as the loaded texts.
    LoadMessages(name);
}

void FillChannel(int channel, const QString& rx) {
    // Only the receive frequency cell is written. These tests count a channel as present in the
    // report once this cell is filled, and clearing the same cell with an empty string removes it
    // again.
    App().ChannelTable.SetFrequencyCell(kColRx, RowOfChannel(channel), rx);
}

// The lines of one group, in their order.
QList<TReportLine> Group(const TReportTables& tables, int typeId) {
    QList<TReportLine> lines;
    // The lines keep the order they have in myAdo, so tests can index a line by its position
    // within the group.
    for (const TReportLine& line : tables.myAdo()) {
        if (line.TypeID == typeId) {
            lines.append(line);
        }
    }
    return lines;
}

// The texts of a page, and the first text at a given left edge and top.
QStringList TextsOf(const ReportPage& page) {
    QStringList texts;
    for (const ReportText& text : page.texts) {
        texts.append(text.text);
    }
    return texts;
}
// Both sides are shifted by 1 because qFuzzyCompare cannot compare against zero. For example, a
// left edge of 0 is compared as 1 against 1. The match must be exact up to fuzziness, and the
// pointer points into page.texts, so it is valid only while that page lives. A null pointer means
// nothing starts there.
const ReportText* TextAt(const ReportPage& page, double left, double top) {
    for (const ReportText& text : page.texts) {
        if (qFuzzyCompare(text.box.left() + 1, left + 1) &&
            qFuzzyCompare(text.box.top() + 1, top + 1)) {
            return &text;
        }
    }
    return nullptr;
}

// The text of a PDF's pages as pdftotext gives it; a null string when pdftotext is missing.
QString PdfText(const QString& pdf, int firstPage = 0, int lastPage = 0) {
    // The tool is looked up on PATH on every call. A default-constructed QString is null, which is
    // how callers learn the tool is missing.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        return {};
    }
    QStringList arguments;
    // A page range is passed only when firstPage is positive. Both -f and -l are given, so a
    // single page needs the same number twice.
    if (firstPage > 0) {
        arguments << "-f" << QString::number(firstPage) << "-l" << QString::number(lastPage);
    }
    QProcess process;
    // The output file "-" makes pdftotext write the text to standard output, which is read below.
    process.start(tool, arguments << pdf << "-");
    // The process gets up to 30 seconds. Whatever output arrived by then is used, whether or not
    // the process finished.
    process.waitForFinished(30000);
    // The appended newline makes the result non-null even when pdftotext printed nothing, so
    // isNull stays reserved for a missing tool.
    return QString::fromUtf8(process.readAllStandardOutput()).append(QLatin1Char('\n'));
}

// QSKIP returns from the function it expands in, so this macro must be used directly in a test
// slot, not inside a helper.
#define REQUIRE_PDFTOTEXT()                                                           \
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {      \
        QSKIP("pdftotext (poppler-utils, scripts/install-deps.sh) is not installed"); \
    }

}  // namespace

// app_ holds the per-test fixture; its Dir() folder is where language files are looked for and its
// Boxes() records the message boxes shown.
class TestReport : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

    void UseEnglish() {
        QVERIFY(
            QFile::copy(QStringLiteral(XKM_LANG_DIR "/English.Ini"), app_->Dir() + "English.Ini"));
        UseLanguage(1, QStringLiteral("English"));
        // This ReportTexts is built only after the English catalogue is loaded, so the texts it
        // applies to the channel table come from that language.
        ReportTexts().ApplyToChannelTable(App().ChannelTable);
    }

    // The function settings lines of the dialog loaded without being shown.
    TReportTables FromWindows() {
        // A null parent is passed, and the global tables PrepareReport fills are returned by
        // value. A later PrepareReport therefore changes ReportData() but not a copy a test
        // already holds.
        PrepareReport(nullptr);
        return ReportData();
    }

  private slots:
    // QtTest runs init before and cleanup after every test function, so each test sees defaults
    // again.
    void init() { app_ = std::make_unique<AppFixture>(); }
    void cleanup() { app_.reset(); }

    void cutToField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << "XKM-7463" << 20 << "XKM-7463";
        // The byte budget counts each Latin character as one byte, so 10 bytes keep the first 10
        // characters.
        QTest::newRow("latin cut") << "Channel information!" << 10 << "Channel in";
        QTest::newRow("two bytes a character")
            << "功能设置功能设置功能设置" << 20 << "功能设置功能设置功能";
        QTest::newRow("no half character")
            << "a功能设置功能设置功能设置" << 20 << "a功能设置功能设置功";
        QTest::newRow("exact") << "信道信息" << 8 << "信道信息";
    }
    void cutToField() {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, kept);
        QCOMPARE(CutToField(text, bytes), kept);
    }

    // A translated group title longer than its field is cut where it is stored.
    void longTextsAreCutWhenStored() {
        TReportTables tables;
        tables.AppendLine({kChannelGroup,
                           QStringLiteral("Channel information list"),
                           QString(200, QLatin1Char('x')),
                           {},
                           {},
                           {}});
        tables.AppendHeader({QStringLiteral("XKM-7463 programming software"),
                             {},
                             {},
                             {},
                             {},
                             QStringLiteral("Frequency band of the radio:"),
                             QStringLiteral("450 - 470MHz and a longer tail here")});
        // The group title is cut to 20 bytes, and "Channel information " is exactly 20 characters,
        // trailing space included.
        QCOMPARE(tables.myAdo()[0].TypeName, QStringLiteral("Channel information "));
        QCOMPARE(tables.myAdo()[0].AField.size(), kLabelBytes);
        // The header title is also cut to 20 bytes, while CValue keeps 30: 12 characters for "450
        // - 470MHz" plus 18 for " and a longer tail".
        QCOMPARE(tables.myMain()[0].Title, QStringLiteral("XKM-7463 programming"));
        QCOMPARE(tables.myMain()[0].CValue, QStringLiteral("450 - 470MHz and a longer tail"));
    }

    void emptyTableGivesOneBlankChannelLine() {
        const TReportTables tables = FromWindows();
        const QList<TReportLine> channels = Group(tables, kChannelGroup);
        // With no channel filled, the group still gets one line carrying only its title.
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels[0],
                 (TReportLine{kChannelGroup, QStringLiteral("信道信息"), {}, {}, {}, {}}));
        // The 16 lines are the 15 function lines plus that single channel title line.
        QCOMPARE(tables.myAdo().size(), 16);
    }

    void channelsOneAndThree() {
        FillChannel(1, QStringLiteral("460.0125"));
        FillChannel(3, QStringLiteral("461"));
        const QList<TReportLine> lines = Group(FromWindows(), kChannelGroup);
        // The count 13 is one title line plus six lines for each of the two filled channels.
        // Channel 3's block therefore starts at index 1 + 6 = 7.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[1].AField, QStringLiteral("信道编号1"));
        QCOMPARE(lines[7].AField, QStringLiteral("信道编号3"));
        // Only the receive cell was filled, yet the transmit frequency shows the same value. Both
        // are printed with five decimals, so "461" becomes 461.00000.
        QCOMPARE(lines[8], (TReportLine{kChannelGroup, QStringLiteral("信道信息"),
                                        QStringLiteral("接收频率"), QStringLiteral("461.00000"),
                                        QStringLiteral("发射频率"), QStringLiteral("461.00000")}));
        // A new channel has no tones: both show the none word.
        QCOMPARE(lines[9].AValue, QStringLiteral("无"));
        QCOMPARE(lines[9].BValue, QStringLiteral("无"));
        // Each line is checked as the concatenation of its four cells, so the test does not depend
        // on how the words are split across the fields.
        QCOMPARE(lines[10].AField + lines[10].AValue + lines[10].BField + lines[10].BValue,
                 QStringLiteral("发射功率高宽/窄宽带"));
        QCOMPARE(lines[12].AField + lines[12].AValue + lines[12].BField + lines[12].BValue,
                 QStringLiteral("繁忙锁定无"));
    }

    // The function settings of a fresh codeplug, as the dialog shows them.
    void functionRowsInDialogOrder() {
        const QList<TReportLine> lines = Group(FromWindows(), kFunctionGroup);
        QStringList printed;
        for (const TReportLine& line : lines) {
            QCOMPARE(line.TypeName, QStringLiteral("功能设置"));
            // Function lines fill only the A pair; the B field and value stay empty.
            QVERIFY(line.BField.isEmpty() && line.BValue.isEmpty());
            printed.append(line.AField + QLatin1Char('=') + line.AValue);
        }
        QCOMPARE(printed, QStringList({"省电功能=已启动", "提示音=已启动", "高电禁止发射=已启动",
                                       "低电禁止发射=已启动", "静噪级别=5", "侧键选择=瞬时监听",
                                       "发射超时=180", "扫描开关=开", "语音开关=开",
                                       "语音选择=中文", "接收报警=关", "收音机=开启",
                                       "VOX功能=已关闭", "VOX增益电平=5", "接收时禁止VOX=已关闭"}));
    }

    // The program without windows (xkm-cli) prints the same function lines as the dialog, in
    // every language and for values the dialog has no item for.
    void languageFileGivesTheDialogsTexts_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }
    void languageFileGivesTheDialogsTexts() {
        QFETCH(bool, english);
        if (english) {
            UseEnglish();
        }
        TFun& fun = App().Fun;
        // These values are set before FromWindows, so the dialog path and AddFunctionRows below
        // read the same App().Fun.
        fun.SideKey = 5;
        fun.VoxFun = 1;
        fun.VoxLevel = 0;
        fun.TxTimeout = 0;
        fun.FmRadio = 0;
        fun.BeepTone = 0;
        const QList<TReportLine> dialog = Group(FromWindows(), kFunctionGroup);
        // The ReportTexts is built after the optional language switch, so it reads the same
        // language the dialog used.
        const ReportTexts texts;
        TReportTables withoutWindows;
        AddFunctionRows(withoutWindows, ReportTexts::FunctionView(texts, App().Fun),
                        App().language);
        // The comparison covers every field and the order of all function lines.
        QCOMPARE(withoutWindows.myAdo(), dialog);
    }

    void englishTextsComeFromTheLanguageFile() {
        UseEnglish();
        FillChannel(2, QStringLiteral("460.0125"));
        const TReportTables tables = FromWindows();
        const QList<TReportLine> functions = Group(tables, kFunctionGroup);
        QCOMPARE(functions[0], (TReportLine{kFunctionGroup,
                                            QStringLiteral("Function settings"),
                                            QStringLiteral("Battery save"),
                                            QStringLiteral("On"),
                                            {},
                                            {}}));
        QCOMPARE(functions[5].AField + QLatin1Char('=') + functions[5].AValue,
                 QStringLiteral("Side key=Monitor"));
        QCOMPARE(functions[12].AValue, QStringLiteral("Off"));
        const QList<TReportLine> channels = Group(tables, kChannelGroup);
        // Channel 2 is the only filled channel, so its block starts right after the title line at
        // index 0.
        QCOMPARE(channels[1].TypeName, QStringLiteral("Channel Information"));
        QCOMPARE(channels[1].AField, QStringLiteral("Channel 2"));
        // Index 3 is the tone line of the channel block and index 4 its power and bandwidth line.
        QCOMPARE(channels[3].AField + channels[3].AValue + channels[3].BField + channels[3].BValue,
                 QStringLiteral("DecodeNoneEncodeNone"));
        QCOMPARE(channels[4].AValue + QLatin1Char('/') + channels[4].BValue,
                 QStringLiteral("High/Wide"));
    }

    // Every print or preview starts from empty tables: a second one repeats nothing.
    void tablesAreEmptiedEachTime() {
        FillChannel(1, QStringLiteral("460.0125"));
        FromWindows();
        // Channel 1 is cleared and channel 4 filled between the two runs. If the tables were not
        // emptied, the second run would show two header rows or channel 1 lines.
        App().ChannelTable.SetFrequencyCell(kColRx, RowOfChannel(1), QString());
        FillChannel(4, QStringLiteral("462"));
        const TReportTables tables = FromWindows();
        QCOMPARE(tables.myMain().size(), 1);
        // That is 15 function lines plus one channel title line and six lines for channel 4.
        QCOMPARE(tables.myAdo().size(), 15 + 7);
        QCOMPARE(Group(tables, kChannelGroup)[1].AField, QStringLiteral("信道编号4"));
    }

    void pageLayout() {
        // Sixteen channels of six lines each make 96 channel lines.
        for (int channel = 1; channel <= 16; ++channel) {
            FillChannel(channel, QStringLiteral("460.0125"));
        }
        FromWindows();
        // The date and time texts on each page come from Now(), which the fixture is expected to
        // fix to a known moment.
        const QList<ReportPage> pages = LayOutReport(ReportData(), Now());
        // Functions alone on page 1; from page 2 the channels, five a page (32 lines fit), none
        // of them split.
        QCOMPARE(pages.size(), 5);
        for (int n = 0; n < pages.size(); ++n) {
            const ReportPage& page = pages[n];
            const ReportText* title = TextAt(page, 0, 0);
            QVERIFY(title);
            QCOMPARE(*title, (ReportText{QRectF(0, 0, 195, 11), QStringLiteral("XKM-7463"),
                                         Qt::AlignCenter, 19, true}));
            QCOMPARE(TextAt(page, 134, 11)->text, QStringLiteral("2009/05/07"));
            QCOMPARE(TextAt(page, 165, 11)->text, QStringLiteral("13:45:00"));
            QCOMPARE(*TextAt(page, 0, 18),
                     (ReportText{QRectF(0, 18, 66, 5), QStringLiteral("机型："),
                                 Qt::AlignRight | Qt::AlignVCenter, 13, true}));
            QCOMPARE(TextAt(page, 67, 28)->text, QStringLiteral("450 - 470MHz"));
            // Every page repeats the two header rules, at heights 16 and 36.
            QCOMPARE(page.rules, (QList<ReportRule>{{QPointF(0, 16), 195}, {QPointF(0, 36), 196}}));
            // Only the page number may reach into the footer band; every other text must end at or
            // above footerTop.
            const double footerTop = kReportPrintableHeight - kReportPageFooterHeight;
            QCOMPARE(*TextAt(page, 80, footerTop + 1),
                     (ReportText{QRectF(80, footerTop + 1, 20, 5), QString::number(n + 1),
                                 Qt::AlignCenter, 13, true, ReportFace::PageNumber}));
            for (const ReportText& text : page.texts) {
                QVERIFY(text.box.bottom() <= footerTop || text.face == ReportFace::PageNumber);
            }
        }
        QCOMPARE(TextAt(pages[0], 0, 38)->text, QStringLiteral("功能设置"));
        QCOMPARE(*TextAt(pages[0], 5, 44),
                 (ReportText{QRectF(5, 44, 44, 7), QStringLiteral("省电功能")}));
        // The value text starts with two spaces, and its box begins where the 44-wide field box
        // ends, at 5 + 44.
        QCOMPARE(TextAt(pages[0], 49, 44)->text, QStringLiteral("  已启动"));
        QVERIFY(!TextsOf(pages[0]).contains(QStringLiteral("信道信息")));
        QCOMPARE(TextAt(pages[1], 0, 38)->text, QStringLiteral("信道信息"));
        QCOMPARE(TextAt(pages[1], 5, 51)->text, QStringLiteral("信道编号1"));
        // The second line of a channel sits 7 below its first, at 51 + 7, with the B field
        // starting at 94.
        QCOMPARE(*TextAt(pages[1], 94, 58),
                 (ReportText{QRectF(94, 58, 48, 7), QStringLiteral("发射频率")}));
        QCOMPARE(TextAt(pages[1], 143, 58)->text, QStringLiteral("460.01250"));
        // Continuation pages carry no group title; their lines start under the page header.
        QCOMPARE(TextAt(pages[2], 5, 37)->text, QStringLiteral("信道编号6"));
        QCOMPARE(TextAt(pages[3], 5, 37)->text, QStringLiteral("信道编号11"));
        QCOMPARE(TextsOf(pages[4]).filter(QStringLiteral("繁忙锁定")).size(), 1);
    }

    // Each preview shows the current data only, and saves what it shows as a PDF.
    void previewShowsOnlyTheCurrentData() {
        QWidget window;
        QTemporaryDir dir;
        // The file chooser ignores its arguments and always returns the same path, so the second
        // preview's save overwrites the first.
        SetFileChooser({{}, [&](const QString&, const QString&) {
                            return dir.filePath(QStringLiteral("preview.pdf"));
                        }});
        QList<int> pageCounts;
        auto preview = [&] {
            // The callback is registered before PrintReport opens the preview. It records the page
            // count, triggers the last toolbar action (the test relies on this to save the PDF)
            // and then rejects the dialog.
            OnNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
                pageCounts.append(dialog->findChild<QPrintPreviewWidget*>()->pageCount());
                dialog->findChild<QToolBar*>()->actions().constLast()->trigger();
                dialog->reject();
            });
            PrintReport(&window, true);
        };
        for (int channel = 1; channel <= 16; ++channel) {
            FillChannel(channel, QStringLiteral("460.0125"));
        }
        preview();
        for (int channel = 2; channel <= 16; ++channel) {
            App().ChannelTable.SetFrequencyCell(kColRx, RowOfChannel(channel), QString());
        }
        preview();
        // The first preview has five pages. After channels 2 to 16 are cleared, the second has
        // two: the function page and one channel page.
        QCOMPARE(pageCounts, (QList<int>{5, 2}));
        // The seven lines are one title line plus channel 1's six.
        QCOMPARE(Group(ReportData(), kChannelGroup).size(), 7);
        const QString saved = PdfText(dir.filePath(QStringLiteral("preview.pdf")));
        // Without pdftotext the string is null and only the PDF checks are skipped. With it, the
        // file must hold the second preview, so channel 2 is absent.
        if (!saved.isNull()) {
            QVERIFY(saved.contains(QStringLiteral("信道编号1")));
            QVERIFY(!saved.contains(QStringLiteral("信道编号2")));
        }
    }

    // Print without a preview first: the dialog offers the pages of the current data; cancelled,
    // nothing is printed and the tables keep their rows.
    void printOffersThePagesOfTheCurrentData() {
        QWidget window;
        FillChannel(1, QStringLiteral("460.0125"));
        int lastPage = 0;
        // maxPage reports how many pages the dialog offers. The dialog is rejected, so nothing is
        // printed.
        OnNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
            lastPage = dialog->maxPage();
            QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            dialog->reject();
        });
        PrintReport(&window, false);
        // There are two pages: the function page and one page holding channel 1.
        QCOMPARE(lastPage, 2);
        // Cancelling the print leaves the global tables as PrepareReport filled them.
        QCOMPARE(Group(ReportData(), kChannelGroup)[1].AField, QStringLiteral("信道编号1"));
    }

    void savedPdfHoldsTheTextsNotBoxes() {
        REQUIRE_PDFTOTEXT();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // The chooser returns the path only for the pdf suffix and an empty string for any other.
        SetFileChooser({{}, [&](const QString&, const QString& suffix) {
                            return suffix == QLatin1String("pdf") ? pdf : QString();
                        }});
        FillChannel(1, QStringLiteral("460.0125"));
        QWidget window;
        SaveReportPdf(&window);
        const QString text = PdfText(pdf);
        for (const char* expected : {"XKM-7463", "机型：", "功能设置", "高电禁止发射", "提示音",
                                     "已启动", "信道信息", "信道编号1", "460.01250", "无", "高"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
        // Bold texts come out once, however they were emboldened.
        QCOMPARE(text.count(QStringLiteral("功能设置")), 1);
        // The header, including the model label, is on both pages, so the label appears twice,
        // while the group title is on page 1 only.
        QCOMPARE(text.count(QStringLiteral("机型：")), 2);
        // A successful save shows no message box.
        QVERIFY(app_->Boxes().isEmpty());
    }

    void unwritablePdfIsReported() {
        QTemporaryDir dir;
        // The path lies in a folder that does not exist, so the file cannot be written there.
        const QString pdf = dir.filePath(QStringLiteral("missing/report.pdf"));
        SetFileChooser({{}, [&](const QString&, const QString&) { return pdf; }});
        QWidget window;
        SaveReportPdf(&window);
        // The failure is reported in exactly one message box, whose text starts with the path, and
        // no file is left behind.
        QCOMPARE(app_->Boxes().size(), 1);
        QVERIFY(app_->Boxes()[0].text.startsWith(pdf));
        QVERIFY(!QFile::exists(pdf));
    }

    // xkm-cli as a script runs it, on the sample codeplug.
    void cliReport_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("secondPage");
        QTest::newRow("Chinese") << QStringList()
                                 << QStringList{"XKM-7463", "机型：", "XKM-U800", "频率：",
                                                "450 - 470MHz"}
                                 << QStringList{"功能设置", "省电功能", "已启动", "瞬时监听"}
                                 << QStringList{"信道信息",  "信道编号1",  "接收频率",
                                                "460.01250", "QT/DQT解码", "无"};
        QTest::newRow("English")
            << QStringList{"--language", "English"}
            << QStringList{"XKM-7463 Programming", "Model:", "XKM-U800", "Band:"}
            << QStringList{"Function settings", "Battery save", "On", "Monitor"}
            << QStringList{"Channel Information", "Channel 1", "RX MHz", "460.01250", "None"};
    }
    void cliReport() {
        REQUIRE_PDFTOTEXT();
        QFETCH(QStringList, options);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, secondPage);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are removed so the command-line program runs without the display settings
        // the test process may carry.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(XKM_CLI_PATH),
                  QStringList{"report", kSample, "-o", pdf} + options);
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QString first = PdfText(pdf, 1, 1);
        const QString second = PdfText(pdf, 2, 2);
        for (const QString& expected : header) {
            // The header texts must be on both pages.
            QVERIFY2(first.contains(expected) && second.contains(expected), qPrintable(expected));
        }
        for (const QString& expected : firstPage) {
            QVERIFY2(first.contains(expected), qPrintable(expected));
        }
        for (const QString& expected : secondPage) {
            QVERIFY2(second.contains(expected), qPrintable(expected));
        }
        // The first entry of secondPage is the channel group title, which must not be on the
        // function page.
        QVERIFY(!first.contains(secondPage[0]));
    }

    void cliReportRefusesAnUnknownLanguage() {
        QTemporaryDir dir;
        QProcess cli;
        cli.start(QStringLiteral(XKM_CLI_PATH),
                  {"report", kSample, "-o", dir.filePath("r.pdf"), "--language", "Klingon"});
        QVERIFY(cli.waitForFinished(30000));
        // An unknown language name ends the program with exit code 2, names the language on
        // standard error and writes no PDF.
        QCOMPARE(cli.exitCode(), 2);
        QVERIFY(cli.readAllStandardError().contains("Klingon"));
        QVERIFY(!QFile::exists(dir.filePath("r.pdf")));
    }
};

// QTEST_MAIN creates a full application object, which the dialogs and widgets used here need.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
