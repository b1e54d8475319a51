/*
 * Carries out the channel grid's row commands on a TChannelTable. Copy writes the visible cells of
 * each row as tab-separated lines. Paste splits text into lines and cells and hands each fitting
 * line to a RowPaster, which feeds every value through the table's own setters and notes in a
 * PasteReport what was refused or changed; DescribePaste turns that report into text. Clearing
 * empties a row through its receive cell. Insert and move are built only from SwapChannels of
 * neighbouring rows, which keeps channel numbers in place while contents move.
 */
#include "ChannelRows.h"

#include <cmath>

#include "codeplug/ChannelTable.h"
#include "core/ValueFormat.h"

namespace {

// The column count minus one; copy emits kColNumber up to the last column, and a pasted line must
// match that count or be one cell shorter.
constexpr int kVisibleColumns = kChannelColumns - 1;

QString ColumnName(const TChannelTable& table, int column) {
    return table.Text(column, kTitleRow);
}

// A tone text as the grid would keep it, unless the text is no tone as it stands ("300" is
// beyond the tones, "d023N" has no DCS shape).
bool IsToneAsItStands(const QString& text, const QString& checked) {
    // text[0] needs a non-empty text; Tone only reaches here when CheckedTone did not give the
    // none word, and an empty text always gives the none word.
    if (text[0].isDigit()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // A number counts as the same tone when it reads back to the checked value with one
        // decimal: "67" gives 67.0 and matches a checked "67.0", while "300" does not match
        // whatever tone the check gives for it.
        return ok && QString::number(value, 'f', 1) == checked;
    }
    return checked.compare(text, Qt::CaseInsensitive) == 0;
}

class RowPaster {
  public:
    RowPaster(TChannelTable& table, PasteReport& report) : table_(table), report_(report) {}

    // `cells` starts at the receive frequency; the channel number cell, if any, was removed by the
    // caller.
    void Paste(int row, const QStringList& cells) {
        row_ = row;
        // The receive cell goes first because an empty or new receive frequency creates or clears
        // the row, which decides whether the other cells apply.
        if (!Frequency(kColRx, cells[0])) {
            // Without its receive frequency the line has no channel to go into.
            report_.refused.last() += QStringLiteral(" (and the rest of its line)");
            return;
        }
        // An empty receive cell cleared the row, so the remaining cells of the line are ignored,
        // not refused.
        if (!table_.HoldsChannel(row)) {
            return;  // an emptied row
        }
        Frequency(kColTx, cells[1]);
        for (int column = kColDecode; column < kChannelColumns; ++column) {
            // Cell index is column minus kColRx, so transmit is cells[1] and the choices follow
            // the tone cells in column order.
            const QString text = cells[column - kColRx].trimmed();
            if (column <= kColEncode) {
                Tone(column, text);
            } else {
                Choice(column, text);
            }
        }
    }

  private:
    QString Where(int column) const {
        // The row minus one is the channel number, per the rule that channel n is row n + 1.
        return QStringLiteral("channel %1 %2").arg(row_ - 1).arg(ColumnName(table_, column));
    }

    void Refuse(int column, const QString& text) {
        report_.refused.append(QStringLiteral("%1 \"%2\"").arg(Where(column), text));
    }

    // False when the cell refused the text.
    bool Frequency(int column, const QString& text) {
        const QString typed = text.trimmed();
        // An unchanged value is skipped, so pasting back a copied row marks nothing as modified
        // and reports nothing.
        if (typed == table_.Text(column, row_)) {
            return true;
        }
        const FrequencyNotice notice = table_.SetFrequencyCell(column, row_, typed);
        if (notice == FrequencyNotice::NotANumber) {
            Refuse(column, typed);
            return false;
        }
        const QString kept = table_.Text(column, row_);
        if (notice == FrequencyNotice::OutRange) {
            report_.changed.append(
                QStringLiteral("%1 %2 → %3 (outside the band)").arg(Where(column), typed, kept));
        } else if (notice != FrequencyNotice::None ||
                   std::abs(kept.toDouble() - typed.toDouble()) > 1e-9) {
            report_.changed.append(QStringLiteral("%1 %2 → %3").arg(Where(column), typed, kept));
        }
        return true;
    }

    void Tone(int column, const QString& text) {
        const ChoiceTexts& choices = table_.Choices();
        const QString wanted = choices.CheckedTone(text);
        // Compared as checked, so "67" against a stored "67.0" counts as unchanged.
        if (wanted == table_.Text(column, row_)) {
            return;
        }
        const bool isTone = wanted == choices.noneWord || IsToneAsItStands(text, wanted);
        // The grid's editor rule is reused: an encode cell on a channel with no transmit frequency
        // has no editor and is refused.
        if (!isTone || table_.EditorOf(column, row_) != TChannelTable::CellEditor::Tone) {
            Refuse(column, text);  // no tone, or an encode tone for a channel that does not send
            return;
        }
        table_.SetTone(column, row_, text);
        // A case-only difference is not reported; any other rewrite by the check is.
        if (wanted.compare(text, Qt::CaseInsensitive) != 0) {
            report_.changed.append(QStringLiteral("%1 %2 → %3").arg(Where(column), text, wanted));
        }
    }

