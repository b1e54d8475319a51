/*
 * Translates a window's texts from a language file. Each control with an object name looks up keys
 * of the form <objectName>.Caption, .Hint or .<n> in the section named after the window. The first
 * lookup of each slot stores the control's text as a dynamic property, and that stored text is the
 * default of every later lookup. TranslateForm translates the title, then walks every descendant
 * depth first and handles each by its type. TranslateOnOpen does this only when the language index
 * is above 0.
 */
#include "TranslateForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/Language.h"
#include "ui/Tags.h"

namespace {

class Translator {
  public:
    // The file path is built from the program folder and the language name; section_ is the
    // window's object name.
    Translator(const QString& languageName, const QString& section)
        : file_(LanguageFilePath(App().all.AppPath, languageName)), section_(section) {}

    QString Caption(QObject* object, const QString& current) const {
        return Read(object, QStringLiteral("Caption"), current);
    }
    QString Hint(QObject* object, const QString& current) const {
        return Read(object, QStringLiteral("Hint"), current);
    }
    QString Item(QObject* object, int n, const QString& current) const {
        return Read(object, QString::number(n), current);
    }

  private:
    // The default of every key is the text the control showed before any language file
    // touched it, so that a switch back to the built-in language, which has no file,
    // restores it instead of keeping the last language's text.
    QString Read(QObject* object, const QString& slot, const QString& current) const {
        // There is one property per slot, e.g. xkmBuiltIn.Caption or xkmBuiltIn.3, so a control's
        // caption, hint and items each keep their own built-in text.
        const QByteArray property = "xkmBuiltIn." + slot.toUtf8();
        QVariant builtIn = object->property(property.constData());
        // Only the first lookup stores current; later calls ignore it, since by then the control
        // may show another language's text.
        if (!builtIn.isValid()) {
            builtIn = current;
            object->setProperty(property.constData(), builtIn);
        }
        // Key example: a button named btnOk reads btnOk.Caption, and item 3 of a list named
        // lbValue reads lbValue.3.
        return file_.ReadString(section_, object->objectName() + QLatin1Char('.') + slot,
                                builtIn.toString());
    }

    IniFile file_;
    QString section_;
};

void TranslateGrid(QAbstractItemView* grid, const Translator& translator) {
    QAbstractItemModel* model = grid->model();
    // A model with no rows has no title row to translate.
    if (!model || model->rowCount() == 0) {
        return;
    }
    // Grid column n (n >= 1) is model column n - 1; its title lives in the first data row.
    for (int n = 1; n <= model->columnCount(); ++n) {
        const QModelIndex title = model->index(0, n - 1);
        model->setData(title, translator.Item(grid, n, title.data().toString()));
    }
}

void TranslateCombo(QComboBox* combo, const Translator& translator) {
    const int selected = combo->currentIndex();
    // kTagFirstItemOnly limits translation to item 0, and min keeps an empty combo at zero items.
    const int count =
        Tag(combo) == kTagFirstItemOnly ? std::min(1, combo->count()) : combo->count();
    for (int n = 0; n < count; ++n) {
        combo->setItemText(n, translator.Item(combo, n, combo->itemText(n)));
    }
    combo->setCurrentIndex(selected);
}

void TranslateObject(QObject* object, const Translator& translator, bool withComboItems) {
    // A control without an object name has no key and keeps its texts, but Walk still visits its
    // children.
    if (object->objectName().isEmpty()) {
        return;
    }
    // Branch order matters: a QListWidget is also a QAbstractItemView, so the grid branch leaves
    // it out. The last branch translates lists item by item, with keys counted from 0, where grid
    // columns count from 1.
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(translator.Caption(label, label->text()));
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(translator.Caption(action, action->text()));
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(translator.Caption(menu, menu->title()));
    } else if (auto* button = qobject_cast<QPushButton*>(object)) {
        button->setText(translator.Caption(button, button->text()));
    } else if (auto* tool = qobject_cast<QToolButton*>(object)) {
        tool->setText(translator.Caption(tool, tool->text()));
        tool->setToolTip(translator.Hint(tool, tool->toolTip()));
    } else if (auto* grid = qobject_cast<QAbstractItemView*>(object);
               grid && !qobject_cast<QListWidget*>(object)) {
        if (Tag(grid) != kTagNoTranslation) {
            TranslateGrid(grid, translator);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        // Combo items change only when the caller asks for them and the combo is not tagged
        // kTagNoTranslation.
        if (withComboItems && Tag(combo) != kTagNoTranslation) {
            TranslateCombo(combo, translator);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(object)) {
        check->setText(translator.Caption(check, check->text()));
    } else if (auto* radio = qobject_cast<QRadioButton*>(object)) {
        radio->setText(translator.Caption(radio, radio->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(translator.Caption(group, group->title()));
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        if (Tag(list) != kTagNoTranslation) {
            for (int n = 0; n < list->count(); ++n) {
                list->item(n)->setText(translator.Item(list, n, list->item(n)->text()));
            }
        }
    }
}

// The controls a window owns in creation order: each child before its own children.
void Walk(QObject* parent, const Translator& translator, bool withComboItems) {
    // The walk covers every QObject child, not only widgets, so the actions and menus a window
    // owns are reached too.
    for (QObject* child : parent->children()) {
        TranslateObject(child, translator, withComboItems);
        Walk(child, translator, withComboItems);
    }
}

}  // namespace

void TranslateForm(QWidget* window, const QString& languageName, bool withComboItems) {
    const Translator translator(languageName, window->objectName());
    // The title is keyed as <windowName>.Caption in the window's own section.
    window->setWindowTitle(translator.Caption(window, window->windowTitle()));
    Walk(window, translator, withComboItems);
}

void TranslateOnOpen(QWidget* dialog, bool withComboItems) {
    // With an index of 0 nothing is read, and the dialog keeps the texts it was built with.
    if (App().all.LanguageIndex > 0) {
        TranslateForm(dialog, App().all.LanguageName, withComboItems);
    }
}
