/*
 * Turns the report tables into page descriptions without painting anything. PageWriter keeps a
 * cursor y_ in millimetres down the current page and starts a new page whenever the next band
 * would cross into the footer. Each new page gets its header and page number first, and body bands
 * start below the header at kReportPageHeaderHeight. LayOutReport walks the line table once,
 * opening a group at each change of TypeID and reserving room so that a channel's lines stay on
 * one page.
 */
#include "ReportPages.h"

namespace {

// The body ends at 261.4 mm: 267.4 printable less the 6 mm footer, where the page number sits.
constexpr double kBodyBottom = kReportPrintableHeight - kReportPageFooterHeight;
constexpr int kTitlePixels = 19;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

class PageWriter {
  public:
    // value(0) gives an empty header when the header table has no row.
    PageWriter(const TReportTables& tables, const QDateTime& printedAt)
        : header_(tables.myMain().value(0)), printedAt_(printedAt) {}

    // Every group after the first starts a new page. Room for the group header plus one line keeps
    // a header from ending a page alone.
    void Group(const QString& title) {
        if (!pages_.isEmpty()) {
            NewPage();
        }
        Room(kReportGroupHeaderHeight + kReportLineHeight);
        Put({QRectF(0, y_ + 1, 51, 5), title, kLeft, 13, true});
        y_ += kReportGroupHeaderHeight;
    }

    // A channel's lines stay together on one page.
    void KeepTogether(int lines) { Room(lines * kReportLineHeight); }

    void Line(const TReportLine& line) {
        Room(kReportLineHeight);
        Put({QRectF(5, y_, 44, kReportLineHeight), line.AField});
        Put({QRectF(49, y_, 43, kReportLineHeight),
             line.AValue.isEmpty() ? QString() : QStringLiteral("  ") + line.AValue});
        Put({QRectF(94, y_, 48, kReportLineHeight), line.BField});
        Put({QRectF(143, y_, 52, kReportLineHeight), line.BValue});
        y_ += kReportLineHeight;
    }

    // An empty line table still gives one page, with its header and number.
    QList<ReportPage> Finish() {
        if (pages_.isEmpty()) {
            NewPage();
        }
        return pages_;
    }

  private:
    void Room(double height) {
        // The 0.001 mm slack lets a band that ends exactly at the bottom fit despite rounding. 32
        // lines of 7 mm from 37 end at 261 and fit; a 33rd would reach 268 and opens a page.
        if (pages_.isEmpty() || y_ + height > kBodyBottom + 0.001) {
            NewPage();
        }
    }

    void NewPage() {
        pages_.append(ReportPage{});
        PageHeader();
        // The page number is the count of pages so far, so it starts at 1.
        Put({QRectF(80, kBodyBottom + 1, 20, 5), QString::number(pages_.size()), kCentre, 13, true,
             ReportFace::PageNumber});
        y_ = kReportPageHeaderHeight;
    }

    void PageHeader() {
        Put({QRectF(0, 0, 195, 11), header_.Title, kCentre, kTitlePixels, true});
        Put({QRectF(134, 11, 30, 5), printedAt_.toString(QStringLiteral("yyyy/MM/dd")), kRight});
        Put({QRectF(165, 11, 25, 5), printedAt_.toString(QStringLiteral("HH:mm:ss"))});
        pages_.last().rules.append({QPointF(0, 16), 195});
        const QString labels[] = {header_.AField, header_.BField, header_.CField};
        const QString values[] = {header_.AValue, header_.BValue, header_.CValue};
        for (int n = 0; n < 3; ++n) {
            const double top = 18 + 5 * n;
            Put({QRectF(0, top, 66, 5), labels[n], kRight, 13, true});
            Put({QRectF(67, top, 113, 5), values[n], kLeft, 13, true});
        }
        pages_.last().rules.append({QPointF(0, 36), 196});
    }

    // Every text goes on the last page, so a page must exist first; Room, Group and Finish make
    // sure one does.
    void Put(const ReportText& text) {
        if (!text.text.trimmed().isEmpty()) {
            pages_.last().texts.append(text);
        }
    }

    TReportHeader header_;
    QDateTime printedAt_;
    QList<ReportPage> pages_;
    double y_ = 0;
};

}  // namespace

QList<ReportPage> LayOutReport(const TReportTables& tables, const QDateTime& printedAt) {
    PageWriter writer(tables, printedAt);
    const QList<TReportLine>& lines = tables.myAdo();
    int groupStart = 0;
    for (int n = 0; n < lines.size(); ++n) {
        // A group opens at the first row and at each TypeID change, so a group's rows must be
        // adjacent; groupStart is its first row.
        if (n == 0 || lines[n].TypeID != lines[n - 1].TypeID) {
            writer.Group(lines[n].TypeName);
            groupStart = n;
        } else if (lines[n].TypeID == kChannelGroup &&
                   (n - groupStart - 1) % kLinesPerChannel == 0) {
            writer.KeepTogether(kLinesPerChannel);
        }
        writer.Line(lines[n]);
    }
    return writer.Finish();
}
