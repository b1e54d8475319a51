/*
 * Keeps the channel grid's cells as rows of text and back-text pairs, with the title row and the
 * choice and tone texts of the current language. Frequency cells go through SetFrequencyCell,
 * which parses, checks and formats the value and creates or clears a channel row from its receive
 * cell; tones and choices have their own setters. ReadChannelRow and FillChannelRow convert
 * between a row and ChannelValues. The choice cells keep their 0-based index as back text and show
 * the matching item, so RenderChoices can redraw every item after the texts change. Most changes
 * set the modified flag and emit RowsChanged for the rows touched.
 */
#include "ChannelTable.h"

#include "codeplug/ChannelChoices.h"
#include "codeplug/FrequencyCheck.h"
#include "core/ConversionError.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ValueFormat.h"

namespace {

// Only "0" or "1" is a choice index; anything else, an empty back text included, throws a
// ConversionError naming the channel and column.
int ChoiceIndex(const QString& back, int column, int row) {
    bool ok = false;
    const int index = back.toInt(&ok);
    if (!ok || index < 0 || index > 1) {
        throw ConversionError(QStringLiteral("channel %1, column %2: '%3' is not a choice")
                                  .arg(row - 1)
                                  .arg(column)
                                  .arg(back));
    }
    return index;
}

}  // namespace

// Power and bandwidth have their own item pairs; every other column, choice column or not, gets
// the yes/no pair.
const QStringList& ChoiceTexts::ItemsOf(int column) const {
    switch (column) {
        case kColPower:
            return power;
        case kColBandwidth:
            return bandwidth;
        default:
            return yesNo;
    }
}

QString ChoiceTexts::CheckedTone(const QString& typed) const {
    const QString trimmed = typed.trimmed();
    // Empty and the none word are kept as the none word; any other text is passed, trimmed, to
    // CheckToneText.
    return trimmed.isEmpty() || trimmed == noneWord ? noneWord : CheckToneText(trimmed);
}

// Thirty entries: ten titles, then ten widths and ten alignments, all in column order from the
// channel number; column c reads entries c - 1, c + 9 and c + 19.
QStringList DefaultColumnText() {
    return {QStringLiteral("信道编号"), QStringLiteral("接收频率"), QStringLiteral("发射频率"),
            QStringLiteral("QT/DQT解码"), QStringLiteral("QT/DQT编码"), QStringLiteral("发射功率"),
            QStringLiteral("宽/窄"), QStringLiteral("扫描添加"), QStringLiteral("拍频偏移"),
            QStringLiteral("繁忙锁定"),
            // widths
            QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("75"),
            QStringLiteral("75"), QStringLiteral("70"), QStringLiteral("70"), QStringLiteral("70"),
            QStringLiteral("70"), QStringLiteral("80"),
            // alignments
            QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"),
            QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
            QStringLiteral("2"), QStringLiteral("2")};
}

TChannelTable::TChannelTable() : columnText_(DefaultColumnText()) {
    Rebuild(0);
}

void TChannelTable::SetColumnText(const QStringList& bColText) {
    columnText_ = bColText;
    WriteTitles();
    emit RowsChanged(kTitleRow, kTitleRow);
}

void TChannelTable::WriteTitles() {
    for (int column = kColNumber; column < kChannelColumns; ++column) {
        // Column text index is column minus one, so kColNumber is taken to be 1 here; a short list
        // leaves the missing titles empty.
        rows_[kTitleRow][column].text = columnText_.value(column - 1);
    }
}

int TChannelTable::ColumnWidth(int column) const {
    // A missing or non-numeric entry gives width 0.
    return columnText_.value(column - 1 + 10).toInt();
}

int TChannelTable::ColumnAlignment(int column) const {
    return columnText_.value(column - 1 + 20).toInt();
}

void TChannelTable::Rebuild(int channelCount) {
    // Two rows come before the first channel, and every cell starts empty with default flags; only
    // the receive cells of channel rows are opened for editing.
    rows_.assign(channelCount + 2, std::vector<Cell>(kChannelColumns));
    WriteTitles();
    for (int channel = 1; channel <= channelCount; ++channel) {
        rows_[RowOfChannel(channel)][kColNumber].text = QString::number(channel);
        rows_[RowOfChannel(channel)][kColRx].readOnly = false;
    }
}

void TChannelTable::ResetTable() {
    const int channelCount = App().all.ChannelCount;
    // When the channel count is unchanged the rows are emptied in place, keeping number texts and
    // the open receive cells; otherwise all rows are rebuilt.
    if (RowCount() == channelCount + 2) {
        for (int row = 2; row < RowCount(); ++row) {
            rows_[row][kColNumber].back.clear();
            for (int column = kColRx; column < kChannelColumns; ++column) {
                rows_[row][column].text.clear();
                rows_[row][column].back.clear();
            }
            // The transmit cell closes again until a receive frequency makes the row a channel.
            rows_[row][kColTx].readOnly = true;
        }
    } else {
        Rebuild(channelCount);
    }
    emit TableReset();
}

