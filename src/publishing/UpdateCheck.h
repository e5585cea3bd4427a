#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

namespace mw {

// How long and how much a fetch may take, so that a dead or hostile server neither holds the check up
// nor exhausts memory.
struct FetchLimits {
    std::chrono::milliseconds Connect{2000};
    // No byte for this long ends the transfer, as a read time-out would.
    std::chrono::seconds Stalled{2};
    std::chrono::seconds Whole{10};
    size_t MaxBytes = size_t{1} << 20;
};

// The body of an http:// or https:// address (redirects followed, to those schemes only; HTTPS
// certificates verified). Any other address is refused before anything is contacted. Raises mw::Error
// with the reason on a refused address, a failed transfer, an HTTP error status, a body over the limit
// or a stop requested through the token.
std::string FetchUrl(const std::string& url, const FetchLimits& limits = {}, std::stop_token stop = {});

// The update check: the update list on the server against the one beside the program. Updating itself
// is the separate update tool's work.
class UpdateCheck {
public:
    static constexpr const char* ListFileName = "UpdateFile.udt";
    // Appended to an address ending in "/".
    static constexpr const char* ListPathOnServer = "KVTAutoUpdates/UpdateFile.udt";

    // The list's URL for the address the organiser set: blanks around it dropped, and an address ending
    // in "/" taken as the folder above "KVTAutoUpdates"; empty when no address is set.
    static std::string ListUrl(const std::string& address);
    // An http:// or https:// address with a host and without blanks or control characters.
    static bool IsAcceptedAddress(const std::string& address);
    // The program's own folder, where the local list and the update tool live.
    static std::filesystem::path ProgramFolder();
    static std::filesystem::path LocalListFile() { return ProgramFolder() / ListFileName; }
    // "matchwright-update", with ".exe" on Windows.
    static std::filesystem::path ToolFile();

    UpdateCheck(std::string url, std::filesystem::path localList, FetchLimits limits = {});

    // Fetches the remote list and compares it with the local one. Every failure (no connection, a
    // damaged or missing list) means no update: the check never bothers the organiser with it.
    bool Found(std::stop_token stop = {}) const;
    // The comparison alone, for a remote list already fetched.
    bool FoundIn(std::string_view remoteBytes) const;

private:
    std::string url_;
    std::filesystem::path localList_;
    FetchLimits limits_;
};

} // namespace mw
