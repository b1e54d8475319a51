#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "ui/TransferDialog.h"

class QAction;
class QApplication;
class QComboBox;
class QLabel;
class QMdiArea;
class QToolButton;
class EditHistory;
class TfChInfo;

// fMainFrm: the program's frame. Menus and tool buttons carry command numbers in their tags
// and all run through ExecuteCommand.
class TfMainFrm : public QMainWindow {
    Q_OBJECT

  public:
    // Command numbers of the menu items and tool buttons.
    enum Command {
        kNew = 1,
        kOpen = 2,
        kSave = 3,
        kSaveAs = 4,
        kPrint = 7,
        kPreview = 8,
        kModel = 9,
        kChannelEdit = 10,
        kTestFrequencies = 18,
        kMessage = 19,
        kRead = 20,
        kWrite = 21,
        kTuning = 22,
        kPort = 24,
        kLanguage = 25,
        kCascade = 29,
        kTileHorizontally = 30,
        kTileVertically = 31,
        kArrangeIcons = 32,
        kCloseAll = 33,
        kHelpTopics = 34,
        kAbout = 35,
        kBatchEdit = 36,
        kFunctions = 37,
        kProduction = 40,  // the production line, a command of this program's own
        kReportPdf = 41,   // the report saved as a PDF file, one more of its own
    };

    explicit TfMainFrm(PortFactory makePort = SerialPortFactory());

    // Virtual so that a test can see which command a key or a click asked for.
    virtual void ExecuteCommand(int command);
    void RefreshStatus();
    TfChInfo* ChannelWindow() const { return channelWindow_; }
    EditHistory* History() const { return history_; }
    // The language switch: new language, catalogue, main window, channel window.
    void SwitchLanguage(int index, const QString& name);
    QString StatusText(int panel) const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text, int command,
                        const QKeySequence& shortcut = {});
    QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& tip, int command,
                               const QString& icon);
    void BuildMenus();
    void BuildTopStrip();
    void BuildStatusBar();
    void MainWindowStart();
    // The command itself; ExecuteCommand keeps what it changes as one undo step.
    void RunCommand(int command);
    void AddUndoEntries(QMenu* edit);
    // The channel grid out of cell editing, before any command: what was typed is taken.
    void LeaveCellEditing();
    void ShowChannelWindow();
    // The channel of the channel grid's current row; channel 1 on the title row.
    int SelectedChannel() const;
    void RunReadCommand();
    void RunWriteCommand();
    void RunPortCommand();
    void RunProductionCommand();
    void RunModelCommand();
    void RunLanguageCommand();
    bool AskToClose();

    PortFactory makePort_;
    EditHistory* history_;
    QMdiArea* mdi_;
    TfChInfo* channelWindow_ = nullptr;
    QWidget* pBar_;
    QLabel* stModel_;
    QLabel* stFreq_;
    QLabel* lCom_;
    QComboBox* cbCom_;
    QLabel* panels_[5];
    QList<QAction*> serviceEntries_;  // hidden unless the settings file shows them
    QTimer timer_;
    bool started_ = false;
    bool closing_ = false;
};

// What the window program sets for the whole application: its name, its style and Qt's
// own button texts in Chinese. It sets no display name, which Qt would append to every
// caption on X11.
void SetUpApplication(QApplication& application);
// Qt's own texts (standard buttons, the print preview's tools) follow the program's language:
// Chinese for the built-in language, Qt's English for a language file.
void UseQtChineseTexts(bool chinese);
