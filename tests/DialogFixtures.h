#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `action` on the next modal dialog of type T as soon as it is shown.
template <typename T>
void OnNextDialog(std::function<void(T*)> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start(20);
}
