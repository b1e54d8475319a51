/*
 * Main window of the programming software: menus, a tool strip, a status bar and an MDI area
 * holding the channel window. Every command entry and tool button carries a command number as its
 * tag and goes through ExecuteCommand. ExecuteCommand first ends any cell editing in the channel
 * grid, then runs RunCommand inside EditHistory::Record, so each command's changes become a single
 * undo step. Setup that needs the settings waits for the first show, and closing asks the user
 * before the settings are written.
 */
#include "MainFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUndoStack>

#include "core/Globals.h"
#include "core/Help.h"
#include "core/MessageBox.h"
#include "core/SysInfo.h"
#include "core/SystemAccess.h"
#include "image/FileCommands.h"
#include "image/ModelChange.h"
#include "link/PortList.h"
#include "link/ReadTransfer.h"
#include "ui/BBatchEdit.h"
#include "ui/BFunSet.h"
#include "ui/BInfoEdit.h"
#include "ui/ChInfo.h"
#include "ui/ChannelGridModel.h"
#include "ui/ChannelGridView.h"
#include "ui/DebugFrm.h"
#include "ui/EditHistory.h"
#include "ui/EmbeddedMessage.h"
#include "ui/ExchangeCommands.h"
#include "ui/FrmAbout.h"
#include "ui/Model.h"
#include "ui/Production.h"
#include "ui/ReadRadio.h"
#include "ui/RecentFilesMenu.h"
#include "ui/ReportCommands.h"
#include "ui/SetLanguage.h"
#include "ui/SetPort.h"
#include "ui/Tags.h"
#include "ui/TestFrequency.h"
#include "ui/TranslateForm.h"
#include "ui/WriteRadio.h"

namespace {

// Widths in pixels of the five status panels. RefreshStatus puts the date in panel 1, the time in
// panel 2 and the port in panel 3, and clears panels 0 and 4.
const int kPanelWidths[5] = {50, 80, 120, 180, 200};

// Renders an SVG resource onto a transparent pixmap of the given size; QSvgRenderer::render scales
// the picture to the whole pixmap.
QPixmap Picture(const QString& resource, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter);
    return pixmap;
}

// The application font at 13 pixels, used for the model and band labels of the top strip.
QFont StripFont() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

}  // namespace

// Names the application and installs Qt's own Chinese translations when they load. The translator
// gets an object name so that UseQtChineseTexts can find it again among the application's
// children.
void SetUpApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("xkm-cps"));
    QGuiApplication::setDesktopFileName(QStringLiteral(XKM_APP_ID));
    QApplication::setStyle(QStringLiteral("Fusion"));
    auto* qtTexts = new QTranslator(&application);
    qtTexts->setObjectName(QStringLiteral("qtChineseTexts"));
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qtTexts);
    }
}

// Turns Qt's built-in Chinese texts on or off for a language switch. When the translation never
// loaded, isEmpty is true and nothing changes.
void UseQtChineseTexts(bool chinese) {
    auto* qtTexts =
        qApp->findChild<QTranslator*>(QStringLiteral("qtChineseTexts"), Qt::FindDirectChildrenOnly);
    if (!qtTexts || qtTexts->isEmpty()) {
        return;
    }
    if (chinese) {
        QCoreApplication::installTranslator(qtTexts);
    } else {
        QCoreApplication::removeTranslator(qtTexts);
    }
}

// The pictures live in the window library's resources, which a static library must load.
static void LoadPictures() {
    Q_INIT_RESOURCE(resources);
}