FrequencyNotice TChannelTable::SetFrequencyCell(int column, int row, const QString& text) {
    SetModified(true);
    // Any other column takes the text as given, with no check and no notice.
    if (column != kColRx && column != kColTx) {
        rows_[row][column].text = text;
        emit RowsChanged(row, row);
        return FrequencyNotice::None;
    }
    const QString trimmed = text.trimmed();
    // An empty receive frequency clears the whole channel row; an empty transmit frequency only
    // empties that cell, leaving a channel that only receives.
    if (trimmed.isEmpty()) {
        if (column == kColRx) {
            ClearChannelRow(row);
        } else {
            rows_[row][column].text.clear();
            emit RowsChanged(row, row);
        }
        return FrequencyNotice::None;
    }
    double typed = 0;
    try {
        typed = ParseFrequency(trimmed);
    } catch (const ConversionError&) {
        // Not a number: the cell keeps its previous text, so that no save can trip on it.
        return FrequencyNotice::NotANumber;
    }
    // The cell keeps the checked value, which may differ from the typed one; the notice tells the
    // caller why.
    const CheckedFrequency checked = CheckFrequency(typed, CurrentFrequencyLimits());
    rows_[row][column].text = FormatFrequency(checked.mhz);
    // A first receive frequency makes the row a channel, with default tones and choices and the
    // transmit frequency copied from receive if empty.
    if (column == kColRx && !HoldsChannel(row)) {
        NewChannelRow(row);
    }
    emit RowsChanged(row, row);
    return checked.notice;
}

// Rows outside the channel rows, the title included, have no editor; a transmit cell only gets one
// once the row holds a channel.
TChannelTable::CellEditor TChannelTable::EditorOf(int column, int row) const {
    if (row < 2 || row >= RowCount()) {
        return CellEditor::None;
    }
    if (column == kColRx || (column == kColTx && HoldsChannel(row))) {
        return IsReadOnly(column, row) ? CellEditor::None : CellEditor::Typed;
    }
    if (!HoldsChannel(row) || column < kColDecode || column > kColBusyLock) {
        return CellEditor::None;
    }
    // The encode tone's editor depends on the transmit text, so clearing transmit closes it
    // without changing its stored tone.
    if (column == kColEncode && Text(kColTx, row).trimmed().isEmpty()) {
        return CellEditor::None;  // a channel that does not transmit has no encode tone
    }
    return column <= kColEncode ? CellEditor::Tone : CellEditor::Choice;
}

void TChannelTable::SetChoiceCell(int column, int row, int index) {
    rows_[row][column].back = QString::number(index);
    // An index other than 0 or 1 stores its number as back text but shows an empty item.
    rows_[row][column].text = choices_.ItemsOf(column).value(index);
}

void TChannelTable::SetChoice(int column, int row, int index) {
    SetModified(true);
    SetChoiceCell(column, row, index);
    emit RowsChanged(row, row);
}

QString TChannelTable::ToneDisplay(const QString& toneText) const {
    return toneText.isEmpty() ? choices_.noneWord : toneText;
}

// The stored text is the checked tone, not the typed text; the back text of a tone cell is always
// "0".
void TChannelTable::SetTone(int column, int row, const QString& typed) {
    SetModified(true);
    rows_[row][column].text = choices_.CheckedTone(typed);
    rows_[row][column].back = QStringLiteral("0");
    emit RowsChanged(row, row);
}

// Defaults come from a default-built ChannelValues through the choice table; both tone cells show
// the none word.
void TChannelTable::NewChannelRow(int row) {
    SetModified(true);
    auto& cells = rows_[row];
    cells[kColNumber].back = QStringLiteral("1");
    // A transmit frequency already in the cell, such as one typed before the receive frequency, is
    // kept.
    if (cells[kColTx].text.isEmpty()) {
        cells[kColTx].text = cells[kColRx].text;
    }
    for (int column : {kColDecode, kColEncode}) {
        cells[column].text = choices_.noneWord;
        cells[column].back = QStringLiteral("0");
    }
    const ChannelValues defaults;
    for (const ChannelChoice& choice : ChannelChoices()) {
        SetChoiceCell(choice.column, row, defaults.*choice.field);
    }
    cells[kColTx].readOnly = false;
    emit RowsChanged(row, row);
}

