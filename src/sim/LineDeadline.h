#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// A one-shot deadline with microsecond resolution. A byte on a 9600 baud line lasts 1.15 ms,
// so a timer of whole milliseconds would send each reply late or early by up to half a byte.
class LineDeadline : public QObject {
    Q_OBJECT

  public:
    explicit LineDeadline(QObject* parent = nullptr);
    ~LineDeadline() override;

    // Fires Due once, delayMs from now (at once when not positive); replaces an earlier start.
    void Start(double delayMs);
    void Stop();

  signals:
    void Due();

  private:
    void Arm(long long nanoseconds);

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