// The history is created in the initializer list, before BuildMenus hands it to the undo and
// import entries.
TfMainFrm::TfMainFrm(PortFactory makePort)
    : makePort_(std::move(makePort)), history_(new EditHistory(this)) {
    LoadPictures();
    Named(this, "fMainFrm");
    setWindowTitle(QStringLiteral("通信写频"));
    setWindowIcon(QIcon(QStringLiteral(":/icon")));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    BuildMenus();
    BuildTopStrip();
    BuildStatusBar();
    // lCom and cbCom stay hidden. The label's translated text prefixes the port in status panel 3,
    // and the box only holds the ports found at start.
    lCom_ = Named(new QLabel(QStringLiteral("通信口："), this), "lCom");
    lCom_->hide();
    cbCom_ = Named(new QComboBox(this), "cbCom", kTagNoTranslation);
    cbCom_->hide();
    timer_.setObjectName(QStringLiteral("Timer"));
    // Each second, panel 2 shows the current time; the timer is started at the end of
    // MainWindowStart.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        panels_[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    // Any status or current file change refreshes the strip, the status panels and the title.
    connect(&App().status, &TStatusNotifier::StatusChanged, this, &TfMainFrm::RefreshStatus);
    connect(&App().status, &TStatusNotifier::CurrentFileChanged, this, &TfMainFrm::RefreshStatus);
    resize(1280, 720);
}

// Makes a menu entry whose command number is stored as its tag. Triggering it reads the tag back
// and runs it through ExecuteCommand, so its change is recorded as one undo step.
QAction* TfMainFrm::AddCommand(QMenu* menu, const char* name, const QString& text, int command,
                               const QKeySequence& shortcut) {
    QAction* action = Named(new QAction(text, this), name, command);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, action] { ExecuteCommand(Tag(action)); });
    menu->addAction(action);
    return action;
}

void TfMainFrm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto menu = [&](const char* name, const QString& title) {
        QMenu* created = Named(new QMenu(title, this), name);
        bar->addMenu(created);
        return created;
    };
    QMenu* file = menu("nFile", QStringLiteral("文件(&F)"));
    AddCommand(file, "N1", QStringLiteral("新建(&N)"), kNew,
               QKeySequence(QStringLiteral("Ctrl+N")));
    AddCommand(file, "O1", QStringLiteral("打开(&O)"), kOpen,
               QKeySequence(QStringLiteral("Ctrl+O")));
    AddCommand(file, "S2", QStringLiteral("保存(&S)"), kSave,
               QKeySequence(QStringLiteral("Ctrl+S")));
    AddCommand(file, "A1", QStringLiteral("另存为(&A)"), kSaveAs,
               QKeySequence(QStringLiteral("Ctrl+A")));
    file->addSeparator();
    AddExchangeEntries(file, this, history_, [this] { LeaveCellEditing(); });
    new RecentFilesMenu(file, this, [this] { LeaveCellEditing(); });
    file->addSeparator();
    AddCommand(file, "P2", QStringLiteral("打印(&P)"), kPrint,
               QKeySequence(QStringLiteral("Ctrl+P")));
    AddCommand(file, "V2", QStringLiteral("打印浏览(&V)"), kPreview,
               QKeySequence(QStringLiteral("Ctrl+V")));
    AddCommand(file, kReportPdfEntry, QStringLiteral("报表另存为PDF(&D)..."), kReportPdf,
               QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    file->addSeparator();
    // Exit goes straight to close, outside ExecuteCommand and the history, so closeEvent asks the
    // questions.
    QAction* exit = Named(new QAction(QStringLiteral("退出(&E)"), this), "nExit");
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);

    QMenu* edit = menu("nEdit", QStringLiteral("编辑(&E)"));
    AddUndoEntries(edit);
    AddCommand(edit, "E1", QStringLiteral("信道编辑(&C)"), kChannelEdit, QKeySequence(Qt::Key_F11));
    AddCommand(edit, "E2", QStringLiteral("批量编辑信道(&P)"), kBatchEdit,
               QKeySequence(Qt::Key_F10));
    edit->addSeparator();
    AddCommand(edit, "E12", QStringLiteral("功能设置(&G)"), kFunctions);
    // The separator and the test frequency and embedded message entries are kept together so that
    // MainWindowStart can show or hide them as one group.
    serviceEntries_ = {edit->addSeparator(),
                       AddCommand(edit, "E10", QStringLiteral("测试频率(&T)"), kTestFrequencies),
                       AddCommand(edit, "E11", QStringLiteral("嵌入信息(&M)"), kMessage)};

    QMenu* program = menu("nProgram", QStringLiteral("编程(&P)"));
    AddCommand(program, "R1", QStringLiteral("从对讲机读取数据(&R)"), kRead,
               QKeySequence(QStringLiteral("Ctrl+R")));
    AddCommand(program, "W2", QStringLiteral("向对讲机写入数据(&W)"), kWrite,
               QKeySequence(QStringLiteral("Ctrl+W")));
    AddCommand(program, "nProduction", QStringLiteral("生产线写频(&L)..."), kProduction);
    program->addSeparator();
    AddCommand(program, "T1", QStringLiteral("在线调试(&T)"), kTuning);

    QMenu* setup = menu("nSetup", QStringLiteral("设置(&S)"));
    AddCommand(setup, "N4", QStringLiteral("机型信息(&M)"), kModel);
    setup->addSeparator();
    AddCommand(setup, "C2", QStringLiteral("通信端口(&C)"), kPort);
    AddCommand(setup, "nLanguage", QStringLiteral("语言设置(&L)"), kLanguage);

    QMenu* view = menu("nView", QStringLiteral("视图(&V)"));
    QAction* toolbar = Named(new QAction(QStringLiteral("工具栏(&T)"), this), "nCool");
    QAction* status = Named(new QAction(QStringLiteral("状态栏(&S)"), this), "nBar");
    for (QAction* toggle : {toolbar, status}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
        view->addAction(toggle);
    }
    // The toolbar toggle hides only the button panel; the strip, with the model and band texts,
    // stays.
    connect(toolbar, &QAction::toggled, this, [this](bool on) { pBar_->setVisible(on); });
    connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* window = menu("nWindow", QStringLiteral("窗口(&W)"));
    AddCommand(window, "nC", QStringLiteral("层叠(&C)"), kCascade);
    AddCommand(window, "nH", QStringLiteral("横向平铺窗口(&H)"), kTileHorizontally);
    AddCommand(window, "nV", QStringLiteral("纵向平铺窗口(&V)"), kTileVertically);
    AddCommand(window, "npl", QStringLiteral("排列图标(&A)"), kArrangeIcons);
    window->addSeparator();
    AddCommand(window, "nCloseAll", QStringLiteral("关闭所有窗口(&W)"), kCloseAll);
    // The window menu and its commands are built, but its title is hidden from the menu bar.
    window->menuAction()->setVisible(false);

    QMenu* help = menu("nHelp", QStringLiteral("帮助(&H)"));
    AddCommand(help, "nHelpTopics", QStringLiteral("帮助主题(&H)"), kHelpTopics);
    help->addSeparator();
    AddCommand(help, "nAbout", QStringLiteral("关于..."), kAbout);
}

