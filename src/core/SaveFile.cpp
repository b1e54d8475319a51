#include "SaveFile.h"

#include <QSaveFile>

#include "core/SystemAccess.h"

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a full disk fails a write here rather than the flush inside
    // commit(), which Qt 6.4 does not notice before it renames the short file over the old.
    // Returning early deletes the uncommitted file, and with it the temporary file.
    const std::unique_ptr<QSaveFile> file = MakeSaveFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file->errorString();
    }
    for (qint64 done = 0; done < bytes.size();) {
        // A short write is no error yet; the next one says why it was short.
        const qint64 written = file->write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return file->errorString();
        }
        done += written;
    }
    if (!file->commit()) {
        return file->errorString();
    }
    return {};
}
