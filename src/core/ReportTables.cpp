/*
 * Builds the two report tables from the function settings view and the channel grid, cutting every
 * text to a byte budget in GBK. FillReportTables clears both tables, then adds one header row, the
 * function group and the channel group, in that order. LayOutReport prints them in the same order.
 * Function rows come from kFunctionRows through FunctionSettingsView. Channel rows come from
 * TChannelTable's titles and cell texts, six lines per channel.
 */
#include "ReportTables.h"

#include <QStringEncoder>

#include "codeplug/ChannelTable.h"
#include "codeplug/FunctionBoxes.h"
#include "core/Language.h"

// Encodes one character at a time and stops before the first one that would overflow. With 5
// bytes, two 2-byte Chinese characters followed by "ab" keep both characters and "a".
QString CutToField(const QString& text, int bytes) {
    QStringEncoder gbk("GBK");
    int taken = 0;
    int used = 0;
    while (taken < text.size()) {
        // A surrogate pair is one character.
        const int length = text.at(taken).isHighSurrogate() && taken + 1 < text.size() ? 2 : 1;
        const QByteArray encoded = gbk.encode(QStringView(text).mid(taken, length));
        if (used + encoded.size() > bytes) {
            break;
        }
        used += int(encoded.size());
        taken += length;
    }
    return text.left(taken);
}

namespace {

// Letters and digits below U+2E80, where the CJK blocks begin, count as word edges, so two Chinese
// texts join with no space.
bool IsLatinWordEdge(QChar c) {
    return c.isLetterOrNumber() && c.unicode() < 0x2E80;
}

}  // namespace

QString JoinWords(const QString& left, const QString& right) {
    const bool spaced = !left.isEmpty() && !right.isEmpty() && IsLatinWordEdge(left.back()) &&
                        IsLatinWordEdge(right.front());
    return spaced ? left + QLatin1Char(' ') + right : left + right;
}

void TReportTables::Clear() {
    ado_.clear();
    main_.clear();
}

void TReportTables::AppendHeader(const TReportHeader& row) {
    // Title is cut to 20 bytes, the A and B labels and values to 100, and the band label and text
    // to 30.
    main_.append({CutToField(row.Title, kTitleBytes), CutToField(row.AField, kLabelBytes),
                  CutToField(row.AValue, kLabelBytes), CutToField(row.BField, kLabelBytes),
                  CutToField(row.BValue, kLabelBytes), CutToField(row.CField, kBandBytes),
                  CutToField(row.CValue, kBandBytes)});
}

void TReportTables::AppendLine(const TReportLine& row) {
    ado_.append({row.TypeID, CutToField(row.TypeName, kTypeNameBytes),
                 CutToField(row.AField, kLabelBytes), CutToField(row.AValue, kLabelBytes),
                 CutToField(row.BField, kLabelBytes), CutToField(row.BValue, kLabelBytes)});
}

// kVoxLevelName names the spin box; ShownText gives it as a number, not as an on or off text.
const std::array<FunctionRow, 15> kFunctionRows{{
    {"cbBattSave", true},
    {"cbBeepTone", true},
    {"cbVolhigh", true},
    {"cbVolLow", true},
    {"cbSQvelch", false},
    {"cbMonikey", false},
    {"cbTxTimeout", false},
    {"cxScan", false},
    {"cxWaveof", false},
    {"cbVoice", false},
    {"cxAlt", false},
    {"cxFM", false},
    {"chVoxFun", true},
    {kVoxLevelName, false},
    {"chVoxInhibit", true},
}};

void AddFunctionRows(TReportTables& tables, const FunctionSettingsView& view,
                     const TLanguage& language) {
    const QString title = view.Caption();
    for (const FunctionRow& row : kFunctionRows) {
        const QString control = QString::fromLatin1(row.control);
        const QString value = !row.onOff                ? view.ShownText(control)
                              : view.IsChecked(control) ? language.Open
                                                        : language.Close;
        // Each function row carries the dialog caption as its group name and leaves the B pair
        // empty, so it prints as one label and value.
        tables.AppendLine({kFunctionGroup, title, view.LabelOf(control), value, {}, {}});
    }
}

void AddChannelRows(TReportTables& tables, const TChannelTable& table, const TLanguage& language) {
    // Gives "信道信息" in Chinese, or two Latin words with a space between them.
    const QString title = JoinWords(language.Channel, language.Info);
    auto line = [&](const QString& aField, const QString& aValue, const QString& bField,
                    const QString& bValue) {
        tables.AppendLine({kChannelGroup, title, aField, aValue, bField, bValue});
    };
    auto titleOf = [&](int column) { return table.Text(column, kTitleRow); };
    // A right column of 0 means no partner, so column 0 can only be a left column; the busy-lock
    // line prints its left pair alone.
    auto pair = [&](int row, int left, int right) {
        line(titleOf(left), table.Text(left, row), right ? titleOf(right) : QString(),
             right ? table.Text(right, row) : QString());
    };
    // This blank line comes before any channel; LayOutReport counts channel starts from it.
    line({}, {}, {}, {});
    for (int row = kTitleRow + 1; row < table.RowCount(); ++row) {
        // A row whose receive frequency is blank is skipped entirely, so it prints no lines at
        // all.
        if (table.Text(kColRx, row).trimmed().isEmpty()) {
            continue;
        }
        // The number line plus five pair lines give the six lines of kLinesPerChannel; "No" and
        // "3" would join as "No 3".
        line(JoinWords(titleOf(kColNumber), table.Text(kColNumber, row)), {}, {}, {});
        pair(row, kColRx, kColTx);
        pair(row, kColDecode, kColEncode);
        pair(row, kColPower, kColBandwidth);
        pair(row, kColScanAdd, kColBeatShift);
        pair(row, kColBusyLock, 0);
    }
}

void FillReportTables(TReportTables& tables, const ReportHeaderTexts& header,
                      const FunctionSettingsView& functions, const TChannelTable& channels,
                      const TLanguage& language) {
    tables.Clear();
    tables.AppendHeader({header.title,
                         header.modelLabel,
                         header.modelName,
                         {},
                         {},
                         header.bandLabel,
                         header.bandText});
    AddFunctionRows(tables, functions, language);
    AddChannelRows(tables, channels, language);
}
