#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/MessageBox.h"
#include "image/Codeplug.h"
#include "image/WriteRead.h"

// "50 12 00 46" -> bytes, and back.
QByteArray Hex(const char* spaced);
QString HexOf(const QByteArray& bytes);
QString HexOf(const Record& record);

// Whole files, for setting up and checking what the code under test wrote.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// A started application core in a fresh temporary program folder, with a message-box
// handler that records every box and answers from a script. Undone on destruction.
class AppFixture {
  public:
    AppFixture();
    ~AppFixture();

    struct Box {
        QString caption;
        QString text;
        int kind;
    };

    QString Dir() const { return dir_.path() + QLatin1Char('/'); }
    // Answers for the coming questions, in order; a question beyond them gets No/Cancel.
    void Answer(QList<int> answers) { answers_ = std::move(answers); }
    const QList<Box>& Boxes() const { return boxes_; }
    QStringList Texts() const;
    void ClearBoxes() { boxes_.clear(); }

  private:
    QTemporaryDir dir_;
    QList<int> answers_;
    QList<Box> boxes_;
};

// The display texts of a row of the channel table, receive frequency to busy lock.
QStringList ChannelRowTexts(int row);

// A codeplug of the given model filled with random but valid values.
Codeplug RandomCodeplug(QRandomGenerator& random, int modelPosition);

// Makes every save go through a temporary file that fails as a full disk does: writes stop
// after `bytesTaken` bytes, or, with kFailCommit, every byte goes in and the final replace
// fails. Undone on destruction.
class SaveFailure {
  public:
    static constexpr qint64 kFailCommit = -1;
    explicit SaveFailure(qint64 bytesTaken);
    ~SaveFailure();
};

// The names in a folder, hidden ones included: what a failed save must not leave behind.
QStringList FolderEntries(const QString& folder);

// Code under test that opens the pipe at `path` for reading waits in open() for a writer.
// After `patience` this opens the writing end and closes it again, which lets such a reader
// go on to the end of the file, so that a test of it ends and fails instead of hanging.
class PipeReleaser {
  public:
    PipeReleaser(const QString& path, std::chrono::milliseconds patience);
    ~PipeReleaser();

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

// Puts something other than a small regular file at `path`: "pipe" (a named pipe), "folder",
// "device" (a link to /dev/zero, which never ends) or "huge" (a regular file larger than any
// settings file).
void PutOddFile(const QString& kind, const QString& path);
