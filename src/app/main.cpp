// The process entry of the desktop application.
#include "app/InstanceMarker.h"
#include "ui/MainWindow.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// "--page NAME" opens that page once the first tournament is open (the user guide's pictures use it);
// whatever else is on the command line is the file to open.
struct Arguments {
    QString File;
    QString Page;
};

Arguments ReadArguments(QStringList words) {
    Arguments arguments;
    words.removeFirst();
    const qsizetype page = words.indexOf("--page");
    if (page >= 0 && page + 1 < words.size()) {
        arguments.Page = words[page + 1];
        words.remove(page, 2);
    }
    // The file name is taken as it is, also when it holds blanks and was not quoted.
    arguments.File = words.join(' ');
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it works without a display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("matchwright %s\n", mw::MainWindow::FileVersionText().c_str());
        return 0;
    }
    QApplication application(argc, argv);
    const Arguments arguments = ReadArguments(QApplication::arguments());
    // A second instance starts as normal; only the first one holds the marker.
    const mw::InstanceMarker marker;
    QApplication::setApplicationName("Matchwright");

    auto splash =
        std::make_unique<mw::SplashWindow>(QString::fromStdString(mw::MainWindow::FileVersionText()));
    splash->show();
    application.processEvents();

    mw::MainWindow main;
    QObject::connect(&main, &mw::MainWindow::FirstShown, [&splash] { splash.reset(); });
    main.SetStartPage(arguments.Page.toStdString());
    // The splash stays up a moment so that it can be read.
    QThread::msleep(500);
    if (!arguments.File.isEmpty())
        main.SetCurrentFileName(arguments.File.toStdString());
    main.show();
    try {
        return QApplication::exec();
    } catch (const std::exception& failure) {
        QMessageBox::critical(nullptr, "Matchwright", failure.what());
        return 0;
    }
}