    void Choice(int column, const QString& text) {
        // The text must match one of the current item texts for the column exactly, case included;
        // the index is then stored only if it differs from the cell's back text.
        const int index = int(table_.Choices().ItemsOf(column).indexOf(text));
        if (index < 0) {
            Refuse(column, text);
        } else if (QString::number(index) != table_.Back(column, row_)) {
            table_.SetChoice(column, row_, index);
        }
    }

    TChannelTable& table_;
    PasteReport& report_;
    int row_ = 0;
};

}  // namespace

// Rows are copied in the order given, with no check that they hold channels, so an empty row
// copies as its number and empty cells.
QString CopyChannelRows(const TChannelTable& table, const QList<int>& rows) {
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int column = kColNumber; column < kChannelColumns; ++column) {
            cells.append(table.Text(column, row));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    // Every line, the last included, ends with a newline, as spreadsheets expect; the paste side
    // drops the trailing empty line again.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

PasteReport PasteChannelRows(TChannelTable& table, int firstRow, const QString& text) {
    PasteReport report;
    // Only trailing blank lines are dropped; a blank line in the middle still takes a row and is
    // refused for its cell count.
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();  // the line end after the last row
    }
    RowPaster paster(table, report);
    int row = firstRow;
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));  // spreadsheets on other systems end lines with CR LF
        QStringList cells = line.split(QLatin1Char('\t'));
        // Lines past the table are refused one by one and still counted, so each keeps its line
        // number.
        if (row >= table.RowCount()) {
            report.refused.append(
                QStringLiteral("line %1 (past the last channel)").arg(row - firstRow + 1));
        } else if (cells.size() == kVisibleColumns || cells.size() == kVisibleColumns - 1) {
            if (cells.size() == kVisibleColumns) {
                cells.removeFirst();
            }
            paster.Paste(row, cells);
            ++report.rowsPasted;
        } else {
            report.refused.append(QStringLiteral("line %1 (%2 cells, not %3)")
                                      .arg(row - firstRow + 1)
                                      .arg(cells.size())
                                      .arg(kVisibleColumns));
        }
        ++row;
    }
    return report;
}

QString DescribePaste(const PasteReport& report) {
    QStringList parts;
    if (!report.refused.isEmpty()) {
        parts.append(
            QStringLiteral("These pasted values were refused and the cells kept theirs: %1.")
                .arg(report.refused.join(QStringLiteral("; "))));
    }
    if (!report.changed.isEmpty()) {
        parts.append(QStringLiteral("The checks changed: %1.")
                         .arg(report.changed.join(QStringLiteral("; "))));
    }
    return parts.join(QLatin1Char(' '));
}

void ClearChannelRows(TChannelTable& table, const QList<int>& rows) {
    for (int row : rows) {
        if (table.HoldsChannel(row)) {
            // An empty receive text makes SetFrequencyCell clear the whole row; rows without a
            // channel are skipped, so they are not marked modified.
            table.SetFrequencyCell(kColRx, row, QString());
        }
    }
}

bool InsertEmptyChannel(TChannelTable& table, int row) {
    const int last = table.RowCount() - 1;
    // Rows 0 and 1 hold no channel, so row 2 is the first allowed; the last row must be empty
    // because it is the one that takes the row's place.
    if (row < 2 || row > last || table.HoldsChannel(last)) {
        return false;
    }
    // Example with last 10 and row 7: swaps 10/9, 9/8, 8/7 carry the empty row up to 7 and push
    // rows 7 to 9 down to 8 to 10.
    for (int moving = last; moving > row; --moving) {
        table.SwapChannels(moving, moving - 1);  // the empty last row climbs to `row`
    }
    return true;
}

bool MoveChannels(TChannelTable& table, int first, int last, int step) {
    // The neighbour is the row the block moves into: above `first` when moving up, below `last`
    // when moving down; any step that is not negative counts as down.
    const int neighbour = step < 0 ? first - 1 : last + 1;
    if (first < 2 || last >= table.RowCount() || neighbour < 2 || neighbour >= table.RowCount()) {
        return false;
    }
    // The neighbour passes through the block to the other side.
    if (step < 0) {
        // Example moving rows 5 to 7 up: neighbour 4 is swapped with 5, 6 and 7 in turn, so it
        // ends at 7 and the block sits at 4 to 6.
        for (int row = neighbour; row < last; ++row) {
            table.SwapChannels(row, row + 1);
        }
    } else {
        for (int row = neighbour; row > first; --row) {
            table.SwapChannels(row, row - 1);
        }
    }
    return true;
}
