/*
 * Reads and writes the main window's stored settings, all under the one settings group and all as
 * text. Read turns each value into a number or falls back to the default. Write stores what
 * closing the window records, and WriteServerPort stores the port alone.
 */
#include "ui/MainSettings.h"

#include <algorithm>

#include <QSettings>

namespace mw {

namespace {

constexpr const char* Group = "Settings";

// Each read or write opens its own QSettings under the same organisation and application pair.
QSettings Open() {
    return QSettings("Galewood", "kvt");
}

// Values are stored as text, so they are trimmed and parsed. For example, " 4001 " gives 4001,
// while a missing value or "abc" gives the fallback.
int ReadNumber(const QSettings& settings, const char* name, int fallback) {
    bool ok = false;
    const int value = settings.value(name).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

MainSettings MainSettings::Read() {
    MainSettings result;
    QSettings settings = Open();
    settings.beginGroup(Group);
    result.ServerPort = ReadNumber(settings, "ServerPort", DefaultServerPort);
    // At least one connection: a stored 0 or a negative value becomes 1.
    result.SharingMaxConnections =
        std::max(1, ReadNumber(settings, "SharingMaxConnections", DefaultSharingMaxConnections));
    const QString update = settings.value("AutoUpdateCheck").toString().trimmed();
    // On when the value is missing or empty. Otherwise it is on only for a nonzero number: "0"
    // turns it off, and so does unreadable text such as "yes", which falls back to 0.
    result.AutoUpdateCheck = update.isEmpty() || ReadNumber(settings, "AutoUpdateCheck", 0) != 0;
    result.LastTournamentOpen = settings.value("LastTournamentOpen").toString().toStdString();
    // recentfile1 to recentfile5 are read in order, and gaps are skipped. With only recentfile1
    // and recentfile3 set, the list holds those two.
    for (int i = 1; i <= ReadRecentFiles; ++i) {
        const QString name = settings.value(QString("recentfile%1").arg(i)).toString();
        if (!name.isEmpty())
            result.RecentFiles.push_back(name.toStdString());
    }
    result.WindowState = ReadNumber(settings, "MainFormWindowState", 0);
    // A maximized window keeps the default placement fields, because applySettings does not use
    // them in that case.
    if (result.WindowState == WindowStateMaximized)
        return result;
    result.Top = ReadNumber(settings, "MainFormTopPos", result.Top);
    result.Left = ReadNumber(settings, "MainFormLeftPos", result.Left);
    result.Width = ReadNumber(settings, "MainFormWidth", result.Width);
    result.Height = ReadNumber(settings, "MainFormHeight", result.Height);
    return result;
}

void MainSettings::Write() const {
    QSettings settings = Open();
    settings.beginGroup(Group);
    // An empty name leaves the stored last file as it was.
    if (!LastTournamentOpen.empty())
        settings.setValue("LastTournamentOpen", QString::fromStdString(LastTournamentOpen));
    for (size_t i = 0; i < RecentFiles.size() && i < static_cast<size_t>(WrittenRecentFiles); ++i)
        settings.setValue(QString("recentfile%1").arg(i + 1), QString::fromStdString(RecentFiles[i]));
    settings.setValue("MainFormWindowState", QString::number(WindowState));
    settings.setValue("MainFormTopPos", QString::number(Top));
    settings.setValue("MainFormLeftPos", QString::number(Left));
    settings.setValue("MainFormWidth", QString::number(Width));
    settings.setValue("MainFormHeight", QString::number(Height));
}

// Writes only the port key and leaves every other stored value alone.
void MainSettings::WriteServerPort(int port) {
    QSettings settings = Open();
    settings.beginGroup(Group);
    settings.setValue("ServerPort", QString::number(port));
}

} // namespace mw
