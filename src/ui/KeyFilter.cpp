#include "KeyFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

bool HeldWithModifier(const QKeyEvent* key) {
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The keys menu shortcuts are made of.
bool IsCommandKey(const QKeyEvent* key) {
    return HeldWithModifier(key) || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
}

bool MovesOnly(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool KeyFilter::Drops(const QKeyEvent* key) const {
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter) {
        return false;
    }
    // Shift+Delete and Shift+Insert cut and paste without Ctrl.
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)) {
        return true;
    }
    if (HeldWithModifier(key)) {
        return !MovesOnly(key->key());  // Ctrl+U, Ctrl+K and the like wipe text on X11
    }
    const QString text = key->text();
    return !text.isEmpty() && text[0].isPrint() && !allowed_.contains(text[0]);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (IsCommandKey(static_cast<QKeyEvent*>(event))) {
                event->ignore();  // not claimed: the window's shortcut runs
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (Drops(static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                return true;  // X11 pastes the selection with it
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void GuardCellEditor(QWidget* editor, const QString& allowed) {
    auto* filter = new KeyFilter(allowed, editor);
    QList<QWidget*> parts{editor};
    // An editable box keeps the focus and hands keys to its line edit, which takes the mouse.
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->lineEdit()) {
        parts.append(box->lineEdit());
    }
    for (QWidget* part : parts) {
        part->installEventFilter(filter);
        part->setContextMenuPolicy(Qt::NoContextMenu);
        part->setAcceptDrops(false);
    }
}