// Undo and redo bypass ExecuteCommand, so they are not recorded as steps of their own. Each starts
// disabled and then follows the stack's canUndoChanged and canRedoChanged signals.
void TfMainFrm::AddUndoEntries(QMenu* edit) {
    QUndoStack* stack = history_->Stack();
    QAction* undo = Named(new QAction(QStringLiteral("撤销(&U)"), this), "nUndo");
    QAction* redo = Named(new QAction(QStringLiteral("重做(&R)"), this), "nRedo");
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, this, [this] {
        LeaveCellEditing();  // what was typed is a step of its own
        history_->Undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        LeaveCellEditing();
        history_->Redo();
    });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
}

// Tool buttons take the same path as menu entries: the command number is the tag, and a click runs
// ExecuteCommand.
QToolButton* TfMainFrm::AddToolButton(QToolBar* bar, const char* name, const QString& tip,
                                      int command, const QString& icon) {
    auto* button = Named(new QToolButton(bar), name, command);
    button->setText(tip);
    button->setToolTip(tip);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFixedWidth(25);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(button, &QToolButton::clicked, this, [this, button] { ExecuteCommand(Tag(button)); });
    bar->addWidget(button);
    return button;
}

void TfMainFrm::BuildTopStrip() {
    auto* strip = new QToolBar(this);
    strip->setObjectName(QStringLiteral("Strip"));
    strip->setMovable(false);
    strip->setFloatable(false);
    // Disabling the strip's toggle action keeps the strip from being switched off through it.
    strip->toggleViewAction()->setEnabled(false);
    strip->setFixedHeight(29);
    addToolBar(Qt::TopToolBarArea, strip);

    pBar_ = Named(new QWidget(strip), "pBar");
    pBar_->setFixedWidth(251);
    auto* tbar = Named(new QToolBar(pBar_), "tbar");
    tbar->setIconSize(QSize(16, 16));
    auto* barLayout = new QHBoxLayout(pBar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(tbar);
    AddToolButton(tbar, "tbNew", QStringLiteral("新建"), kNew, QStringLiteral(":/Image/0"));
    AddToolButton(tbar, "tbOpen", QStringLiteral("打开"), kOpen, QStringLiteral(":/Image/1"));
    AddToolButton(tbar, "tbSave", QStringLiteral("保存"), kSave, QStringLiteral(":/Image/3"));
    tbar->addSeparator();
    AddToolButton(tbar, "ToolButton3", QStringLiteral("信道编辑"), kChannelEdit,
                  QStringLiteral(":/Image/8"));
    tbar->addSeparator();
    AddToolButton(tbar, "tbPrint", QStringLiteral("打印"), kPrint, QStringLiteral(":/Image/2"));
    tbar->addSeparator();
    AddToolButton(tbar, "tbRead", QStringLiteral("读取"), kRead, QStringLiteral(":/Image/7"));
    tbar->addSeparator();
    AddToolButton(tbar, "tbWrite", QStringLiteral("写入"), kWrite, QStringLiteral(":/Image/5"));
    tbar->addSeparator();
    AddToolButton(tbar, "tbHelp", QStringLiteral("帮助"), kHelpTopics, QStringLiteral(":/Image/6"));
    strip->addWidget(pBar_);

    auto* panel5 = Named(new QWidget(strip), "Panel5");
    panel5->setFixedWidth(606);
    auto* info = new QHBoxLayout(panel5);
    info->setContentsMargins(12, 0, 0, 0);
    info->setSpacing(4);
    auto label = [&](const char* name, const QString& text) {
        auto* created = Named(new QLabel(text, panel5), name);
        created->setFont(StripFont());
        info->addWidget(created);
        return created;
    };
    // stModel and stFreq are filled by RefreshStatus from the model name and the band text.
    label("lMode", QStringLiteral("机型："));
    stModel_ = label("stModel", QString());
    stModel_->setMinimumWidth(120);
    info->addSpacing(24);
    label("Label4", QStringLiteral("频率："));
    stFreq_ = label("stFreq", QString());
    info->addStretch();
    strip->addWidget(panel5);
}

void TfMainFrm::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("MainBar"));
    // panels_ holds five labels; StatusText reads them by index 0 to 4.
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        bar->addWidget(panels_[i]);
    }
}

