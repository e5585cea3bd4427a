#include "support/HttpServer.h"

#include "support/FileBytes.h"

#include <sstream>

namespace mw::test {

namespace {

// The server ends by itself after this long should a crashed test never stop it.
constexpr const char* ServerLifetimeSeconds = "300";

std::vector<std::string> ServerArguments(int port, const std::filesystem::path& root) {
    return {"/usr/bin/python3",   "-u",          MW_HTTP_SERVER_SCRIPT,
            std::to_string(port), root.string(), ServerLifetimeSeconds};
}

} // namespace

HttpServer::HttpServer()
    : port_(ServerProcess::FreePort()),
      process_(ServerArguments(port_, root_.Path()), logs_.File("http_server.log"), port_) {}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void HttpServer::Redirect(const std::string& path, const std::string& location) const {
    WriteFile(root_.Path() / (path + ".location"), location);
}

// http.server logs each answered request as `... "GET /path HTTP/1.1" 200 -`.
std::vector<std::string> HttpServer::Requests() const {
    std::vector<std::string> paths;
    std::istringstream log(process_.Log());
    for (std::string line; std::getline(log, line);) {
        const size_t start = line.find("\"GET ");
        const size_t end = line.find(" HTTP/", start);
        if (start != std::string::npos && end != std::string::npos)
            paths.push_back(line.substr(start + 5, end - start - 5));
    }
    return paths;
}

} // namespace mw::test
