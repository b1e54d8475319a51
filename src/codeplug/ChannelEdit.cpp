/*
 * Applies a frequency typed in the channel edit dialog through the table's own cell check, then
 * adds the dialog's two follow-ups: a channel with no transmit frequency after a receive edit gets
 * the receive text copied over, and one whose transmit frequency was cleared loses its encode
 * tone. A text that is no number, or a row left without a channel after the edit, returns at once
 * with the table's notice.
 */
#include "ChannelEdit.h"

#include "codeplug/ChannelTable.h"

FrequencyNotice EditChannelFrequency(TChannelTable& table, int column, int row,
                                     const QString& typed) {
    const FrequencyNotice notice = table.SetFrequencyCell(column, row, typed);
    if (notice == FrequencyNotice::NotANumber || !table.HoldsChannel(row)) {
        return notice;
    }
    if (table.Text(kColTx, row).trimmed().isEmpty()) {
        if (column == kColRx) {
            table.CopyReceiveToTransmit(row);
        } else {
            table.SetTone(kColEncode, row, QString());
        }
    }
    return notice;
}
