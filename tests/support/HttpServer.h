#pragma once

#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mw::test {

// A real HTTP server (Python's http.server, tests/servers/http_server.py) on a free port of 127.0.0.1
// serving a fresh temporary folder; started in the constructor and stopped in the destructor.
class HttpServer {
public:
    HttpServer();

    int Port() const { return port_; }
    // What the server serves: the file Root() / path is at Url(path).
    const std::filesystem::path& Root() const { return root_.Path(); }
    std::string Url(const std::string& path) const;
    // Makes the path answer "302 Found" with this address in place of a file.
    void Redirect(const std::string& path, const std::string& location) const;
    // The paths of the requests the server answered so far, in order (from its log).
    std::vector<std::string> Requests() const;

private:
    TempFolder root_;
    TempFolder logs_;
    int port_ = 0;
    ServerProcess process_;
};

} // namespace mw::test
