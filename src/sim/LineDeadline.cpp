/*
 * Wraps a Linux timerfd on the monotonic clock in a QObject. Start and Stop both rearm the one
 * timer through Arm, and a read notifier on the descriptor emits Due when it expires. Reading the
 * expiration count drains the descriptor, so the notifier does not fire again for the same expiry.
 */
#include "LineDeadline.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

LineDeadline::LineDeadline(QObject* parent) : QObject(parent) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        uint64_t expirations = 0;
        if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations) {
            emit Due();
        }
    });
}

LineDeadline::~LineDeadline() {
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    ::close(fd_);
}

void LineDeadline::Start(double delayMs) {
    // A zero time disarms a timerfd, so "at once" is one nanosecond.
    Arm(std::max(1LL, std::llround(delayMs * 1e6)));
}

void LineDeadline::Stop() {
    Arm(0);
}

void LineDeadline::Arm(long long nanoseconds) {
    itimerspec when{};
    // A delay of 2.5 ms gives 2 500 000 ns, which is tv_sec 0 and tv_nsec 2 500 000.
    when.it_value.tv_sec = time_t(nanoseconds / 1'000'000'000);
    when.it_value.tv_nsec = long(nanoseconds % 1'000'000'000);
    timerfd_settime(fd_, 0, &when, nullptr);
}
