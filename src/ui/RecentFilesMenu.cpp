/*
 * Keeps the File menu's recent entries in step with the stored recent-file list, and opens a local
 * .dat file dropped on the main window. Saving or replacing the codeplug records the current file
 * and rebuilds the menu. Picking an entry or dropping a file runs beforeEach, forgets a vanished
 * path, opens through the shared open flow and rebuilds again. Drops are caught by an event filter
 * on the window itself, so the window must accept drops.
 */
#include "RecentFilesMenu.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "image/FileCommands.h"
#include "ui/Tags.h"

namespace {

// A file the program now holds as its own, opened or saved.
void RememberCurrentFile() {
    // A codeplug with an empty current file name is not remembered.
    if (!App().CurrentFile.isEmpty()) {
        RememberRecentFile(App().CurrentFile);
    }
}

}  // namespace

QString DroppedDataFile(const QMimeData* data) {
    // Only a drag of exactly one local file counts; several files or a remote URL give an empty
    // string, and the drop is refused.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile()) {
        return {};
    }
    const QString path = data->urls()[0].toLocalFile();
    // The suffix is compared case-insensitively, so "a.DAT" passes, while "a.dat.bak" fails
    // because its suffix is "bak".
    return QFileInfo(path).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

RecentFilesMenu::RecentFilesMenu(QMenu* file, QMainWindow* window, std::function<void()> beforeEach)
    : QObject(window), beforeEach_(std::move(beforeEach)) {
    menu_ = Named(new QMenu(QStringLiteral("最近的文件(&R)"), window), "nRecent");
    file->addMenu(menu_);
    auto remember = [this] {
        RememberCurrentFile();
        Rebuild();
    };
    connect(&App().status, &TStatusNotifier::CodeplugSaved, this, remember);
    connect(&App().status, &TStatusNotifier::CodeplugReplaced, this, remember);
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    Rebuild();
}

void RecentFilesMenu::Rebuild() {
    menu_->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // A "&" of the path is shown, not taken for the entry's key.
        QAction* entry = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        // The path is captured by value, so the entry opens the file it showed even after the list
        // changes.
        connect(entry, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    menu_->setEnabled(!files.isEmpty());
}

void RecentFilesMenu::OpenFile(const QString& path) {
    beforeEach_();
    if (!QFileInfo::exists(path)) {
        ForgetRecentFile(path);  // gone since: the open flow tells why it cannot open it
    }
    // A missing file is still passed on so the open flow can report it, and the Rebuild after it
    // shows the list without that path.
    OpenCodeplugFile(path);
    Rebuild();
}

bool RecentFilesMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // Enter and move are both accepted, so the drop stays allowed while the cursor travels
        // over the window.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!DroppedDataFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedDataFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            // Opened after the drop has ended: the save question must not hold the drag.
            QMetaObject::invokeMethod(
                this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
            return true;
        }
    }
    // Other events, and drags that carry no .dat file, go on to the window as usual.
    return QObject::eventFilter(watched, event);
}
