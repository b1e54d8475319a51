#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

// What the channel grid and its cell editors take from the keyboard and the mouse. Typed
// characters outside the allowed set are dropped; Backspace and Enter always pass, and so do
// keys that type nothing (arrows, Tab, Escape). Keys held with Ctrl, Alt or Meta and the
// function keys belong to the main window's commands (Ctrl+X is Exit, Ctrl+V print preview,
// Ctrl+A Save as), so an editor never claims them. Such a key that is no command is dropped
// unless it only moves the cursor; so are the clipboard keys and the middle-button paste.
class KeyFilter : public QObject {
    Q_OBJECT

  public:
    KeyFilter(QString allowed, QObject* parent) : QObject(parent), allowed_(std::move(allowed)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Drops(const QKeyEvent* key) const;

    QString allowed_;
};

// Puts a cell editor (a line edit or an editable box) under a KeyFilter and turns off its
// context menu and text drops, the other ways to cut or paste into it.
void GuardCellEditor(QWidget* editor, const QString& allowed);

// What a frequency cell takes, and what a tone box takes.
inline const QString kFrequencyKeys = QStringLiteral("0123456789.");
inline const QString kToneKeys = QStringLiteral("0123456789.DINdin");
