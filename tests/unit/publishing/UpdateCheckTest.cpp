/*
 * Tests fetching and checking for updates against a local HTTP test server and a loopback socket
 * that never answers. FetchUrl is called directly to check full addresses, redirects, the byte
 * limit, refused schemes, time limits and stopping. UpdateCheck's static helpers are checked for
 * how a typed address becomes the list URL, which addresses are accepted, and where the program
 * folder's files are looked for. The last test runs the whole check with a remote list from the
 * fixture's server and a local list in a temporary folder. The fixture's HttpServer records each
 * request path, so a test can assert exactly what was asked for.
 */
#include "publishing/UpdateCheck.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "publishing/UpdateList.h"
#include "support/FileBytes.h"
#include "support/HttpServer.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mw {
namespace {

using test::HttpServer;
using test::ServerProcess;
using test::TempFolder;
using test::WriteFile;

// Path of the update list under the server root. The first test expects ListUrl on the root
// address to end in this same path.
constexpr const char* ListPath = "KVTAutoUpdates/UpdateFile.udt";

// A port of 127.0.0.1 that accepts connections (the system completes them) and never answers: it
// tells whether anything tried to connect, and stands for a server that has stopped responding.
class SilentPort {
public:
    // address is zero-initialised, so the port is 0 and the system picks a free one; getsockname
    // reads it back. The socket is made non-blocking so that accept in Contacted returns at once
    // instead of waiting. If any step fails, the constructor throws and the test stops.
    SilentPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // fd_ is tested first, so the short-circuit never calls bind on a failed socket.
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 4) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            fcntl(fd_, F_SETFL, O_NONBLOCK) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        // getsockname fills sin_port in network byte order.
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { close(fd_); }
    // Copying is deleted because a copy would close the same descriptor a second time.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }
    // Whether a connection is waiting; it is taken and closed.
    bool Contacted() const {
        // On a non-blocking socket, accept fails when no connection is queued, so an untouched
        // port gives false at once. Each call takes at most one queued connection.
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0)
            return false;
        close(client);
        return true;
    }

private:
    int fd_;
    int port_ = 0;
};

// The text of the error the fetch raised; nothing when it returned.
std::optional<std::string> FetchFailure(const std::string& url, const FetchLimits& limits = {},
                                        std::stop_token stop = {}) {
    // Only mw::Error is caught. Any other exception escapes and fails the test.
    try {
        FetchUrl(url, limits, std::move(stop));
    } catch (const Error& failure) {
        return failure.what();
    }
    return std::nullopt;
}

// Every byte value, so a fetch that treats the list as text is caught.
std::string AllBytes() {
    std::string bytes;
    // Values 0 to 255, NUL included, followed by CR and LF in mixed order, which a line-ending
    // conversion would change.
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes + "\r\n\n\r";
}

UpdateList List(const std::string& version) {
    UpdateList list;
    // Only the first entry's version changes between cases; the two texts after the version are
    // left empty.
    list.Files = {{"matchwright", version, "", ""}, {"kvt.TDT", "3", "", ""}};
    return list;
}

class FetchUrlTest : public ::testing::Test {
protected:
    // Writes the bytes under the server's root, so the next request for that path gets them.
    void Serve(const std::string& path, const std::string& bytes) const {
        WriteFile(server.Root() / path, bytes);
    }

    HttpServer server;
};

TEST_F(FetchUrlTest, FetchesTheListByItsFullAddressByTheFolderAboveAndThroughARedirect) {
    const std::string bytes = AllBytes();
    Serve(ListPath, bytes);
    // moved.udt answers with a redirect to the list's full URL, so fetching it makes two requests.
    server.Redirect("moved.udt", server.Url(ListPath));
    EXPECT_EQ(FetchUrl(server.Url(ListPath)), bytes);
    EXPECT_EQ(FetchUrl(UpdateCheck::ListUrl(server.Url(""))), bytes);
    EXPECT_EQ(FetchUrl(server.Url("moved.udt")), bytes);
    // Three fetches give four requests: the direct one, the one through ListUrl on the root
    // address, then the redirect and the request it leads to.
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"/" + std::string(ListPath), "/" + std::string(ListPath),
                                        "/moved.udt", "/" + std::string(ListPath)}));
}