void TChannelTable::CopyReceiveToTransmit(int row) {
    SetModified(true);
    rows_[row][kColTx].text = rows_[row][kColRx].text;
    emit RowsChanged(row, row);
}

// Only the back text of the number cell is cleared; the number text stays, as the row keeps its
// place.
void TChannelTable::ClearChannelRow(int row) {
    auto& cells = rows_[row];
    cells[kColNumber].back.clear();
    for (int column = kColRx; column < kChannelColumns; ++column) {
        cells[column].text.clear();
        cells[column].back.clear();
    }
    cells[kColTx].readOnly = true;
    emit RowsChanged(row, row);
}

// An empty receive cell means no channel. Parsing and ChoiceIndex can throw ConversionError for
// cells that are not well formed.
std::optional<ChannelValues> TChannelTable::ReadChannelRow(int row) const {
    const auto& cells = rows_[row];
    if (cells[kColRx].text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    ChannelValues values;
    values.RxMHz = ParseFrequency(cells[kColRx].text);
    const QString tx = cells[kColTx].text.trimmed();
    // An empty transmit cell maps to kNoTransmit, which FillChannelRow maps back to an empty cell
    // through HasTransmit.
    values.TxMHz = tx.isEmpty() ? ChannelValues::kNoTransmit : ParseFrequency(tx);
    auto tone = [&](int column) {
        const QString& text = cells[column].text;
        return text == choices_.noneWord ? QString() : text;
    };
    values.DecodeTone = tone(kColDecode);
    values.EncodeTone = tone(kColEncode);
    for (const ChannelChoice& choice : ChannelChoices()) {
        values.*choice.field = ChoiceIndex(cells[choice.column].back, choice.column, row);
    }
    return values;
}

// Every cell is overwritten without checks and without setting the modified flag; the values are
// written as given.
void TChannelTable::FillChannelRow(int row, const ChannelValues& values) {
    auto& cells = rows_[row];
    cells[kColTx].readOnly = false;
    cells[kColNumber].back = QStringLiteral("1");
    cells[kColRx].text = FormatFrequency(values.RxMHz);
    cells[kColTx].text = values.HasTransmit() ? FormatFrequency(values.TxMHz) : QString();
    cells[kColDecode].text = ToneDisplay(values.DecodeTone);
    cells[kColDecode].back = QStringLiteral("0");
    cells[kColEncode].text = ToneDisplay(values.EncodeTone);
    cells[kColEncode].back = QStringLiteral("0");
    for (const ChannelChoice& choice : ChannelChoices()) {
        SetChoiceCell(choice.column, row, values.*choice.field);
    }
    emit RowsChanged(row, row);
}

void TChannelTable::RestoreCells(const Cells& cells) {
    // The row count is compared before the assignment, as afterwards it always matches.
    const bool sameRows = cells.size() == rows_.size();
    rows_ = cells;
    WriteTitles();
    RenderChoices(QString());  // a channel's tone cell is never empty: empty is no tone
    if (sameRows) {
        emit RowsChanged(0, RowCount() - 1);  // the grid keeps its place
    } else {
        emit TableReset();
    }
}

void TChannelTable::SwapChannels(int rowA, int rowB) {
    SetModified(true);
    std::swap(rows_[rowA], rows_[rowB]);
    // Whole rows are swapped and then their number texts are swapped back, so each row keeps its
    // channel number and only the contents move.
    std::swap(rows_[rowA][kColNumber].text, rows_[rowB][kColNumber].text);
    emit RowsChanged(std::min(rowA, rowB), std::max(rowA, rowB));
}

void TChannelTable::SetChoices(const ChoiceTexts& choices) {
    const QString oldNone = choices_.noneWord;
    choices_ = choices;
    // The previous none word is passed so that tone cells showing it are rewritten in the new
    // language; tones with a value are left as they are.
    RenderChoices(oldNone);
    emit RowsChanged(0, RowCount() - 1);
}

void TChannelTable::RenderChoices(const QString& oldNone) {
    for (int row = 2; row < RowCount(); ++row) {
        if (!HoldsChannel(row)) {
            continue;
        }
        for (int column : {kColDecode, kColEncode}) {
            // Only cells that show exactly the previous none word change; in RestoreCells that is
            // an empty text, which becomes the none word.
            if (rows_[row][column].text == oldNone) {
                rows_[row][column].text = choices_.noneWord;
            }
        }
        for (const ChannelChoice& choice : ChannelChoices()) {
            auto& cell = rows_[row][choice.column];
            // Each choice cell's text is taken again from its back index, so a back text that is
            // not 0 or 1 shows an empty item.
            cell.text = choices_.ItemsOf(choice.column).value(cell.back.toInt());
        }
    }
}
