/*
 * Exercises FtpUpload against a local test FTP server. Each test writes files into a TempFolder
 * and sends it with SendFolder, then checks the result on the server: the files on disk under the
 * server's root, the renames the server recorded, the log and warning lines the two callbacks
 * gathered, and the RecordingProgress. Within a test the fixture keeps one server, so files and
 * renames build up across cases. For that reason the first test counts renames before each send
 * and clears the log each time.
 */
#include "publishing/FtpUpload.h"

#include "model/Error.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"
#include "unit/publishing/FtpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;
using test::FtpServer;
using test::ReadFile;
using test::RecordingProgress;
using test::TempFolder;
using test::WriteFile;

// Whole lines only: a log line that merely starts with the text does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every byte value, so a text-mode transfer that rewrites line ends is caught.
std::string AllBytes() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    // The trailing CR/LF mix gives 256 + 4 = 260 bytes, the size the first test adds into its
    // progress total.
    return bytes + "\r\n\n\r";
}

// Names an upload uses for files still on their way.
std::vector<std::string> Temporary(const std::vector<std::string>& names) {
    std::vector<std::string> temporary;
    for (const std::string& name : names)
        if (name.rfind(FtpUpload::TemporaryPrefix, 0) == 0)
            temporary.push_back(name);
    return temporary;
}

std::vector<std::string> Since(const std::vector<std::string>& all, size_t count) {
    // count must not exceed all.size(). For example, with 5 renames counted before a send and 9
    // after, this returns the last 4.
    return {all.begin() + static_cast<std::ptrdiff_t>(count), all.end()};
}

FtpSettings SettingsFor(const FtpServer& server, const std::string& directory, bool passive) {
    FtpSettings settings;
    settings.Address = "127.0.0.1";
    settings.Port = server.Port();
    settings.Username = FtpServer::User;
    settings.Password = FtpServer::Password;
    settings.Directory = directory;
    settings.Passive = passive;
    // Every setting built here deletes old files, so a second send removes what the first listed
    // and no longer exists locally.
    settings.DeleteOldFiles = true;
    return settings;
}

class FtpUploadTest : public ::testing::Test {
protected:
    FtpSettings Settings(const std::string& directory, bool passive) const {
        return SettingsFor(server, directory, passive);
    }

    void Send(const FtpSettings& settings, const fs::path& folder, Progress& progress,
              const std::vector<std::string>& last = {}) {
        // The upload object is a temporary that ends after SendFolder returns. What links one send
        // to the next is only what it left on the server, such as the list file.
        FtpUpload(
            settings, progress, [this](const std::string& line) { log.push_back(line); },
            [this](const std::string& line) { warnings.push_back(line); })
            .SendFolder(folder.string(), last);
    }

    FtpServer server;
    std::vector<std::string> log;
    std::vector<std::string> warnings;
};