QString TfMainFrm::StatusText(int panel) const {
    return panels_[panel]->text();
}

void TfMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // started_ makes MainWindowStart run on the first show only, not each time the window is shown
    // again.
    if (!started_) {
        started_ = true;
        MainWindowStart();
    }
}

void TfMainFrm::MainWindowStart() {
    TALL& all = App().all;
    mdi_->setBackground(QBrush(Picture(QStringLiteral(":/PIC"), QSize(200, 150))));
    // The technicians' entries show only where the settings file asks for them.
    for (QAction* entry : serviceEntries_) {
        entry->setVisible(all.ServiceMenu);
    }
    // The tuning entry shows when either of the two settings asks for it.
    findChild<QAction*>(QStringLiteral("T1"))->setVisible(all.TuningEnabled || all.ServiceMenu);
    SelectDefaultModel();
    QStringList ports;
    ListComPorts(ports);
    cbCom_->addItems(ports);
    // The saved port is checked against the ports found. If the result is not in the list, indexOf
    // gives -1 and the hidden box has no selection.
    all.ComPort = NormalizeStartPort(all.ComPort, ports);
    cbCom_->setCurrentIndex(ports.indexOf(all.ComPort));
    SetCurrentFile({});
    // Language index 0 keeps Qt's Chinese texts and the window as built. Any other language
    // translates the window, and its translated title becomes the program title.
    UseQtChineseTexts(all.LanguageIndex == 0);
    if (all.LanguageIndex > 0) {
        TranslateForm(this, all.LanguageName, true);
        all.AppTitle = windowTitle();
    }
    setWindowTitle(all.AppTitle);
    RefreshStatus();
    ShowChannelWindow();
    timer_.start();
    // Ends with the codeplug marked unmodified after the start-up steps above.
    SetModified(false);
}

