/*
 * Reads an INI file's bytes once, picks their encoding, and indexes the lines so that reads and
 * writes both work on the raw bytes. The constructor loads the bytes and sets the encoding. A
 * leading UTF-8 byte-order mark decides it, or else whether the bytes decode as UTF-8. Split then
 * decodes each line and records where each section's header, last entry and keys sit. Find turns a
 * section and key into those line indexes, and ReadString returns the text after the first '='.
 * SetString edits bytes_ in place and runs Split again, so the indexes always match the bytes that
 * SaveAs writes.
 */
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <utility>

#include "core/SaveFile.h"

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The decoder is stateless, so a multibyte sequence cut off at the end counts as an error, like
// any malformed one; empty input is valid and stays Utf8.
bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Gives the text between '[' and the first ']', trimmed: "[ Main ] ;x" gives "Main". A '[' with no
// ']' gives an empty name, so that line still opens a section, the one named "".
QString SectionName(const QString& trimmed) {
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return {};
    }
    const int close = trimmed.indexOf(QLatin1Char(']'));
    return close < 0 ? QString() : trimmed.mid(1, close - 1).trimmed();
}

// Comment lines still count as entries for where a new key goes, but never hold a key.
bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

// Load must run before the encoding check and Split after it. A missing, unreadable or empty file
// keeps Utf8, so anything added is written as UTF-8 with no mark.
IniFile::IniFile(QString path) : path_(std::move(path)) {
    Load();
    if (bytes_.startsWith(kUtf8Mark)) {
        encoding_ = Encoding::Utf8WithMark;
    } else if (!IsValidUtf8(bytes_)) {
        encoding_ = Encoding::Gbk;
    }
    Split();
}

// A missing file leaves both bytes_ and unreadable_ empty, so it reads as empty and a save may
// create it. Every other failure sets unreadable_, which SaveAs checks before writing over the
// path.
void IniFile::Load() {
    const QFileInfo info(path_);
    if (!info.exists()) {
        return;
    }
    // Opening a pipe waits for a writer and a device may never end, so only a regular file
    // is opened at all.
    if (!info.isFile()) {
        unreadable_ = QStringLiteral("%1 is not a regular file").arg(path_);
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable_ = QStringLiteral("%1 cannot be read: %2").arg(path_, file.errorString());
        return;
    }
    // Reading one byte past the limit tells an oversize file from one of exactly kMaxBytes: a
    // 1,048,577-byte file is cleared and marked unreadable, while a 1,048,576-byte one is kept.
    bytes_ = file.read(kMaxBytes + 1);
    if (bytes_.size() > kMaxBytes) {
        bytes_.clear();
        unreadable_ = QStringLiteral("%1 is larger than %2 bytes").arg(path_).arg(kMaxBytes);
    }
}

// Offsets in lines_ are byte offsets into bytes_, which SetString edits by. After a later header
// that repeats an earlier name, firstOfItsName is false, so that section's lines are skipped until
// the next header.
void IniFile::Split() {
    lines_.clear();
    sections_.clear();
    // Line by line: a lead byte left at the end of a line must not take the next line's first.
    QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
    QString sectionName;
    bool firstOfItsName = false;
    // The mark is skipped, so the first line's offset and text begin after it.
    const int bodyStart = encoding_ == Encoding::Utf8WithMark ? kUtf8Mark.size() : 0;
    int start = bodyStart;
    // A last line without '\n' runs to the end of the file; a file ending in '\n' adds no empty
    // last line.
    while (start < bytes_.size()) {
        int end = bytes_.indexOf('\n', start);
        const int next = end < 0 ? bytes_.size() : end + 1;
        if (end < 0) {
            end = bytes_.size();
        }
        // A '\r' before the '\n' is left out of the length: "a=1\r\n" at offset 0 gives length 3,
        // and the next line starts at 5.
        int length = end - start;
        if (length > 0 && bytes_[start + length - 1] == '\r') {
            --length;
        }
        const QByteArray raw = bytes_.mid(start, length);
        const QString text = encoding_ == Encoding::Gbk ? gbk.decode(raw) : QString::fromUtf8(raw);
        const int index = int(lines_.size());
        lines_.append({start, length, text});
        start = next;

        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            sectionName = SectionName(trimmed).toCaseFolded();
            firstOfItsName = !sections_.contains(sectionName);
            if (firstOfItsName) {
                sections_.insert(sectionName, {index, index, {}});
            }
            continue;
        }
        // Blank lines never move lastEntryLine, so a new key goes after the section's last
        // non-blank line, ahead of blank lines that part it from the next header.
        if (!firstOfItsName || trimmed.isEmpty()) {
            continue;
        }
        Section& section = sections_[sectionName];
        section.lastEntryLine = index;
        const int equals = trimmed.indexOf(QLatin1Char('='));
        if (IsComment(trimmed) || equals < 0) {
            continue;
        }
        // The key is the text before the first '=', trimmed and case-folded; a repeated key keeps
        // the index of its first line.
        const QString keyName = trimmed.left(equals).trimmed().toCaseFolded();
        if (!section.keyLines.contains(keyName)) {
            section.keyLines.insert(keyName, index);
        }
    }
}

