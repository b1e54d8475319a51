#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "core/ReportTables.h"

// The channel report laid out on pages: which text goes where, as data. Lengths are in
// millimetres from the top-left corner of the printable area (inside the margins); font
// heights are in pixels of a 96 dpi screen, as the report's fonts are given.

// Letter paper (215.9 by 279.4 mm), portrait.
constexpr double kReportPaperHeight = 279.4;
constexpr double kReportMarginLeft = 10;
constexpr double kReportMarginRight = 10;
constexpr double kReportMarginTop = 2;
constexpr double kReportMarginBottom = 10;
constexpr double kReportPrintableHeight =
    kReportPaperHeight - kReportMarginTop - kReportMarginBottom;

// Band heights.
constexpr double kReportPageHeaderHeight = 37;
constexpr double kReportGroupHeaderHeight = 7;
constexpr double kReportLineHeight = 7;
constexpr double kReportPageFooterHeight = 6;

enum class ReportFace {
    Text,        // the report's own face, which holds Chinese
    PageNumber,  // the page number's face
};

struct ReportText {
    QRectF box;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int pixels = 13;
    bool bold = false;
    ReportFace face = ReportFace::Text;
    bool operator==(const ReportText&) const = default;
};

// A horizontal line.
struct ReportRule {
    QPointF start;
    double length = 0;
    bool operator==(const ReportRule&) const = default;
};

struct ReportPage {
    QList<ReportText> texts;
    QList<ReportRule> rules;
};

// The pages of the report: the page header on every page, each group from a new page, a line
// per row of the line table (a channel's lines on one page), and the page number at the foot of
// every page. Blank texts are left out.
QList<ReportPage> LayOutReport(const TReportTables& tables, const QDateTime& printedAt);
