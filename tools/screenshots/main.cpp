// Developer tool: shows the program with the sample codeplug and saves a picture of the main
// window and of each dialog into the folder given as the first argument. Run it through
// scripts/screenshots.sh, which starts it under Xvfb.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTimer>

#include "codeplug/ChannelTable.h"
#include "core/Globals.h"
#include "image/FileCommands.h"
#include "ui/BBatchEdit.h"
#include "ui/BFunSet.h"
#include "ui/BInfoEdit.h"
#include "ui/ChInfo.h"
#include "ui/MainFrm.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadRadio.h"
#include "ui/SetPort.h"
#include "ui/ToneOption.h"
#include "ui/WriteRadio.h"

namespace {

// A local event loop runs for the given time so pending layout, painting and popups finish before
// a picture is taken.
void Settle(int ms = 300) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(QWidget* widget, const QString& folder, const QString& name) {
    Settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // Grabbing the top-level window also captures a cell box or popup inside it; the saved path is
    // printed so a script can collect it.
    widget->window()->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// The dialog is built on the stack from the given arguments, saved while shown, then rejected, so
// no dialog outlives the call.
template <typename Dialog, typename... Args>
void ShowDialog(const QString& folder, const QString& name, Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    dialog.show();
    Save(&dialog, folder, name);
    dialog.reject();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    // The first argument is the output folder, "screenshots" if none is given; the optional second
    // one names a sample file to load.
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    const QString sample = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(folder);
    // The application's own folder is passed with a trailing slash.
    StartUp(QApplication::applicationDirPath() + QLatin1Char('/'));

    TfMainFrm window;
    RouteToDialogs(&window);
    window.resize(1366, 740);
    window.show();
    Settle();
    // ReadDataFile loads App().CurrentFile, so the name is set before the call; without a sample
    // the window shows its starting table.
    if (!sample.isEmpty()) {
        App().CurrentFile = sample;
        ReadDataFile();
    }
    Save(&window, folder, QStringLiteral("main-window"));

    // The power cell of channel 2 shows the cell box, and the decode cell of channel 1 has its
    // tone list popped open; the popup is closed and editing left before any dialog appears.
    window.ChannelWindow()->SelectCell(kColPower, RowOfChannel(2));
    Save(&window, folder, QStringLiteral("main-window-cell-box"));
    window.ChannelWindow()->SelectCell(kColDecode, RowOfChannel(1));
    window.ChannelWindow()->BoxOfColumn(kColDecode)->showPopup();
    Save(&window, folder, QStringLiteral("main-window-tone-list"));
    window.ChannelWindow()->BoxOfColumn(kColDecode)->hidePopup();
    window.ChannelWindow()->LeaveCellEditing();

    // The editing dialogs in Chinese, then in English.
    for (const QString& suffix : {QString(), QStringLiteral("-en")}) {
        // The first pass keeps the starting language, and the second switches to English, so each
        // name gets the "-en" suffix.
        if (!suffix.isEmpty()) {
            window.SwitchLanguage(1, QStringLiteral("English"));
        }
        ShowDialog<TfBInfoEdit>(folder, QStringLiteral("channel-edit") + suffix, &window, 1);
        ShowDialog<TfBInfoEdit>(folder, QStringLiteral("channel-edit-empty") + suffix, &window, 16);
        ShowDialog<TfBBatchEdit>(folder, QStringLiteral("batch-edit") + suffix, &window);
        ShowDialog<TfBFunSet>(folder, QStringLiteral("function-settings") + suffix, &window);
    }
    // Switched back so the last four dialogs appear in Chinese.
    window.SwitchLanguage(0, QStringLiteral("Chinese"));

    ShowDialog<TfToneOption>(folder, QStringLiteral("tone-picker"), &window);
    ShowDialog<TfSetPort>(folder, QStringLiteral("port-settings"), &window);
    ShowDialog<TfReadRadio>(folder, QStringLiteral("read-radio"), &window);
    ShowDialog<TfWriteRadio>(folder, QStringLiteral("write-radio"), &window);
    // No event loop is started here; events only run inside Settle.
    return 0;
}
