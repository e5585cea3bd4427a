/*
 * Runs pyftpdlib as a child process serving a temporary folder, optionally patched to refuse
 * renames onto existing files. Tests then read back, from its log and its folder, what a client
 * did. The constructor relies on member order: root_, logs_ and port_ are set before process_ is
 * built from them.
 */
#include "unit/publishing/FtpServer.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace mw::test {

namespace {

// pyftpdlib's own command line with a rename that will not replace a file, as IIS answers.
constexpr const char* RefusingServer = R"(import os, runpy
from pyftpdlib.handlers import FTPHandler
rename = FTPHandler.ftp_RNTO
def refuse_existing(self, path):
    if self._rnfr and os.path.lexists(path):
        self._rnfr = None
        self.respond("550 Cannot create a file when that file already exists.")
        return None
    return rename(self, path)
FTPHandler.ftp_RNTO = refuse_existing
runpy.run_module("pyftpdlib", run_name="__main__")
)";

// With -c python3 runs the patch script, which starts pyftpdlib as its main module; with -m it
// runs the stock server. Both get the address, port, write permission, folder, login and passive
// range.
std::vector<std::string> ServerArguments(int port, const std::filesystem::path& root,
                                         FtpServer::Rename rename) {
    // Passive data ports next to the control port; pyftpdlib falls back to any free port when
    // these are taken.
    const int first = port <= 65535 - 40 ? port + 1 : port - 40;
    // Forty ports follow the control port, or end just below it near the top. For example, port
    // 65500 gives 65460-65499, while 65495 still fits as 65496-65535.
    const std::string range = std::to_string(first) + "-" + std::to_string(first + 39);
    const bool refusing = rename == FtpServer::Rename::RefusesToReplace;
    return {"/usr/bin/python3",
            refusing ? "-c" : "-m",
            refusing ? RefusingServer : "pyftpdlib",
            "-i",
            "127.0.0.1",
            "-p",
            std::to_string(port),
            "-w",
            "-d",
            root.string(),
            "-u",
            FtpServer::User,
            "-P",
            FtpServer::Password,
            "-r",
            range};
}

} // namespace

// FreePort chooses the port, which is then passed to ServerProcess as well.
FtpServer::FtpServer(Rename rename)
    : port_(ServerProcess::FreePort()),
      process_(ServerArguments(port_, root_.Path(), rename), logs_.File("pyftpdlib.log"), port_) {}

// pyftpdlib logs every rename as "... RNTO /folder/name 250" once it has answered.
std::vector<std::string> FtpServer::Renamed() const {
    std::vector<std::string> names;
    std::istringstream log(process_.Log());
    for (std::string line; std::getline(log, line);) {
        // A completed rename puts the command after "]" and its 250 reply later on the line. A
        // refused rename answers 550 and is skipped.
        const size_t command = line.find("] RNTO ");
        const size_t reply = line.rfind(" 250");
        if (command == std::string::npos || reply == std::string::npos || reply < command)
            continue;
        const std::string path = line.substr(command + 7, reply - command - 7);
        // With no "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
}

std::vector<std::string> FtpServer::Names(const std::string& folder) const {
    std::vector<std::string> names;
    // directory_iterator lists entries in no set order, so the names are sorted; a missing folder
    // throws.
    for (const auto& entry : std::filesystem::directory_iterator(root_.Path() / folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace mw::test