void TfMainFrm::ShowChannelWindow() {
    // The channel window is created once and reused; later calls only show its frame again.
    if (!channelWindow_) {
        channelWindow_ = new TfChInfo;
        channelWindow_->SetHistory(history_);
        QMdiSubWindow* sub = mdi_->addSubWindow(channelWindow_);
        sub->setWindowIcon(windowIcon());
        sub->move(0, 0);
        // The frame's menu brings keys of its own (Close is Ctrl+W on X11, the key of the
        // write command); the keyboard belongs to the main window's commands.
        for (QAction* action : sub->systemMenu()->actions()) {
            action->setShortcuts({});
        }
    }
    // The sub-window frame is the channel window's parent, as addSubWindow set it.
    QWidget* frame = channelWindow_->parentWidget();
    frame->show();
    // The frame grows by its borders and title so that the window inside keeps its size.
    const QSize inside = channelWindow_->size();
    // For example, a 410 by 330 frame around 400 by 300 contents has 10 by 30 of borders, so for a
    // 640 by 480 window the frame becomes 650 by 510.
    frame->resize(frame->size() - frame->contentsRect().size() + inside);
}

void TfMainFrm::RefreshStatus() {
    const TALL& all = App().all;
    panels_[0]->clear();
    panels_[1]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    panels_[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    panels_[3]->setText(lCom_->text() + all.ComPort);
    panels_[4]->clear();
    stModel_->setText(all.ModelName);
    stFreq_->setText(all.BandText);
    const QString& file = App().CurrentFile;
    // The title is the program title alone, or the program title followed by the file in brackets,
    // such as "Title [a.dat]".
    setWindowTitle(file.isEmpty() ? all.AppTitle
                                  : all.AppTitle + QStringLiteral(" [") + file + QLatin1Char(']'));
}

void TfMainFrm::ExecuteCommand(int command) {
    LeaveCellEditing();  // what was typed is a step of its own, before the command's
    // A command that changes nothing leaves no undo step, and records nested inside the command
    // join this one.
    history_->Record([&] { RunCommand(command); });
}

void TfMainFrm::LeaveCellEditing() {
    if (channelWindow_) {
        channelWindow_->LeaveCellEditing();
    }
}

void TfMainFrm::RunCommand(int command) {
    switch (command) {
        case kNew:
            NewCodeplug();
            break;
        case kOpen:
            OpenCodeplug();
            break;
        case kSave:
            SaveCodeplug();
            break;
        case kSaveAs:
            SaveCodeplugAs();
            break;
        case kRead:
            RunReadCommand();
            break;
        case kWrite:
            RunWriteCommand();
            break;
        case kPort:
            RunPortCommand();
            break;
        case kProduction:
            RunProductionCommand();
            break;
        case kModel:
            RunModelCommand();
            break;
        case kLanguage:
            RunLanguageCommand();
            break;
        case kTestFrequencies:
            TfTestFrequency(this).exec();
            break;
        case kMessage:
            TfEmbeddedMessage(this).exec();
            break;
        case kChannelEdit:
            TfBInfoEdit(this, SelectedChannel()).exec();
            break;
        case kBatchEdit:
            TfBBatchEdit(this).exec();
            break;
        case kPrint:
        case kPreview:
            PrintReport(this, command == kPreview);
            break;
        case kReportPdf:
            SaveReportPdf(this);
            break;
        case kFunctions:
            TfBFunSet(this).exec();
            break;
        case kHelpTopics:
            ShowHelp();
            break;
        case kTuning:
            StartOnlineTuning(this, makePort_);
            break;
        case kAbout:
            TfFrmAbout(this).exec();
            break;
        case kCascade:
            mdi_->cascadeSubWindows();
            break;
        case kTileHorizontally:
        case kTileVertically:
        case kArrangeIcons:
            mdi_->tileSubWindows();
            break;
        case kCloseAll:
            mdi_->closeAllSubWindows();
            break;
        default:
            break;  // the windows of the other commands come with later work
    }
}

int TfMainFrm::SelectedChannel() const {
    const QModelIndex current = channelWindow_->Grid()->currentIndex();
    // Grid rows map to the channel one lower, with 1 as the floor. Table row 5 gives channel 4,
    // rows 1 and 2 give 1, and no current cell gives 1.
    return current.isValid() ? std::max(1, ChannelGridModel::TableRow(current) - 1) : 1;
}

void TfMainFrm::RunReadCommand() {
    TfReadRadio dialog(this, makePort_);
    dialog.exec();
    // Read data is taken over only after a complete read; the status is refreshed either way.
    if (dialog.ReadComplete()) {
        TakeOverReadData();
    }
    RefreshStatus();
}

void TfMainFrm::RunWriteCommand() {
    TfWriteRadio dialog(this, makePort_);
    dialog.exec();
}

void TfMainFrm::RunProductionCommand() {
    QStringList ports;
    ListComPorts(ports);
    // The production dialog gets a fresh list of ports, not the one found at start.
    TfProduction(this, ports, makePort_).exec();
}

// The port dialog runs first and the status follows, so panel 3 shows the port held after it
// closes.
void TfMainFrm::RunPortCommand() {
    TfSetPort dialog(this);
    dialog.exec();
    RefreshStatus();
}

void TfMainFrm::RunModelCommand() {
    TfModel dialog(this);
    dialog.exec();
    // The model changes only when the dialog was confirmed, using the model and band texts chosen
    // in it.
    if (dialog.Confirmed()) {
        ChangeModel(dialog.ModelChooser()->currentText(), dialog.BandChooser()->currentText());
    }
}

void TfMainFrm::RunLanguageCommand() {
    TfSetLanguage dialog(this);
    dialog.exec();
    // Only a changed language is applied, from the index and name held in App().all.
    if (dialog.LanguageChanged()) {
        SwitchLanguage(App().all.LanguageIndex, App().all.LanguageName);
    }
}

// Applies a language everywhere: the settings, Qt's own texts, the message texts, the main window
// and its title, and the channel window.
void TfMainFrm::SwitchLanguage(int index, const QString& name) {
    TALL& all = App().all;
    all.LanguageIndex = index;
    all.LanguageName = name;
    UseQtChineseTexts(index == 0);
    LoadMessages(name);
    setWindowTitle(all.AppTitle);  // the title without the file's name, which is added again
    TranslateForm(this, name, true);
    // The translated title becomes the program title, and RefreshStatus adds the file name back.
    all.AppTitle = windowTitle();
    RefreshStatus();
    if (channelWindow_) {
        channelWindow_->ApplyLanguage();
    }
}

bool TfMainFrm::AskToClose() {
    const TLanguage& texts = App().language;
    // Any answer but Yes keeps the program open.
    if (ShowMessageBox(texts.Confirmation, texts.ExitProgram, kYesNo) != kAnswerYes) {
        return false;
    }
    // Only a modified codeplug asks to be saved. Answering No closes without saving, while Yes
    // closes only when SaveCodeplug reports Saved.
    if (App().all.Modified &&
        ShowMessageBox(texts.Confirmation, texts.SaveProgram, kYesNo) == kAnswerYes &&
        SaveCodeplug() != SaveResult::Saved) {
        return false;  // the data was not saved: the program stays open with it
    }
    QString error;
    // A failed settings write is only reported, and closing goes on.
    if (!WriteSysInfo(&error)) {
        ShowMessageBox(
            texts.Confirmation,
            QStringLiteral("The port and language settings could not be saved: %1.").arg(error),
            kNotice);
    }
    return true;
}

void TfMainFrm::closeEvent(QCloseEvent* event) {
    // Once closing_ is set, a later close event is accepted without asking again. The clock timer
    // stops so it no longer writes to the panels.
    if (closing_ || AskToClose()) {
        closing_ = true;
        timer_.stop();
        event->accept();
    } else {
        event->ignore();
    }
}
