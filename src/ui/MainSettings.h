#pragma once

#include <string>
#include <vector>

class QSettings;

namespace mw {

// The main window's stored settings, under the "Settings" group of the program's settings
// ("Galewood", "kvt"). Every value is text; an empty, missing or unreadable value gives the default.
struct MainSettings {
    static constexpr int DefaultServerPort = 4001;
    static constexpr int DefaultSharingMaxConnections = 64;
    static constexpr int WindowStateMaximized = 2;
    // Only this many recent files are written on closing, though up to five are read.
    static constexpr int WrittenRecentFiles = 4;
    static constexpr int ReadRecentFiles = 5;

    int ServerPort = DefaultServerPort;
    // How many workstations the sharing server takes at once; more are turned away.
    int SharingMaxConnections = DefaultSharingMaxConnections;
    bool AutoUpdateCheck = true;
    std::string LastTournamentOpen;
    // The stored "recentfile1" to "recentfile5", in that order (empty ones left out).
    std::vector<std::string> RecentFiles;
    int WindowState = 0;
    int Top = 10;
    int Left = 10;
    // Large enough to show a whole page on a 1280 x 800 screen.
    int Width = 1180;
    int Height = 720;

    static MainSettings Read();
    // Writes the values closing the window writes: the last file only when there is one, the first
    // four recent files, the window state and, unless maximized, its placement.
    void Write() const;
    // Stores the server port alone (the Tournament page's field).
    static void WriteServerPort(int port);
};

} // namespace mw
