/*
 * Splits UTF-8 CSV bytes into rows of fields with a character-by-character state machine. The only
 * state is whether the reader is inside quotes, the field being built, and whether the current row
 * holds any text. Each row keeps the input line it starts on. CsvField does the reverse for a
 * single field.
 */
#include "CsvReader.h"

#include <QRegularExpression>

std::vector<CsvRow> ReadCsv(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Without this, a leading byte-order mark would stick to the first header title.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    std::vector<CsvRow> rows;
    CsvRow row{1, {}};
    QString field;
    bool quoted = false;
    bool rowHasText = false;
    int line = 1;
    // Closes the last field, keeps the row only when it had text, and starts the next row at the
    // current line; at a newline the count is raised before this runs.
    auto endRow = [&]() {
        row.fields.append(field);
        if (rowHasText) {
            rows.push_back(row);
        }
        row = CsvRow{line, {}};
        field.clear();
        rowHasText = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                // A newline inside quotes stays in the field, but it still counts so that later
                // rows get the right line numbers.
                line += c == QLatin1Char('\n') ? 1 : 0;
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // A quoted field marks its row as text even when empty, so a line holding only "" is
            // kept.
            rowHasText = true;
        } else if (c == QLatin1Char(',')) {
            row.fields.append(field);
            field.clear();
            // A comma marks the row as text: ",," gives a row of three empty fields.
            rowHasText = true;
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow();
        } else if (c != QLatin1Char('\r')) {
            field += c;
            // Whitespace alone does not mark the row, so a line of only spaces is skipped.
            rowHasText = rowHasText || !c.isSpace();
        }
    }
    // Closes a last line that has no newline; after a trailing newline the row is empty and gets
    // dropped.
    endRow();
    return rows;
}

QString CsvField(const QString& text) {
    // A bare carriage return outside quotes is taken for part of a line end.
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\r\n]"));
    if (!text.contains(needsQuotes)) {
        return text;
    }
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
