/*
 * Connects the core's notice, question, document-viewer and file-chooser hooks to Qt boxes and
 * dialogs, and supplies the shared pieces the small dialogs are built from: their font, their
 * OK/Cancel row and the width their caption needs. RouteToDialogs installs the handlers once, and
 * each question then goes through AskInBox, which maps the pressed standard button back to the
 * core's answer codes. KeepCaptionWhole attaches a CaptionSpace to a window as its child; it
 * resizes a spacer in the window's layout on every title change, so the layout never gets narrower
 * than TitleBarWidth of the current caption.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "core/MessageBox.h"
#include "core/SystemAccess.h"

namespace {

// Room in a title bar beside the caption: the window icon, up to three buttons, margins.
constexpr int kTitleBarExtras = 120;

// "数据文件(*.dat)|*.dat" -> "数据文件(*.dat)": the part before the bar names the files.
QString QtFilter(const QString& filter) {
    // A filter with no bar is one whole section, so it passes through unchanged.
    return filter.section(QLatin1Char('|'), 0, 0);
}

// A spacer across the window's layout, as wide as the title bar needs for the caption.
class CaptionSpace : public QObject {
  public:
    // Parented to the window, so it is deleted with it. The window must already have a layout. In
    // a grid the spacer takes a new last row spanning every column; any other layout gets it
    // appended at the end.
    explicit CaptionSpace(QWidget* window) : QObject(window), window_(window) {
        spacer_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (auto* grid = qobject_cast<QGridLayout*>(window->layout())) {
            grid->addItem(spacer_, grid->rowCount(), 0, 1, grid->columnCount());
        } else {
            window->layout()->addItem(spacer_);
        }
        // Sized once for the caption already set, before title changes are watched.
        Fit();
        window->installEventFilter(this);
    }

  protected:
    // Only title changes trigger a resize; the event is always passed on, so the window still
    // handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange) {
            Fit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Fit() {
        // A zero-height spacer with a Minimum horizontal policy can grow wider but never narrower
        // than the title bar width. Invalidating the layout makes it recompute, so a fixed-size
        // window is resized to match.
        spacer_->changeSize(TitleBarWidth(window_->windowTitle()), 0, QSizePolicy::Minimum,
                            QSizePolicy::Fixed);
        window_->layout()->invalidate();
    }

    QWidget* window_;
    QSpacerItem* spacer_;  // owned by the layout
};

// Yes/No and Retry/Cancel kinds get the question icon and their two buttons; any other kind gets
// one OK button with the information icon. For example, kRetryCancel with Retry pressed returns
// kAnswerRetry.
int AskInBox(QWidget* parent, const QString& caption, const QString& text, int kind) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == kYesNo || kind == kRetryCancel) {
        buttons = kind == kYesNo ? QMessageBox::Yes | QMessageBox::No
                                 : QMessageBox::Retry | QMessageBox::Cancel;
        icon = QMessageBox::Question;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    KeepCaptionWhole(&box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        case QMessageBox::Retry:
            return kAnswerRetry;
        case QMessageBox::Cancel:
            return kAnswerCancel;
        default:
            return SafeAnswer(kind);  // OK, or a question closed without an answer
    }
}

// Brings the desktop's window whose title holds `title` into view, through wmctrl where the
// desktop has it; false without it or without such a window.
bool RaiseDesktopWindow(const QString& title) {
    // QProcess::execute returns the exit code, or a negative value when wmctrl cannot start or
    // crashes, so only a successful run counts as raised.
    return QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-a"), title}) == 0;
}

}  // namespace

// Measured in the bold face of MDI subwindow title bars. For example, a caption 200 pixels wide
// needs 320.
int TitleBarWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarExtras;
}

QFont DialogFont() {
    QFont font;
    // The families are tried in order, so systems without SimSun fall back to the Noto faces.
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans")});
    // Pixels rather than points, so the size does not follow the screen's DPI setting.
    font.setPixelSize(13);
    return font;
}

QHBoxLayout* OkCancelButtons(QDialog* dialog, const std::function<void()>& ok) {
    auto* btnOk = new QPushButton(QStringLiteral("确定(&O)"), dialog);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&C)"), dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setDefault(true);
    // With the dialog as context the connection ends when the dialog is destroyed. Nothing closes
    // the dialog on OK unless `ok` itself does, whereas Cancel always rejects it.
    QObject::connect(btnOk, &QPushButton::clicked, dialog, ok);
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Returned without a parent; the caller must add it to a layout, which then owns it. The
    // buttons already belong to the dialog.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    return row;
}

void KeepCaptionWhole(QWidget* window) {
    new CaptionSpace(window);
}

void RouteToDialogs(QWidget* owner) {
    SetDocumentViewer(
        {[](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
         RaiseDesktopWindow});
    // A QPointer turns null once the owner is destroyed, so later boxes and dialogs open without a
    // parent instead of on a dangling pointer.
    QPointer<QWidget> parent(owner);
    SetMessageBoxHandler([parent](const QString& caption, const QString& text, int kind) {
        QWidget* window =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent.data();
        return AskInBox(window, caption, text, kind);
    });
    SetFileChooser({[parent](const QString& filter) {
                        return QFileDialog::getOpenFileName(parent.data(), QString(), QString(),
                                                            QtFilter(filter));
                    },
                    [parent](const QString& filter, const QString& suffix) {
                        QFileDialog dialog(parent.data(), QString(), QString(), QtFilter(filter));
                        dialog.setAcceptMode(QFileDialog::AcceptSave);
                        dialog.setDefaultSuffix(suffix);
                        // Cancel gives an empty path, and so does an accepted dialog with no
                        // selected file, through value(0).
                        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                                  : QString();
                    }});
}
