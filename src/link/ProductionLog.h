#pragma once

#include <QFile>
#include <QString>

#include "link/ProductionStation.h"

// The production line's log: a CSV file with one line per radio (time, port, model code,
// outcome, seconds, verify result, backup file and the SHA-256 of the data file written),
// appended and flushed line by line, so that a line cut short by a crash loses one radio at
// the most. A new or empty file starts with the titles.
class ProductionLog {
  public:
    // No path: a log that records nothing.
    ProductionLog(const QString& path, const QByteArray& dataFile);

    // Empty on success, else why the log cannot be written.
    QString Open();
    QString Add(const ProductionResult& result);

  private:
    QString Append(const QByteArray& line);

    QFile file_;
    QByteArray hash_;
};
