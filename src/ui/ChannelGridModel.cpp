/*
 * Presents the channel table to a Qt view with every model row and column shifted by one, so model
 * cell (0, 0) is table cell (column 1, row 1), and turns the table's reset and row-change signals
 * into model resets and ranged dataChanged notices. Reads return the table's text plus styling
 * chosen per role. Writes to the title row replace one entry of the column titles directly, while
 * writes to data cells go through the table's frequency check inside a history step.
 */
#include "ChannelGridModel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "codeplug/ChannelTable.h"
#include "codeplug/FrequencyCheck.h"
#include "ui/EditHistory.h"

namespace {

// Code 1 gives left, 3 gives right; any other code, including 0 or an unknown one, centres the
// text.
Qt::Alignment AlignmentOf(int code) {
    switch (code) {
        case 1:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case 3:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignCenter;
    }
}

// The title row and the number column, which hold no data.
bool IsFixed(int column, int row) {
    return row == kTitleRow || column == kColNumber;
}

}  // namespace

ChannelGridModel::ChannelGridModel(TChannelTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    // A table reset invalidates every index, so views must re-read the row and column counts.
    connect(&table_, &TChannelTable::TableReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Table rows become model rows by subtracting one, clamped to the model: first 1, last 5 with
    // 3 model rows gives top 0, bottom 2; first 0, last 0 gives top 0, bottom -1 and emits
    // nothing.
    connect(&table_, &TChannelTable::RowsChanged, this, [this](int first, int last) {
        const int top = std::max(0, first - 1);
        const int bottom = std::min(rowCount() - 1, last - 1);
        if (top <= bottom) {
            emit dataChanged(index(top, 0), index(bottom, columnCount() - 1));
        }
    });
}

int ChannelGridModel::rowCount(const QModelIndex& parent) const {
    // Table row 0 has no model row, so the model has one row fewer; an empty table yields 0, not
    // -1.
    return parent.isValid() ? 0 : std::max(0, table_.RowCount() - 1);
}

int ChannelGridModel::columnCount(const QModelIndex& parent) const {
    // The same one-off shift for columns: table column 0 is never shown.
    return parent.isValid() ? 0 : kChannelColumns - 1;
}

QVariant ChannelGridModel::data(const QModelIndex& index, int role) const {
    const int row = TableRow(index);
    const int column = TableColumn(index);
    const bool fixed = IsFixed(column, row);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return table_.Text(column, row);
        case Qt::TextAlignmentRole:
            // Title cells are always centred; data cells follow their column's alignment code.
            return QVariant::fromValue(row == kTitleRow
                                           ? Qt::Alignment(Qt::AlignCenter)
                                           : AlignmentOf(table_.ColumnAlignment(column)));
        case Qt::BackgroundRole:
            // An empty QVariant leaves the view's default brush for data cells.
            return fixed ? QApplication::palette().button() : QVariant();
        case Qt::ForegroundRole:
            // Fixed cells are not enabled, yet read as plainly as the data.
            return fixed ? QApplication::palette().buttonText() : QVariant();
        case Qt::FontRole:
            if (row == kTitleRow) {
                // A title such as "QT/DQT解码" fits its 75-pixel column in this size.
                QFont font;
                font.setPixelSize(11);
                return font;
            }
            return {};
        default:
            return {};
    }
}

bool ChannelGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole) {
        return false;
    }
    const int row = TableRow(index);
    if (row == kTitleRow) {  // titles are set by the window translation
        QStringList columnText = table_.ColumnText();
        // The table column is one-based, so subtracting one indexes ColumnText; title edits skip
        // the history.
        columnText[TableColumn(index) - 1] = value.toString();
        table_.SetColumnText(columnText);
        return true;
    }
    // The cell write runs inside RecordIn with the current history_, and its result is what
    // setData reports.
    return RecordIn(history_, [&] { return SetCellText(index, value.toString()); });
}

bool ChannelGridModel::SetCellText(const QModelIndex& index, const QString& text) {
    // The table checks and stores the text itself; only NotANumber rejects the edit, so any other
    // notice is shown yet the edit still counts as accepted.
    const FrequencyNotice notice =
        table_.SetFrequencyCell(TableColumn(index), TableRow(index), text);
    ShowFrequencyNotice(notice, text.trimmed());
    return notice != FrequencyNotice::NotANumber;
}

Qt::ItemFlags ChannelGridModel::flags(const QModelIndex& index) const {
    const int row = TableRow(index);
    const int column = TableColumn(index);
    if (IsFixed(column, row)) {
        return Qt::NoItemFlags;  // titles and channel numbers: no click or key lands on them
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only is decided per cell by the table, so a selectable cell may still refuse an editor.
    if (!table_.IsReadOnly(column, row)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}
