#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace mw::test {

// A real FTP server (Debian's pyftpdlib) on a free port of 127.0.0.1, serving a fresh temporary
// folder with one writable user; started in the constructor and stopped in the destructor.
class FtpServer {
public:
    static constexpr const char* User = "publisher";
    static constexpr const char* Password = "s3cret-Pa55";

    FtpServer();
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    int Port() const { return port_; }
    // The served folder: what a client sees as "/".
    const std::filesystem::path& Root() const { return root_.Path(); }

private:
    void WaitUntilListening();
    void Stop();

    TempFolder root_;
    TempFolder logs_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace mw::test
