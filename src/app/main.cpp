// The process entry of the desktop application.
#include "app/InstanceMarker.h"
#include "ui/MainWindow.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // A second instance starts as normal; only the first one holds the marker.
    const mw::InstanceMarker marker;
    QApplication::setApplicationName("Matchwright");

    auto splash =
        std::make_unique<mw::SplashWindow>(QString::fromStdString(mw::MainWindow::FileVersionText()));
    splash->show();
    application.processEvents();

    mw::MainWindow main;
    QObject::connect(&main, &mw::MainWindow::FirstShown, [&splash] { splash.reset(); });
    // The splash stays up a moment so that it can be read.
    QThread::msleep(500);
    // The file named on the command line is taken as it is, in place of the last tournament used.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        main.SetCurrentFileName(arguments.mid(1).join(' ').toStdString());
    main.show();
    try {
        return QApplication::exec();
    } catch (const std::exception& failure) {
        QMessageBox::critical(nullptr, "Matchwright", failure.what());
        return 0;
    }
}
