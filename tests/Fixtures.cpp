/*
 * Test helpers shared by the suites: hex conversion, whole-file reads and writes, and an
 * application fixture that starts the core in a temporary folder with a fixed clock and a scripted
 * message-box handler. It also has a random codeplug generator and tools that provoke file-system
 * trouble. AppFixture installs its hooks before StartUp and removes them before resetting the app,
 * so each test begins and ends with a fresh core. SaveFailure and PipeReleaser are scope guards:
 * the first swaps the maker of save files, and the second releases a reader blocked on a named
 * pipe.
 */
#include "Fixtures.h"

#include "codeplug/ChannelChoices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "codeplug/ToneTables.h"
#include "core/Globals.h"
#include "core/SystemAccess.h"

QByteArray Hex(const char* spaced) {
    // Spaces are removed before decoding, so "50 12 00 46" gives four bytes.
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

QString HexOf(const QByteArray& bytes) {
    // Upper-case byte pairs joined by single spaces, the reverse of Hex.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString HexOf(const Record& record) {
    return HexOf(RecordBytes(record));
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too, and qFatal ends the whole test run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

AppFixture::AppFixture() {
    ResetApp();
    // A fixed clock makes every time the code stamps predictable.
    SetClock([] { return QDateTime(QDate(2009, 5, 7), QTime(13, 45)); });
    SetFileChooser({});
    SetMessageBoxHandler([this](const QString& caption, const QString& text, int kind) {
        boxes_.append({caption, text, kind});
        // Every box is recorded. Scripted answers are used up in order, and once the script runs
        // out, SafeAnswer picks the answer from the box's kind.
        return answers_.isEmpty() ? SafeAnswer(kind) : answers_.takeFirst();
    });
    // StartUp comes after the hooks, so boxes and clock reads during start-up already go through
    // them.
    StartUp(Dir());
}

AppFixture::~AppFixture() {
    // The hooks are removed first, so the handler, which captures this, cannot run after the
    // fixture is gone.
    SetMessageBoxHandler({});
    SetFileChooser({});
    SetClock({});
    ResetApp();
}

QStringList AppFixture::Texts() const {
    QStringList texts;
    for (const Box& box : boxes_) {
        texts.append(box.text);
    }
    return texts;
}

namespace {

double RandomFrequency(QRandomGenerator& random, const TMacType& model) {
    // Whole 6.25 kHz steps inside the model's limits are already on the raster.
    const qint64 low = qint64(model.MinFreq() * 160);
    const qint64 high = qint64(model.MaxFreq() * 160);
    return double(random.bounded(low, high + 1)) / 160.0;
}

QString RandomTone(QRandomGenerator& random) {
    // Four cases of equal chance: no tone, a CTCSS value, a DCS code, or an entry of the drop-down
    // list.
    switch (random.bounded(4)) {
        case 0:
            return {};
        case 1:  // any CTCSS text with one decimal, listed or not
            // 300 to 2900 tenths gives 30.0 to 290.0.
            return QString::number(random.bounded(300, 2901) / 10.0, 'f', 1);
        case 2:  // any DCS code, listed or not
            // Three octal digits and then N or I, e.g. D754I.
            return QStringLiteral("D%1%2%3%4")
                .arg(random.bounded(8))
                .arg(random.bounded(8))
                .arg(random.bounded(8))
                .arg(random.bounded(2) ? QLatin1Char('N') : QLatin1Char('I'));
        default:
            // The index starts at 1, so entry 0 of the list is never picked.
            return DropDownToneList().at(random.bounded(1, DropDownToneList().size()));
    }
}

QByteArray RandomLine(QRandomGenerator& random) {
    QByteArray line;
    // Lengths run from 0 to kLineLength inclusive.
    const int length = random.bounded(TEnMsg::kLineLength + 1);
    for (int i = 0; i < length; ++i) {
        line += char(random.bounded(0xFF));  // 0x00 to 0xFE: 0xFF is the erased byte
    }
    return line;
}

}  // namespace

Codeplug RandomCodeplug(QRandomGenerator& random, int modelPosition) {
    const TMacType& model = *App().MacList.ModelAt(modelPosition);
    Codeplug codeplug;
    codeplug.model = &model;
    codeplug.modelCode = model.Code();
    codeplug.bandText = model.Bands().at(random.bounded(model.Bands().size()));
    for (int i = 0; i < model.ChannelCount(); ++i) {
        // About one channel in three stays default-constructed, that is, empty.
        if (random.bounded(3) == 0) {
            codeplug.channels.emplace_back();
            continue;
        }
        ChannelValues values;
        values.RxMHz = RandomFrequency(random, model);
        values.TxMHz =
            random.bounded(4) == 0 ? ChannelValues::kNoTransmit : RandomFrequency(random, model);
        values.DecodeTone = RandomTone(random);
        values.EncodeTone = RandomTone(random);
        for (const ChannelChoice& choice : ChannelChoices()) {
            // Each choice field gets 0 or 1 through its member pointer.
            values.*choice.field = random.bounded(2);
        }
        codeplug.channels.push_back(values);
    }
    for (const auto& field : kFunFields) {
        // Each function field gets a value from 0 to its maxStored inclusive.
        codeplug.fun.*field.member = random.bounded(field.maxStored + 1);
    }
    codeplug.message.LineA = RandomLine(random);
    codeplug.message.LineB = RandomLine(random);
    return codeplug;
}

namespace {

class FailingSaveFile : public QSaveFile {
  public:
    FailingSaveFile(const QString& path, qint64 bytesTaken)
        : QSaveFile(path), bytesTaken_(bytesTaken) {}

  protected:
    qint64 writeData(const char* data, qint64 length) override {
        if (bytesTaken_ == SaveFailure::kFailCommit) {
            // A folder in the target's place makes the rename of the temporary file fail.
            QDir().mkpath(fileName() + QStringLiteral("/in-the-way"));
            return QSaveFile::writeData(data, length);
        }
        // room is what is left of the budget. With bytesTaken 10 and 8 already written, a 5-byte
        // write takes 2.
        const qint64 room = std::max<qint64>(bytesTaken_ - written_, 0);
        const qint64 taken = room > 0 ? QSaveFile::writeData(data, std::min(length, room)) : 0;
        written_ += std::max<qint64>(taken, 0);
        // A write that fits whole reports success.
        if (taken == length) {
            return taken;
        }
        if (!(openMode() & QIODevice::Unbuffered)) {
            // A buffered write only fills memory; the disk refuses at the flush inside
            // commit(), which Qt 6.4 does not heed: it renames the short file all the same.
            return length;
        }
        // An unbuffered short write reports the bytes it took; a write with no room left reports
        // -1 with a disk-full error.
        if (taken > 0) {
            return taken;  // a short write, as a filling disk gives
        }
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }

  private:
    qint64 bytesTaken_;
    qint64 written_ = 0;
};

}  // namespace

SaveFailure::SaveFailure(qint64 bytesTaken) {
    // Every save file made while this object lives fails in the same way.
    SetSaveFileMaker([bytesTaken](const QString& path) {
        return std::make_unique<FailingSaveFile>(path, bytesTaken);
    });
}

SaveFailure::~SaveFailure() {
    SetSaveFileMaker({});
}

QStringList FolderEntries(const QString& folder) {
    // NoDotAndDotDot leaves out . and .., so an empty folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

PipeReleaser::PipeReleaser(const QString& path, std::chrono::milliseconds patience)
    : thread_([this, name = QFile::encodeName(path), patience] {
          std::unique_lock lock(mutex_);
          if (!finished_.wait_for(lock, patience, [this] { return done_; })) {
              // O_NONBLOCK makes the open fail at once when no reader is waiting, instead of
              // blocking the helper. A successful open and close gives a waiting reader end of
              // file.
              const int end = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
              if (end >= 0) {
                  ::close(end);
              }
          }
      }) {}

PipeReleaser::~PipeReleaser() {
    {
        const std::lock_guard lock(mutex_);
        // done_ is set under the lock, so the thread either sees it before it waits or is woken by
        // the notify.
        done_ = true;
    }
    finished_.notify_all();
    // The join keeps the thread from outliving the mutex and flag it uses.
    thread_.join();
}

void PutOddFile(const QString& kind, const QString& path) {
    bool made = false;
    if (kind == QLatin1String("pipe")) {
        made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    } else if (kind == QLatin1String("folder")) {
        made = QDir().mkpath(path);
    } else if (kind == QLatin1String("device")) {
        // A symbolic link, so reading the path reads the endless zero device.
        made = QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == QLatin1String("huge")) {
        // 2 << 20 is 2 MiB: a valid settings header padded with ';' up to that size.
        WriteBytes(path, QByteArray("[SysInfo]\nDefaultLanguage=1\n").leftJustified(2 << 20, ';'));
        made = true;
    }
    if (!made) {
        // An unknown kind also ends here, since made stays false.
        qFatal("cannot put a %s at %s", qPrintable(kind), qPrintable(path));
    }
}

QStringList ChannelRowTexts(int row) {
    QStringList texts;
    // Columns run from the receive frequency up to kChannelColumns, so the channel number is left
    // out.
    for (int column = kColRx; column < kChannelColumns; ++column) {
        texts.append(App().ChannelTable.Text(column, row));
    }
    return texts;
}