TEST_F(FetchUrlTest, FailsOnAnErrorStatusAClosedPortAndABodyOverTheLimit) {
    FetchLimits small;
    small.MaxBytes = 1000;
    Serve("limit.udt", std::string(1000, 'x'));
    Serve("over.udt", std::string(1001, 'x'));
    // A body of exactly MaxBytes is accepted, so the limit is inclusive; over.udt has one byte
    // more and must fail.
    EXPECT_EQ(FetchUrl(server.Url("limit.udt"), small).size(), 1000u);

    struct Case {
        const char* what;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"a missing file", server.Url("missing.udt")},
        {"a port nobody listens on", "http://127.0.0.1:" + std::to_string(ServerProcess::FreePort()) + "/x"},
        {"a body over the limit", server.Url("over.udt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failure = FetchFailure(c.url, small);
        ASSERT_TRUE(failure);
        // Each failure message must name the URL that failed.
        EXPECT_NE(failure->find(c.url), std::string::npos) << *failure;
    }
}

TEST_F(FetchUrlTest, RefusesEveryOtherSchemeWithoutContactingAnything) {
    const SilentPort port;
    // Redirects to another scheme must be refused, not followed.
    server.Redirect("to-ftp.udt", port.Url("ftp", "UpdateFile.udt"));
    server.Redirect("to-file.udt", "file:///etc/passwd");
    // Covers other schemes on the silent port, an address with no scheme, empty or missing hosts,
    // a space in the path, and a CR LF that would inject a header line. The last two go through
    // the real server's redirects.
    const std::vector<std::string> urls = {
        port.Url("ftp", "UpdateFile.udt"),
        port.Url("gopher", "UpdateFile.udt"),
        port.Url("dict", "UpdateFile.udt"),
        "file:///etc/passwd",
        "127.0.0.1:" + std::to_string(port.Port()) + "/UpdateFile.udt",
        "http:///etc/passwd",
        "http://",
        port.Url("http", "Update File.udt"),
        port.Url("http", "UpdateFile.udt\r\nX-Injected: 1"),
        server.Url("to-ftp.udt"),
        server.Url("to-file.udt"),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(FetchFailure(url));
        // Checked after every URL, so a single URL that connects is caught even if the others
        // never do.
        EXPECT_FALSE(port.Contacted());
    }
}

// The system completes the connection but nothing is ever sent back, so only the Stalled or Whole
// limit can end this fetch.
TEST(FetchUrlStopTest, GivesUpOnAServerThatNeverAnswers) {
    const SilentPort port;
    FetchLimits quick;
    quick.Connect = std::chrono::milliseconds(1000);
    quick.Stalled = std::chrono::seconds(1);
    quick.Whole = std::chrono::seconds(5);
    EXPECT_TRUE(FetchFailure(port.Url("http", "UpdateFile.udt"), quick));
    // Shows the failure came after a connection was made, not from a refused one.
    EXPECT_TRUE(port.Contacted());

    // Closing the window asks a fetch still waiting to stop.
    std::stop_source stop;
    std::optional<std::string> stopped;
    // Default limits here, so the test relies on the stop request to end the fetch. The stop may
    // come before or after the thread starts waiting.
    std::thread fetch(
        [&] { stopped = FetchFailure(port.Url("http", "UpdateFile.udt"), {}, stop.get_token()); });
    stop.request_stop();
    fetch.join();
    ASSERT_TRUE(stopped);
    // Either way the error text must contain "stopped".
    EXPECT_NE(stopped->find("stopped"), std::string::npos) << *stopped;
}

TEST(UpdateCheckTest, TakesTheAddressAsTheListOrTheFolderAboveIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"  \t", ""},
        {"https://example.org/KVTAutoUpdates/UpdateFile.udt",
         "https://example.org/KVTAutoUpdates/UpdateFile.udt"},
        {"https://example.org/", "https://example.org/KVTAutoUpdates/UpdateFile.udt"},
        {" http://example.org/club/ ", "http://example.org/club/KVTAutoUpdates/UpdateFile.udt"},
        {"https://example.org/list.udt?v=2", "https://example.org/list.udt?v=2"},
    };
    for (const auto& [address, url] : cases)
        EXPECT_EQ(UpdateCheck::ListUrl(address), url) << address;

    // The scheme is matched without regard to case, and a bracketed IPv6 host is accepted. Refused
    // are: empty input, no scheme, other schemes, an empty host, a space in the path, and a single
    // slash after the scheme.
    for (const char* good : {"http://example.org/x", "HTTPS://example.org:8443/", "https://[::1]/list"})
        EXPECT_TRUE(UpdateCheck::IsAcceptedAddress(good)) << good;
    for (const char* bad :
         {"", "example.org/x", "ftp://example.org/x", "file:///etc/passwd", "https://", "https:///x",
          "https://example.org/a b", "javascript:alert(1)", "http:/example.org"})
        EXPECT_FALSE(UpdateCheck::IsAcceptedAddress(bad)) << bad;
}

TEST(UpdateCheckTest, FindsTheLocalListAndTheToolInTheProgramFolder) {
    const TempFolder program;
    // The application directory is global; it is reset right after the two lookups so later tests
    // see the default.
    SetApplicationDirectory(program.Path());
    const auto local = UpdateCheck::LocalListFile();
    const auto tool = UpdateCheck::ToolFile();
    SetApplicationDirectory({});
    EXPECT_EQ(local, program.Path() / "UpdateFile.udt");
    EXPECT_EQ(tool.parent_path(), program.Path());
    // Only the stem is checked, so the tool may have any extension.
    EXPECT_EQ(tool.stem(), "matchwright-update");
}

// The whole check as the start-up runs it: every failure is silently no update.
TEST_F(FetchUrlTest, ReportsAnUpdateOnlyWhenBothListsAreReadAndDiffer) {
    const TempFolder program;
    const auto localFile = program.Path() / "UpdateFile.udt";
    struct Case {
        const char* what;
        std::optional<std::string> remote;
        std::optional<std::string> local;
        bool found;
    };
    // Only the case with both lists read and a version that differs expects an update. A missing
    // file on either side, or a list cut to 20 bytes, gives false rather than an exception.
    const std::vector<Case> cases = {
        {"the same lists", List("1.2").Bytes(), List("1.2").Bytes(), false},
        {"a newer remote list", List("1.3").Bytes(), List("1.2").Bytes(), true},
        {"no list on the server", std::nullopt, List("1.2").Bytes(), false},
        {"no list beside the program", List("1.3").Bytes(), std::nullopt, false},
        {"a damaged remote list", List("1.3").Bytes().substr(0, 20), List("1.2").Bytes(), false},
        {"a damaged local list", List("1.3").Bytes(), List("1.2").Bytes().substr(0, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed at the start of each case so nothing leaks from the one before.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(server.Root() / ListPath);
        std::filesystem::remove(localFile);
        if (c.remote)
            Serve(ListPath, *c.remote);
        if (c.local)
            WriteFile(localFile, *c.local);
        // Takes the remote list URL and the local file path; Found gives the outcome.
        EXPECT_EQ(UpdateCheck(server.Url(ListPath), localFile).Found(), c.found);
    }
}

} // namespace
} // namespace mw
