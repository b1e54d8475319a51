#pragma once

#include <QList>
#include <QString>

#include "core/ReportPages.h"

class QPagedPaintDevice;

// Paints the report's pages on a printer, a print preview or a PDF alike.

// Letter, portrait, with the report's margins.
void SetUpReportPage(QPagedPaintDevice& device);
// The device must be set up for the report; false when it cannot be painted on.
bool PaintReport(const QList<ReportPage>& pages, QPagedPaintDevice& device);
// Writes the pages as a PDF file; false with the reason when the file cannot be written.
bool WriteReportPdf(const QList<ReportPage>& pages, const QString& path, QString* error);
