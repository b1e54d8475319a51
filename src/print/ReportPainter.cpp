#include "ReportPainter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "core/SystemAccess.h"
#include "print/ReportFonts.h"

namespace {

// How far apart the two strokes of a painter-emboldened text lie, in parts of its height: about
// what a bold style adds to a stem.
constexpr double kOverstrikeShare = 1.0 / 18;

}  // namespace

void SetUpReportPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Portrait,
        QMarginsF(kReportMarginLeft, kReportMarginTop, kReportMarginRight, kReportMarginBottom),
        QPageLayout::Millimeter));
}

bool PaintReport(const QList<ReportPage>& pages, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    auto scaled = [&](const QRectF& box) {
        return QRectF(box.x() * dotsPerMm, box.y() * dotsPerMm, box.width() * dotsPerMm,
                      box.height() * dotsPerMm);
    };
    QPen rule(Qt::black);
    rule.setWidthF(0.2 * dotsPerMm);
    for (int n = 0; n < pages.size(); ++n) {
        if (n > 0 && !device.newPage()) {
            return false;
        }
        painter.setPen(rule);
        for (const ReportRule& line : pages[n].rules) {
            const QPointF start = line.start * dotsPerMm;
            painter.drawLine(start, start + QPointF(line.length * dotsPerMm, 0));
        }
        painter.setPen(Qt::black);
        for (const ReportText& text : pages[n].texts) {
            bool overstrike = false;
            painter.setFont(ReportFont(text, device.logicalDpiY(), &overstrike));
            const int flags = int(text.alignment) | Qt::TextSingleLine;
            painter.drawText(scaled(text.box), flags, text.text);
            if (overstrike) {
                // Once more a hair to the right; text extraction keeps one of the two.
                const double shift = painter.font().pixelSize() * kOverstrikeShare;
                painter.drawText(scaled(text.box).translated(shift, 0), flags, text.text);
            }
        }
    }
    return painter.end();
}

bool WriteReportPdf(const QList<ReportPage>& pages, const QString& path, QString* error) {
    // Through a save file, so that a failed write leaves an older report as it was.
    const std::unique_ptr<QSaveFile> file = MakeSaveFile(path);
    if (!file->open(QIODevice::WriteOnly)) {
        *error = file->errorString();
        return false;
    }
    {
        QPdfWriter pdf(file.get());
        pdf.setTitle(QFileInfo(path).completeBaseName());
        pdf.setCreator(QStringLiteral("xkm-cps"));
        SetUpReportPage(pdf);
        if (!PaintReport(pages, pdf)) {
            *error = QStringLiteral("the report could not be painted");
            file->cancelWriting();
            return false;
        }
    }
    if (!file->commit()) {
        *error = file->errorString();
        return false;
    }
    return true;
}
