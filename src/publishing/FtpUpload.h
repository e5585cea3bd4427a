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
// offers it; the log says when it does not and the password went in clear). Each file is sent under a
// temporary name and then renamed over the remote file of its name, so a visitor never gets half a
// page; the pages that link the others go last. Once all are there, with DeleteOldFiles, the remote
// files the site published before — the names in the remote list "ListFileName" that were not
// uploaded now — are deleted, and never anything else; the list of what was uploaded goes last.
// Settings holding a control character are refused before any connection, since one would end an FTP
// command and start another. Progress: the bar spans the bytes of all files; Cancel stops between
// files and during a transfer with "User Cancelled". Failures raise mw::Error with the reason (a
// failed deletion is reported through the log and the upload goes on, as the caller's message says).
class FtpUpload {
public:
    static constexpr const char* ListFileName = "matchwright-published.txt";
    // What a file is called on the server until it is complete: this + its name.
    static constexpr const char* TemporaryPrefix = ".matchwright-upload-";

    using Log = std::function<void(const std::string& line)>;

    // Lines of the upload's log go to log; the failed deletion of old files, which does not stop the
    // upload, to warn ("KVT could not delete files from your ftp server.\r\n..." + the reason).
    FtpUpload(FtpSettings settings, Progress& progress, Log log, Log warn);
    // Sends every file of the folder under its own name, in name order except that the files named in
    // last go after all the others, in the order given.
    void SendFolder(const std::string& folder, const std::vector<std::string>& last = {});

    // The remote folder as it is entered ("/" + directory unless it starts with one).
    static std::string RemoteDirectory(const std::string& directory);

private:
    FtpSettings settings_;
    Progress& progress_;
    Log log_;
    Log warn_;
};

} // namespace mw
