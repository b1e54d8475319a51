#include "StatusLines.h"

#include <sys/ioctl.h>
#include <unistd.h>

StatusLines::StatusLines(QTextStream& out, const QStringList& keys, bool live, int columns)
    : out_(out), keys_(keys), live_(live), columns_(columns) {}

bool StatusLines::TerminalIsLive() {
    return isatty(STDERR_FILENO) && qgetenv("TERM") != "dumb";
}

int StatusLines::TerminalColumns() {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

void StatusLines::Set(const QString& key, const QString& line, const QString& change) {
    texts_[key] = line;
    if (!live_) {
        if (!change.isEmpty()) {
            out_ << key << ": " << change << Qt::endl;
        }
        return;
    }
    Erase();
    Draw();
}

void StatusLines::Print(const QString& line) {
    Erase();
    out_ << line << '\n';
    Draw();
}

void StatusLines::Finish() {
    Erase();
}

void StatusLines::Erase() {
    if (live_ && drawn_) {
        // Up to the first status line, then clear everything below it.
        out_ << "\x1b[" << keys_.size() << "A\r\x1b[J";
    }
    drawn_ = false;
}

void StatusLines::Draw() {
    if (!live_) {
        out_.flush();
        return;
    }
    for (const QString& key : keys_) {
        // One column short of the width: a line that fills it wraps on some terminals.
        out_ << (key + QStringLiteral(": ") + texts_[key]).left(columns_ - 1) << '\n';
    }
    out_.flush();
    drawn_ = true;
}
