#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A small INI file reader and writer. Section and key names match without regard to
// case; a missing file or key gives the caller's default. A write changes only the line
// of its key (or adds the key to its section, or adds the section) and keeps every other
// byte. Files are UTF-8 (with or without byte-order mark) or, when they are not valid
// UTF-8, the Chinese GBK code page; a file is written back in the encoding it was read in.
// Only a regular file of a sensible size is read: anything else at the path (a pipe, a
// device, a folder, a huge file) reads as empty and is never written over.
class IniFile {
  public:
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Stores the value and saves the file at once. Returns false with a reason when the
    // file cannot be written; the file then keeps every byte it had.
    bool WriteString(const QString& section, const QString& key, const QString& value,
                     QString* error = nullptr);
    // Stores the value in memory only.
    void SetString(const QString& section, const QString& key, const QString& value);
    // Saves what was read and set to `path`, as WriteString saves; a file that was not read
    // is not written over, but may be saved elsewhere.
    bool SaveAs(const QString& path, QString* error = nullptr) const;

    const QByteArray& Bytes() const { return bytes_; }

    // Settings and language files are a few kilobytes; a larger file is none of them.
    static constexpr qint64 kMaxBytes = 1 << 20;

  private:
    enum class Encoding { Utf8, Utf8WithMark, Gbk };
    struct Line {
        int start;     // offset of the line in bytes_
        int length;    // without its line end
        QString text;  // decoded, line end excluded
    };
    // The first section of a name is the one that counts, and in it the first line of a key.
    struct Section {
        int headerLine = -1;
        int lastEntryLine = -1;
        QHash<QString, int> keyLines;  // by case-folded key
    };
    struct Location {
        int sectionLine = -1;  // index in lines, -1 when the section is absent
        int keyLine = -1;      // index in lines, -1 when the key is absent
        int lastEntryLine = -1;
    };

    void Load();
    void Split();
    Location Find(const QString& section, const QString& key) const;
    QByteArray Encode(const QString& text) const;
    QByteArray LineEnd() const;

    QString path_;
    QString unreadable_;  // why a file at the path was not read; empty when it was or is absent
    QByteArray bytes_;
    Encoding encoding_ = Encoding::Utf8;
    QList<Line> lines_;
    QHash<QString, Section> sections_;  // by case-folded name
};
