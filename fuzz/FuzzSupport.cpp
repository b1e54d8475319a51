#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/Globals.h"
#include "core/MessageBox.h"

QString StartFuzzedApp() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir folder;
    static const QString path = [] {
        // No message box may wait for a person: every question gets its safe answer.
        SetMessageBoxHandler(
            [](const QString&, const QString&, int kind) { return SafeAnswer(kind); });
        StartUp(folder.path() + QLatin1Char('/'));
        return folder.path() + QLatin1Char('/');
    }();
    return path;
}

QByteArray BytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// Every target starts the application before its first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzedApp();
    return 0;
}
