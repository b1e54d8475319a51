#pragma once

#include <QList>

#include "core/ReportPages.h"
#include "core/ReportTables.h"

class QWidget;

// The channel report from the windows: commands 7 (print) and 8 (print preview), and the report
// saved as a PDF file.

// Name of the main window's menu entry that saves the report as a PDF file.
constexpr char kReportPdfEntry[] = "nReportPdf";

// The two tables of the last print, preview or PDF; they keep their rows until the next one.
TReportTables& ReportData();

// Empties and fills the tables from what the windows show now (the main window's captions, the
// function settings dialog loaded without being shown, the channel table), and lays them out.
QList<ReportPage> PrepareReport(QWidget* mainWindow);

// The print dialog (printer, copies, page range) and then the printer; or, with `preview`, the
// preview window with printing, zoom, page navigation and saving as PDF.
void PrintReport(QWidget* mainWindow, bool preview);

// Asks for a file and saves the report there as a PDF.
void SaveReportPdf(QWidget* mainWindow);
