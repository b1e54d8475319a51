#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

#include "ui/KeyFilter.h"

// The grid's text editor: takes digits and the decimal point, opens with its text selected.
class FrequencyDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        GuardCellEditor(editor, kFrequencyKeys);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // An editor left with the text it opened with changes nothing, not even the snap of
        // a frequency loaded from a file.
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString()) {
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};
