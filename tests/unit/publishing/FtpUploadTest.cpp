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

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every byte value, so a text-mode transfer that rewrites line ends is caught.
std::string AllBytes() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes + "\r\n\n\r";
}

class FtpUploadTest : public ::testing::Test {
protected:
    FtpSettings Settings(const std::string& directory, bool passive) const {
        FtpSettings settings;
        settings.Address = "127.0.0.1";
        settings.Port = server.Port();
        settings.Username = FtpServer::User;
        settings.Password = FtpServer::Password;
        settings.Directory = directory;
        settings.Passive = passive;
        settings.DeleteOldFiles = true;
        return settings;
    }

    void Send(const FtpSettings& settings, const fs::path& folder, Progress& progress) {
        FtpUpload(
            settings, progress, [this](const std::string& line) { log.push_back(line); },
            [this](const std::string& line) { warnings.push_back(line); })
            .SendFolder(folder.string());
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
    const std::vector<Case> cases = {
        {"site", "site", true},
        {"/nested/site", "nested/site", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("directory \"" + c.directory + "\"");
        log.clear();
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
        Send(Settings(c.directory, c.passive), first.Path(), progress);

        EXPECT_EQ(ReadFile(remote / "a.html"), "<p>first a</p>");
        EXPECT_EQ(ReadFile(remote / "b page.html"), "<p>first b</p>");
        EXPECT_EQ(ReadFile(remote / "logo.png"), AllBytes());
        EXPECT_EQ(ReadFile(remote / FtpUpload::ListFileName), "a.html\nb page.html\nlogo.png\n");
        EXPECT_FALSE(fs::exists(remote / "skipped"));
        const int total = 14 + 14 + static_cast<int>(AllBytes().size());
        EXPECT_EQ(progress.Maximum, total + total / 10);
        EXPECT_GE(progress.Steps, total);
        EXPECT_LE(progress.Steps, progress.Maximum);
        EXPECT_TRUE(Contains(progress.Statuses, "Sending b page.html file"));
        for (const char* line : {"Connected", "Logged Into FTP Server", "Sending a.html file"})
            EXPECT_TRUE(Contains(log, line)) << line;

        const TempFolder second;
        WriteFile(second.Path() / "a.html", "<p>second a, longer</p>");
        WriteFile(second.Path() / "logo.png", AllBytes());
        RecordingProgress again;
        Send(Settings(c.directory, c.passive), second.Path(), again);

        EXPECT_EQ(ReadFile(remote / "a.html"), "<p>second a, longer</p>");
        EXPECT_FALSE(fs::exists(remote / "b page.html"));
        EXPECT_EQ(ReadFile(remote / "keep.txt"), "put there by hand");
        EXPECT_EQ(ReadFile(remote / FtpUpload::ListFileName), "a.html\nlogo.png\n");
        EXPECT_TRUE(Contains(log, "Removing old file b page.html"));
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
    EXPECT_TRUE(Contains(log, "Connected"));
    EXPECT_FALSE(Contains(log, "Logged Into FTP Server"));
    EXPECT_FALSE(fs::exists(server.Root() / "index.html"));
}

// Cancels as soon as more bytes than the first file's have gone, that is during the second transfer.
class CancelDuringSecondFile : public RecordingProgress {
public:
    explicit CancelDuringSecondFile(int firstBytes) : firstBytes_(firstBytes) {}
    bool Cancelled() const override { return Steps > firstBytes_; }

private:
    int firstBytes_;
};

TEST_F(FtpUploadTest, CancelStopsDuringATransferAndKeepsWhatWasSent) {
    const TempFolder local;
    const std::string first(1000, 'a');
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
    EXPECT_EQ(ReadFile(server.Root() / "a.html"), first);
    EXPECT_LT(ReadFile(server.Root() / "b.bin").size(), second.size());
    EXPECT_FALSE(fs::exists(server.Root() / FtpUpload::ListFileName));
}

} // namespace
} // namespace mw
