#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMainWindow;
class QMenu;
class QMimeData;

// The File menu's list of the data files opened or saved last, and the main window taking a
// .dat file dropped on it. Both open through the same flow as Open, with its save question;
// `beforeEach` runs first (the channel grid leaves its cell editing).
class RecentFilesMenu : public QObject {
    Q_OBJECT

  public:
    RecentFilesMenu(QMenu* file, QMainWindow* window, std::function<void()> beforeEach);

    // Opens a data file as a recent entry or a drop does.
    void OpenFile(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rebuild();

    QMenu* menu_;
    std::function<void()> beforeEach_;
};

// The local .dat file a drag carries, or nothing.
QString DroppedDataFile(const QMimeData* data);
