// xkm-cps: the window program. It takes no arguments.

#include <QApplication>

#include "core/Globals.h"
#include "link/PreciseWakeUps.h"
#include "ui/MainFrm.h"
#include "ui/MessageBoxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    StartUp(QApplication::applicationDirPath() + QLatin1Char('/'));
    RequestPreciseWakeUps();
    // The window is built only after the core has started. exec runs until the last window closes,
    // and its result is the exit code.
    TfMainFrm window;
    RouteToDialogs(&window);
    window.showMaximized();
    return application.exec();
}
