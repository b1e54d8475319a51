/*
 * Keeps the hex SHA-256 of the data file from construction, opens the file for appending and
 * writes the titles when it is new or empty, then turns each result into one CSV line, every field
 * passed through CsvField, ending with that hash. Add writes nothing until Open has succeeded.
 */
#include "ProductionLog.h"

#include <QCryptographicHash>

#include "image/CsvReader.h"

ProductionLog::ProductionLog(const QString& path, const QByteArray& dataFile)
    : file_(path), hash_(QCryptographicHash::hash(dataFile, QCryptographicHash::Sha256).toHex()) {}

QString ProductionLog::Open() {
    if (file_.fileName().isEmpty()) {
        return {};
    }
    // Tested before the open, because opening for append creates a missing file and would hide
    // that it was new.
    const bool fresh = !file_.exists() || file_.size() == 0;
    if (!file_.open(QIODevice::Append)) {
        return file_.errorString();
    }
    return fresh ? Append("time,port,model,outcome,seconds,verify,backup,sha256\n") : QString();
}

QString ProductionLog::Add(const ProductionResult& result) {
    if (!file_.isOpen()) {
        return {};
    }
    const QStringList fields{result.time.toString(Qt::ISODate),
                             result.port,
                             result.modelCode,
                             result.outcome,
                             QString::number(result.seconds, 'f', 1),
                             result.verify,
                             result.backupFile,
                             QString::fromLatin1(hash_)};
    QStringList quoted;
    for (const QString& field : fields) {
        quoted << CsvField(field);
    }
    return Append(quoted.join(QLatin1Char(',')).toUtf8() + '\n');
}

QString ProductionLog::Append(const QByteArray& line) {
    if (file_.write(line) != line.size() || !file_.flush()) {
        return file_.errorString();
    }
    return {};
}
