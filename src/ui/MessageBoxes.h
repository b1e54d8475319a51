#pragma once

#include <QtCore/qnamespace.h>
#include <functional>

class QDialog;
class QFont;
class QHBoxLayout;
class QString;
class QWidget;

// Routes the core's notices, questions and file choices to modal boxes and file dialogs
// owned by the given window.
void RouteToDialogs(QWidget* owner);

// The frame of a fixed-size dialog: a title with the system menu and a close box, nothing
// to minimise or maximise it with.
constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                              Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The width a title bar needs to show a caption whole beside the window icon and buttons.
int TitleBarWidth(const QString& caption);

// Keeps a fixed-size window, through every change of its caption, at least as wide as its
// title bar needs; the window manager would cut the caption short otherwise.
void KeepCaptionWhole(QWidget* window);

// The 13-pixel SimSun face of the small dialogs, or the nearest face the system has.
QFont DialogFont();

// A dialog's OK and Cancel buttons, right-aligned in a row: OK (the default button) runs `ok`,
// Cancel rejects the dialog.
QHBoxLayout* OkCancelButtons(QDialog* dialog, const std::function<void()>& ok);
