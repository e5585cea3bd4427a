#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mw {

class Progress;

// Where and how to upload: the tournament's FTP settings.
struct FtpSettings {
    std::string Address;
    int32_t Port = 21;
    std::string Username;
    // Needed in the clear to log in; never written to a log line or a message.
    std::string Password;
    // Entered as given when it starts with "/", else with "/" put in front; empty for the login folder.
    std::string Directory;
    bool Passive = false;
    // Delete the files an earlier upload of this site left there (only those).
    bool DeleteOldFiles = true;
};

// Uploads the regular files of a local folder into the remote folder with libcurl (TLS when the server
// offers it), replacing remote files of the same names. With DeleteOldFiles it first deletes the
// remote files the site published before — the names in the remote list "ListFileName" that are not
// uploaded now — and never anything else; the list of what was uploaded is then uploaded with the
// site. Progress: the bar spans the bytes of all files; Cancel stops between files and during a
// transfer with "User Cancelled". Failures raise mw::Error with the reason (a failed deletion is
// reported through the log and the upload goes on, as the caller's message says).
class FtpUpload {
public:
    static constexpr const char* ListFileName = "matchwright-published.txt";

    using Log = std::function<void(const std::string& line)>;

    // Lines of the upload's log go to log; the failed deletion of old files, which does not stop the
    // upload, to warn ("KVT could not delete files from your ftp server.\r\n..." + the reason).
    FtpUpload(FtpSettings settings, Progress& progress, Log log, Log warn);
    // Sends every file of the folder; the names are those of the files.
    void SendFolder(const std::string& folder);

    // The remote folder as it is entered ("/" + directory unless it starts with one).
    static std::string RemoteDirectory(const std::string& directory);

private:
    FtpSettings settings_;
    Progress& progress_;
    Log log_;
    Log warn_;
};

} // namespace mw