TEST_F(FtpUploadTest, PublishesTheFolderAndLaterDeletesOnlyWhatItPublished) {
    struct Case {
        std::string directory;
        std::string served;
        bool passive;
    };
    // A relative folder, an absolute one that the server serves under its root without the leading
    // slash, and the empty folder, which is the root itself.
    const std::vector<Case> cases = {
        {"site", "site", true},
        {"/nested/site", "nested/site", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("directory \"" + c.directory + "\"");
        log.clear();
        // The same folder seen directly on disk, so the checks read files without going through
        // FTP.
        const fs::path remote = server.Root() / c.served;
        fs::create_directories(remote);
        WriteFile(remote / "keep.txt", "put there by hand");

        const TempFolder first;
        WriteFile(first.Path() / "a.html", "<p>first a</p>");
        WriteFile(first.Path() / "b page.html", "<p>first b</p>");
        WriteFile(first.Path() / "logo.png", AllBytes());
        fs::create_directory(first.Path() / "skipped");
        WriteFile(first.Path() / "skipped" / "inner.txt", "not sent");
        RecordingProgress progress;
        // Renames from earlier cases are still recorded on the shared server.
        const size_t renamedBefore = server.Renamed().size();
        Send(Settings(c.directory, c.passive), first.Path(), progress, {"logo.png", "a.html"});

        // Each file was renamed into place, the ones named last after the others, the list last of all.
        EXPECT_EQ(Since(server.Renamed(), renamedBefore),
                  (std::vector<std::string>{"b page.html", "logo.png", "a.html", FtpUpload::ListFileName}));
        EXPECT_TRUE(Temporary(server.Names(c.served)).empty());
        EXPECT_EQ(ReadFile(remote / "a.html"), "<p>first a</p>");
        EXPECT_EQ(ReadFile(remote / "b page.html"), "<p>first b</p>");
        EXPECT_EQ(ReadFile(remote / "logo.png"), AllBytes());
        // The list is sorted, holds one name per line, each ending in a newline, and contains only
        // top-level files: the subfolder is neither sent nor listed.
        EXPECT_EQ(ReadFile(remote / FtpUpload::ListFileName), "a.html\nb page.html\nlogo.png\n");
        EXPECT_FALSE(fs::exists(remote / "skipped"));
        // Both HTML files hold 14 bytes each, so the total is 14 + 14 + 260 = 288. The maximum
        // adds a tenth on top: 288 + 28 = 316.
        const int total = 14 + 14 + static_cast<int>(AllBytes().size());
        EXPECT_EQ(progress.Maximum, total + total / 10);
        // At least one step per byte sent, yet never past the maximum.
        EXPECT_GE(progress.Steps, total);
        EXPECT_LE(progress.Steps, progress.Maximum);
        EXPECT_TRUE(Contains(progress.Statuses, "Sending b page.html file"));
        for (const char* line : {"Connected", "Logged Into FTP Server", "Sending a.html file",
                                 "The server does not offer TLS: the password was sent in clear"})
            EXPECT_TRUE(Contains(log, line)) << line;

        // What an interrupted upload left: its own temporary file goes, a stranger's stays.
        const std::string interrupted = FtpUpload::TemporaryPrefix + std::string("b page.html");
        const std::string stranger = FtpUpload::TemporaryPrefix + std::string("keep.txt");
        WriteFile(remote / interrupted, "<p>fir");
        WriteFile(remote / stranger, "not ours");
        const TempFolder second;
        WriteFile(second.Path() / "a.html", "<p>second a, longer</p>");
        WriteFile(second.Path() / "logo.png", AllBytes());
        RecordingProgress again;
        // No names to send last this time, and b page.html is gone from the local folder, so it
        // must be deleted remotely.
        Send(Settings(c.directory, c.passive), second.Path(), again);

        EXPECT_EQ(ReadFile(remote / "a.html"), "<p>second a, longer</p>");
        EXPECT_FALSE(fs::exists(remote / "b page.html"));
        EXPECT_EQ(ReadFile(remote / "keep.txt"), "put there by hand");
        EXPECT_EQ(ReadFile(remote / FtpUpload::ListFileName), "a.html\nlogo.png\n");
        EXPECT_TRUE(Contains(log, "Removing old file b page.html"));
        EXPECT_EQ(Temporary(server.Names(c.served)), std::vector<std::string>{stranger});
        fs::remove(remote / stranger);
        EXPECT_FALSE(Contains(log, "Removing old file keep.txt"));
        EXPECT_FALSE(Contains(log, "Removing old file a.html"));
        EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(FtpUploadTest, AFailedDeletionWarnsAndTheUploadGoesOn) {
    // A folder cannot be deleted with DELE, so the listed "old.html" refuses to go.
    fs::create_directories(server.Root() / "site" / "old.html");
    WriteFile(server.Root() / "site" / FtpUpload::ListFileName, "old.html\n");
    const TempFolder local;
    WriteFile(local.Path() / "index.html", "<p>home</p>");
    RecordingProgress progress;

    Send(Settings("site", true), local.Path(), progress);

    // A single warning and no exception: the deletion failure did not stop index.html from being
    // sent.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(
        warnings[0].rfind("KVT could not delete files from your ftp server.\r\nPlease make sure you have "
                          "permission to do so and try again.\r\nError: ",
                          0),
        0u);
    EXPECT_EQ(ReadFile(server.Root() / "site" / "index.html"), "<p>home</p>");
    // The file that would not go stays on the list, so a later upload tries again.
    EXPECT_EQ(ReadFile(server.Root() / "site" / FtpUpload::ListFileName), "index.html\nold.html\n");
}

TEST_F(FtpUploadTest, ARefusedLoginRaisesWithoutShowingThePassword) {
    const TempFolder local;
    WriteFile(local.Path() / "index.html", "<p>home</p>");
    FtpSettings settings = Settings("", true);
    // A distinctive password, so finding it in the error or the log cannot happen by chance.
    settings.Password = "Wr0ng-Pa55word";
    RecordingProgress progress;

    try {
        Send(settings, local.Path(), progress);
        FAIL() << "the login was accepted";
    } catch (const Error& failure) {
        const std::string message = failure.what();
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find(settings.Password), std::string::npos) << message;
    }
    for (const std::string& line : log)
        EXPECT_EQ(line.find(settings.Password), std::string::npos) << line;
    // The connection succeeded and the failure came at login.
    EXPECT_TRUE(Contains(log, "Connected"));
    EXPECT_FALSE(Contains(log, "Logged Into FTP Server"));
    EXPECT_FALSE(fs::exists(server.Root() / "index.html"));
}

// Cancels as soon as more bytes than the first file's have gone, that is during the second transfer.
class CancelDuringSecondFile : public RecordingProgress {
public:
    explicit CancelDuringSecondFile(int firstBytes) : firstBytes_(firstBytes) {}
    // Steps grows with bytes sent. With firstBytes 1000, every poll after the 1001st byte has been
    // reported answers true.
    bool Cancelled() const override { return Steps > firstBytes_; }

private:
    int firstBytes_;
};

TEST_F(FtpUploadTest, CancelStopsDuringATransferAndKeepsWhatWasSent) {
    const TempFolder local;
    const std::string first(1000, 'a');
    // 8 << 20 is 8 MiB, large enough to span many progress steps, so the cancel lands partway
    // through the file.
    const std::string second(8 << 20, 'b');
    WriteFile(local.Path() / "a.html", first);
    WriteFile(local.Path() / "b.bin", second);
    CancelDuringSecondFile progress(static_cast<int>(first.size()));

    try {
        Send(Settings("", true), local.Path(), progress);
        FAIL() << "the upload was not cancelled";
    } catch (const Error& failure) {
        EXPECT_STREQ(failure.what(), "User Cancelled");
    }
    // The file cut short never shows under its name, and its temporary file is gone again.
    EXPECT_EQ(ReadFile(server.Root() / "a.html"), first);
    // Neither b.bin, nor its temporary name, nor the list file, which is only written after all
    // the files.
    EXPECT_EQ(server.Names(), std::vector<std::string>{"a.html"});
}

TEST_F(FtpUploadTest, ControlCharactersInTheSettingsAreRefusedBeforeConnecting) {
    struct Case {
        std::string field;
        std::function<void(FtpSettings&)> spoil;
    };
    // Tries to append a second FTP command after a line break; the final check shows keep.txt
    // survives every case.
    const std::string injected = "\r\nDELE /keep.txt";
    const std::vector<Case> cases = {
        {"address", [&](FtpSettings& s) { s.Address += injected; }},
        {"user name", [&](FtpSettings& s) { s.Username += injected; }},
        {"password", [&](FtpSettings& s) { s.Password += injected; }},
        {"password", [](FtpSettings& s) { s.Password = "tab\tbed"; }},
        {"password", [](FtpSettings& s) { s.Password = "next\xC2\x85line"; }},
        {"folder", [](FtpSettings& s) { s.Directory = "site\n"; }},
        {"folder", [](FtpSettings& s) { s.Directory = "si\x7Fte"; }},
    };
    WriteFile(server.Root() / "keep.txt", "put there by hand");
    const TempFolder local;
    WriteFile(local.Path() / "index.html", "<p>home</p>");
    for (const Case& c : cases) {
        FtpSettings settings = Settings("", true);
        c.spoil(settings);
        // Cleared so that the empty check below covers only this case.
        log.clear();
        RecordingProgress progress;
        try {
            Send(settings, local.Path(), progress);
            ADD_FAILURE() << c.field << ": accepted";
        } catch (const Error& failure) {
            EXPECT_EQ(failure.what(), "The FTP " + c.field +
                                          " contains a control character such as a line break; please "
                                          "correct it in the tournament's FTP settings.");
        }
        // Nothing was logged, not even "Connected", so the refusal came before any connection was
        // made.
        EXPECT_TRUE(log.empty()) << c.field;
    }
    // No case sent anything: index.html never appeared and keep.txt is still there.
    EXPECT_EQ(server.Names(), std::vector<std::string>{"keep.txt"});
}

// IIS and others refuse to rename onto an existing file: the old file is moved aside for the new one.
TEST(FtpUploadRenameTest, AServerThatWillNotRenameOntoAFileStillGetsEveryFileReplaced) {
    const FtpServer server(FtpServer::Rename::RefusesToReplace);
    const std::string index = "<p>home, second</p>" + AllBytes();
    // The first send creates index.html; the second, with different and longer content, must
    // replace it.
    for (const std::string& text : {std::string("<p>home</p>"), index}) {
        const TempFolder local;
        WriteFile(local.Path() / "index.html", text);
        RecordingProgress progress;
        std::vector<std::string> warnings;
        FtpUpload(
            SettingsFor(server, "", true), progress, [](const std::string&) {},
            [&](const std::string& line) { warnings.push_back(line); })
            .SendFolder(local.Path().string());
        EXPECT_TRUE(warnings.empty());
    }
    EXPECT_EQ(ReadFile(server.Root() / "index.html"), index);
    // Only the two expected names remain: the copy moved aside for the replacement is not left
    // behind.
    EXPECT_EQ(server.Names(), (std::vector<std::string>{"index.html", FtpUpload::ListFileName}));
}

} // namespace
} // namespace mw