// All three indexes are -1 when the section is missing. If the section exists but the key does
// not, only keyLine is -1, and lastEntryLine starts equal to the header line, so a key added to an
// empty section goes right after its header.
IniFile::Location IniFile::Find(const QString& section, const QString& key) const {
    const auto found = sections_.constFind(section.toCaseFolded());
    if (found == sections_.constEnd()) {
        return {};
    }
    return {found->headerLine, found->keyLines.value(key.toCaseFolded(), -1), found->lastEntryLine};
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const Location where = Find(section, key);
    if (where.keyLine < 0) {
        return defaultValue;
    }
    const QString& text = lines_[where.keyLine].text;
    // Everything after the first '=' is the value, trimmed, so a value may itself contain '='.
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

QByteArray IniFile::Encode(const QString& text) const {
    if (encoding_ == Encoding::Gbk) {
        return QStringEncoder("GBK").encode(text);
    }
    return text.toUtf8();
}

// A single CRLF anywhere in the file makes every added line end in CRLF; otherwise, including for
// an empty file, LF is used.
QByteArray IniFile::LineEnd() const {
    return bytes_.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value,
                          QString* error) {
    SetString(section, key, value);
    return SaveAs(path_, error);
}

void IniFile::SetString(const QString& section, const QString& key, const QString& value) {
    const Location where = Find(section, key);
    if (where.keyLine >= 0 && ReadString(section, key, {}) == value) {
        return;  // the line keeps its bytes, even those its encoding could not decode
    }
    if (where.keyLine >= 0) {
        const Line& line = lines_[where.keyLine];
        // Searching from the line start finds the same '=' that ReadString used, since '=' is
        // never part of a multibyte character in UTF-8 or GBK. All bytes after it up to the line
        // end are replaced, so spaces around the old value go too.
        const int equals = bytes_.indexOf('=', line.start);
        bytes_.replace(equals + 1, line.start + line.length - equals - 1, Encode(value));
    } else {
        const QByteArray entry = Encode(key + QLatin1Char('=') + value) + LineEnd();
        if (where.sectionLine >= 0) {
            const Line& last = lines_[where.lastEntryLine];
            // The new entry goes just past the last entry's line end, which is 2 bytes for CRLF, 1
            // for LF and 0 at end of file: an entry at offset 10 with length 3 followed by CRLF
            // gives 15.
            int insertAt = last.start + last.length;
            insertAt += bytes_.mid(insertAt, 2).startsWith("\r\n") ? 2
                        : insertAt < bytes_.size()                 ? 1
                                                                   : 0;
            // When the last entry is the file's unterminated last line, a line end is added first,
            // so the new entry does not run onto it.
            if (insertAt == bytes_.size() && !bytes_.endsWith('\n')) {
                bytes_ += LineEnd();
                insertAt = bytes_.size();
            }
            bytes_.insert(insertAt, entry);
        } else {
            // A new section goes at the end of the file, with its name written as given, not
            // case-folded.
            if (!bytes_.isEmpty() && !bytes_.endsWith('\n')) {
                bytes_ += LineEnd();
            }
            bytes_ += Encode(QLatin1Char('[') + section + QLatin1Char(']')) + LineEnd() + entry;
        }
    }
    // Offsets after the edit have moved, so the indexes are rebuilt before any further Find or
    // ReadString.
    Split();
}

bool IniFile::SaveAs(const QString& path, QString* error) const {
    // Whatever was not read would be lost by writing over it.
    const bool overUnread = !unreadable_.isEmpty() && path == path_;
    // An empty failure text means the save succeeded. The caller's error gets the same text either
    // way, so it is cleared on success.
    const QString failure = overUnread ? unreadable_ : WriteFileAtomically(path, bytes_);
    if (error) {
        *error = failure;
    }
    return failure.isEmpty();
}
