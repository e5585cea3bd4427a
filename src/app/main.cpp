// The process entry of the desktop application.
#include "app/InstanceMarker.h"
#include "ui/MainWindow.h"
#include "ui/SpectatorDisplay.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// "--page NAME" opens that page once the first tournament is open, and "--screenshot FILE" then writes a
// picture of the window to FILE and quits (the user guide's pictures); "--display" shows the spectators'
// screen alone; whatever else is on the command line is the file to open.
struct Arguments {
    QString File;
    QString Page;
    QString Screenshot;
    bool DisplayOnly = false;
};

// Takes "OPTION VALUE" out of the words.
QString TakeOption(QStringList& words, const QString& option) {
    const qsizetype at = words.indexOf(option);
    if (at < 0 || at + 1 >= words.size())
        return {};
    QString value = words[at + 1];
    words.remove(at, 2);
    return value;
}

Arguments ReadArguments(QStringList words) {
    Arguments arguments;
    words.removeFirst();
    arguments.Page = TakeOption(words, "--page");
    arguments.Screenshot = TakeOption(words, "--screenshot");
    arguments.DisplayOnly = words.removeAll("--display") > 0;
    // The file name is taken as it is, also when it holds blanks and was not quoted.
    arguments.File = words.join(' ');
    return arguments;
}

// Grabs the widget into the file once it has been painted, then quits.
void ScreenshotAfterShown(QWidget& widget, const QString& file) {
    QTimer::singleShot(1000, &widget, [&widget, file] {
        const bool saved = widget.grab().save(file);
        QApplication::exit(saved ? 0 : 1);
    });
}

// The spectators' screen alone, over the file named, without the desk's window. The desk saves the
// tournament as it goes (and auto-saves); the screen reads each saved version as it appears.
int RunDisplayOnly(mw::MainWindow& main, const Arguments& arguments) {
    if (!arguments.File.isEmpty())
        main.SetCurrentFileName(arguments.File.toStdString());
    main.OpenAtStart();
    mw::SpectatorDisplay& display = main.ShowSpectatorDisplay();
    QFileSystemWatcher watcher;
    const QString file = QString::fromStdString(main.CurrentFileName());
    if (!file.isEmpty())
        watcher.addPath(file);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &main, [&main, &watcher, file] {
        // A save renames a new file over the old one, which ends the watch on it.
        if (QFileInfo::exists(file)) {
            main.LoadFile(file.toStdString(), false);
            watcher.addPath(file);
        }
    });
    if (!arguments.Screenshot.isEmpty())
        ScreenshotAfterShown(display, arguments.Screenshot);
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it works without a display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("matchwright %s\n", mw::MainWindow::FileVersionText().c_str());
        return 0;
    }
    QApplication application(argc, argv);
    // Qt takes the whole locale from the environment; the core writes numbers (the file's amounts among
    // them) in the C locale's form and only the currency from the user's.
    std::setlocale(LC_NUMERIC, "C");
    const Arguments arguments = ReadArguments(QApplication::arguments());
    // A second instance starts as normal; only the first one holds the marker.
    const mw::InstanceMarker marker;
    QApplication::setApplicationName("Matchwright");

    auto splash =
        std::make_unique<mw::SplashWindow>(QString::fromStdString(mw::MainWindow::FileVersionText()));
    splash->show();
    application.processEvents();

    mw::MainWindow main;
    if (arguments.DisplayOnly) {
        splash.reset();
        return RunDisplayOnly(main, arguments);
    }
    QObject::connect(&main, &mw::MainWindow::FirstShown, [&splash] { splash.reset(); });
    main.SetStartPage(arguments.Page.toStdString());
    // The splash stays up a moment so that it can be read.
    QThread::msleep(500);
    if (!arguments.File.isEmpty())
        main.SetCurrentFileName(arguments.File.toStdString());
    main.show();
    if (!arguments.Screenshot.isEmpty()) {
        // Once the first tournament and page are up and painted.
        QObject::connect(&main, &mw::MainWindow::FirstShown, &main,
                         [&main, file = arguments.Screenshot] { ScreenshotAfterShown(main, file); });
    }
    try {
        return QApplication::exec();
    } catch (const std::exception& failure) {
        QMessageBox::critical(nullptr, "Matchwright", failure.what());
        return 0;
    }
}
