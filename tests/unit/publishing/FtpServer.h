#pragma once

#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mw::test {

// A real FTP server (Debian's pyftpdlib) on a free port of 127.0.0.1, serving a fresh temporary
// folder with one writable user; started in the constructor and stopped in the destructor.
class FtpServer {
public:
    static constexpr const char* User = "publisher";
    static constexpr const char* Password = "s3cret-Pa55";

    // How the server treats a rename onto an existing file: pyftpdlib replaces it, while some servers
    // (IIS among them) refuse.
    enum class Rename { Replaces, RefusesToReplace };

    explicit FtpServer(Rename rename = Rename::Replaces);

    int Port() const { return port_; }
    // The served folder: what a client sees as "/".
    const std::filesystem::path& Root() const { return root_.Path(); }
    // The names renamed into place so far, in the order the server did it (from its log).
    std::vector<std::string> Renamed() const;
    // The names directly in a served folder, sorted.
    std::vector<std::string> Names(const std::string& folder = "") const;

private:
    TempFolder root_;
    TempFolder logs_;
    int port_ = 0;
    ServerProcess process_;
};

} // namespace mw::test
