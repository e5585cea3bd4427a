#pragma once

#include <functional>
#include <string>

namespace mw {

class Progress;
class Tournament;

// Publishes the tournament as a small static web site made from the template set the tournament names
// (HTML/<WebTemplate>/ in the application directories): the home page, draws, venues, costs,
// registration and reports pages, one page per draw and the ticked report pages, with the set's support
// files. Every tournament text is HTML-escaped and every file name built from tournament names is made
// safe, so nothing can be written outside the chosen folder.
class WebSite {
public:
    using Log = std::function<void(const std::string& line)>;

    WebSite(Tournament& tournament, Progress& progress, Log log);

    // Writes the whole site into the folder (created when missing), whole or not at all: every file is
    // written beside the folder's files first and only then replaces its namesake (StagedFolder), the
    // home page last; the folder's other files stay. Raises mw::Error with the message to show:
    // "Error saving files to local directory:\r\n" + the reason ("User Cancelled" on Cancel), and then
    // the folder is as it was.
    void SaveSiteToDirectory(const std::string& folder);
    // Writes the site into a private temporary folder, uploads it with the tournament's FTP settings
    // (the pages that link the rest last, the home page last of all) and removes the folder again,
    // also after a failure or Cancel. Raises mw::Error with the message to show (the local save's, or
    // the upload's with its advice). A failed deletion of old files is shown through warn and the
    // upload goes on.
    void SendSiteByFTP(const std::function<void(const std::string&)>& warn);

private:
    Tournament& tournament_;
    Progress& progress_;
    Log log_;
};

} // namespace mw
