#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <memory>

// The application xkm-cli runs in. The report paints, so its command gets a GUI application on
// the offscreen platform, which needs no display; every other command a core one.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);

// report FILE.dat -o REPORT.pdf [--language NAME]: the channel report as a PDF file.
int RunReport(const QStringList& arguments);
