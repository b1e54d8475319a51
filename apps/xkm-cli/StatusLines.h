#pragma once

#include <QStringList>
#include <QTextStream>
#include <map>

// One status line per key. On a terminal the lines stay at the bottom and are rewritten in
// place, with events printed above them; elsewhere (a log, a script) each change is a line
// of its own, which reads better there.
class StatusLines {
  public:
    // On a terminal, `columns` is its width: a longer line would wrap, and the rewrite would
    // climb one line too few.
    StatusLines(QTextStream& out, const QStringList& keys, bool live, int columns);
    // Whether standard error is a terminal that understands cursor movement, and its width.
    static bool TerminalIsLive();
    static int TerminalColumns();

    // On a terminal the line replaces the key's status line; elsewhere the change, when
    // there is one, is printed as a line of its own.
    void Set(const QString& key, const QString& line, const QString& change = {});
    void Print(const QString& line);
    // Takes the status lines away on a terminal, for the summary that replaces them.
    void Finish();

  private:
    void Erase();
    void Draw();

    QTextStream& out_;
    QStringList keys_;
    std::map<QString, QString> texts_;
    bool live_;
    int columns_;
    bool drawn_ = false;
};
