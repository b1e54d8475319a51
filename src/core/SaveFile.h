#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` through a temporary file beside it, which replaces `path` only
// once every byte has been written. Returns an empty text on success; otherwise why not, and
// then `path` holds exactly what it held before and the temporary file is gone.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);
