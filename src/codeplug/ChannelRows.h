#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TChannelTable;

// What the channel grid's row commands do to the table: copy rows as text, paste text over
// rows, clear rows, insert an empty channel and move channels. Rows are table rows (channel
// n is row n + 1).

// The visible columns of the rows, channel number first, one line a row and the cells
// separated by tabs: what a spreadsheet takes and gives back.
QString CopyChannelRows(const TChannelTable& table, const QList<int>& rows);

struct PasteReport {
    int rowsPasted = 0;
    QStringList refused;  // each cell the grid's checks refused, which kept its value
    QStringList changed;  // each value the checks changed: "channel 4 receive 700 → 470.00000"
};

// Pastes the lines of copied text over the rows from `firstRow` on, one line a row. A line
// holds the ten visible columns (or nine, without the channel number, which is never
// pasted). Every value goes through the checks of a value typed or chosen in the grid; a
// refused cell keeps its value and the rest of the line is still taken. An empty receive
// frequency empties the row.
PasteReport PasteChannelRows(TChannelTable& table, int firstRow, const QString& text);
// The report in one sentence for the person, empty when nothing is worth telling.
QString DescribePaste(const PasteReport& report);

void ClearChannelRows(TChannelTable& table, const QList<int>& rows);

// Makes `row` an empty channel by moving it and the channels below one row down. False, and
// nothing moves, when the last row holds a channel that would fall off the table.
bool InsertEmptyChannel(TChannelTable& table, int row);

// Moves the channels of rows `first` to `last` one row up (step -1) or down (step 1), the
// neighbouring channel taking their old place. False at the top or bottom of the table.
bool MoveChannels(TChannelTable& table, int first, int last, int step);
