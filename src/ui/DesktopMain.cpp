#include "ui/DesktopMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "app/VarnaloftApp.h"
#include "platform/DisplayProbe.h"
#include "ui/AboutBox.h"
#include "ui/DesktopDocuments.h"
#include "ui/Icons.h"
#include "ui/QtUIServices.h"

namespace vl {

bool DesktopAvailable() {
    return DisplayReachable();
}

int RunDesktop(int argc, char** argv, const std::vector<std::string>& arguments) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnaloft"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnaloft"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("varnaloft"));
    QApplication::setWindowIcon(ApplicationIcon());

    CQtUIServices ui;
    CVarnaloftApp app;
    CDesktopDocuments documents(app, ui, DesktopKinds(app));
    if (!app.StartUp(arguments, &documents)) return 2;
    // The idle moment: a settled edit's recomparison runs once the events are handled.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &ui, [&app] {
                         if (app.PendingRecompare()) app.OnIdle();
                     });
    const int status = application.exec();
    // Documents still open (the window was closed without asking, as at logout) join the recent
    // comparisons before the lists are written.
    documents.Manager().CloseAllDocuments(/*ask=*/false);
    app.ShutDown();
    return status;
}

}  // namespace vl
