#pragma once

#include <QList>
#include <QString>
#include <array>

class TChannelTable;
struct TLanguage;

// The two tables the channel report prints: one header row, and the printed lines in the order
// they were appended. Texts are cut to their field sizes, counted in bytes of the 8-bit code
// page (GBK) the radios' texts use.

// Line groups; the report prints them in the order their rows were appended.
constexpr int kFunctionGroup = 9;
constexpr int kChannelGroup = 8;
// The channel group holds a blank line, then this many lines per channel.
constexpr int kLinesPerChannel = 6;

// Field sizes in bytes.
constexpr int kTitleBytes = 20;
constexpr int kTypeNameBytes = 20;
constexpr int kLabelBytes = 100;
constexpr int kBandBytes = 30;

// The header table myMain.
struct TReportHeader {
    QString Title;
    QString AField;
    QString AValue;
    QString BField;
    QString BValue;
    QString CField;
    QString CValue;
};

// The line table myAdo.
struct TReportLine {
    int TypeID = 0;
    QString TypeName;
    QString AField;
    QString AValue;
    QString BField;
    QString BValue;
    bool operator==(const TReportLine&) const = default;
};

// The text as far as it fits into `bytes` bytes of GBK, never ending in half a character.
QString CutToField(const QString& text, int bytes);

// Two texts joined directly ("信道" "信息", "信道编号" "1"), with a space between two Latin
// words or a word and a number ("Channel" "Information", "Channel" "1").
QString JoinWords(const QString& left, const QString& right);

class TReportTables {
  public:
    // Every row of myAdo, then every row of myMain.
    void Clear();
    void AppendHeader(const TReportHeader& row);
    void AppendLine(const TReportLine& row);

    const QList<TReportHeader>& myMain() const { return main_; }
    const QList<TReportLine>& myAdo() const { return ado_; }

  private:
    QList<TReportHeader> main_;
    QList<TReportLine> ado_;
};

// What the function settings dialog shows once it has loaded the record, by component name.
class FunctionSettingsView {
  public:
    virtual ~FunctionSettingsView() = default;
    // The dialog's window caption.
    virtual QString Caption() const = 0;
    // The caption of a check box, or of the label before a box or the spin box.
    virtual QString LabelOf(const QString& control) const = 0;
    // The text a box or the spin box shows.
    virtual QString ShownText(const QString& control) const = 0;
    virtual bool IsChecked(const QString& control) const = 0;
};

// The function settings lines, in their printed order.
struct FunctionRow {
    const char* control;
    bool onOff;  // a check box, printed as the catalogue's on or off text
};
extern const std::array<FunctionRow, 15> kFunctionRows;

// Appends the 15 function settings lines (group 9).
void AddFunctionRows(TReportTables& tables, const FunctionSettingsView& view,
                     const TLanguage& language);
// Appends one blank channel line, then six lines per channel that holds a receive frequency
// (group 8), with the table's titles and display texts.
void AddChannelRows(TReportTables& tables, const TChannelTable& table, const TLanguage& language);

// The texts of the header row.
struct ReportHeaderTexts {
    QString title;
    QString modelLabel;
    QString modelName;
    QString bandLabel;
    QString bandText;
};

// Empties both tables and fills them from the state the report prints.
void FillReportTables(TReportTables& tables, const ReportHeaderTexts& header,
                      const FunctionSettingsView& functions, const TChannelTable& channels,
                      const TLanguage& language);
