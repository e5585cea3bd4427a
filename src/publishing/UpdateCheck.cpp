/*
 * Fetches an address over HTTP or HTTPS with libcurl under size, time and stop limits, and decides
 * from the fetched update list whether an update is offered. FetchUrl checks the address, sets the
 * transfer's options, collects the answer in a Transfer and turns any failure into mw::Error with
 * a readable reason. UpdateCheck builds its list address from what the user typed, and Found and
 * FoundIn turn every error, in the fetch or in reading either list, into false.
 */
#include "publishing/UpdateCheck.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "persistence/WholeFile.h"
#include "publishing/CurlHandle.h"
#include "publishing/UpdateList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

namespace mw {

namespace {

// Used for the first request and for redirects alike, so a redirect cannot lead to another
// protocol.
constexpr const char* Schemes = "http,https";
constexpr long MaxRedirects = 5;

// Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative values.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// When every character is blank first is not before last, and the result is empty.
std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The length of the scheme's "http://" or "https://", 0 for any other.
size_t HttpSchemeLength(const std::string& url) {
    const std::string start = Lowered(std::string_view(url).substr(0, 8));
    if (start.rfind("http://", 0) == 0)
        return 7;
    if (start.rfind("https://", 0) == 0)
        return 8;
    return 0;
}

// Bytes at or below space, and DEL, count; bytes from 0x80 up pass.
bool HasBlankOrControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// What a transfer collects, and why it stopped when the callbacks stopped it.
struct Transfer {
    std::string body;
    // The body's cap, from limits.MaxBytes.
    size_t maxBytes = 0;
    // Set by OnWrite so that a refused chunk is reported as too large rather than as a write
    // error.
    bool tooLarge = false;
    std::stop_token stop;
};

// Returning fewer bytes than offered makes libcurl end the transfer. Example: cap 100, 90 held, a
// chunk of 20 is refused whole.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A nonzero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK, which FailureReason reports
// as "stopped".
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

void SetOptions(CURL* curl, const std::string& url, const FetchLimits& limits, Transfer& transfer,
                char* errorBuffer) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, Schemes);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, Schemes);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    // The peer's certificate and its host name are both checked.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A 404 page is no update list.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.Connect.count()));
    // Below 1 byte a second for the Stalled seconds ends the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.Stalled.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(limits.Whole.count()));
    // Lets libcurl refuse an answer whose announced size is too large; OnWrite's cap covers an
    // answer whose size is not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
    // Timeouts then use no signals, which matters when the transfer runs on its own thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Matchwright");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls this about once a second even while it waits, so a stop is noticed soon.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

std::string FailureReason(CURLcode code, const Transfer& transfer, const char* errorBuffer) {
    // Checked first because a chunk refused by OnWrite surfaces as a write error, not as a size
    // error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "the answer is larger than an update list can be";
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return "stopped";
    // libcurl's own buffer is preferred for its detail, and trailing line breaks are cut.
    std::string reason = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

} // namespace

std::string FetchUrl(const std::string& url, const FetchLimits& limits, std::stop_token stop) {
    // The address is checked before libcurl is started.
    if (!UpdateCheck::IsAcceptedAddress(url))
        throw Error("Only http:// and https:// addresses can be fetched");
    EnsureCurlInitialised();
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw Error("Could not start the transfer");
    Transfer transfer{{}, limits.MaxBytes, false, std::move(stop)};
    // Zeroed, so an empty buffer means libcurl left no message.
    std::array<char, CURL_ERROR_SIZE> error{};
    SetOptions(curl.get(), url, limits, transfer, error.data());
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        throw Error("Could not fetch " + url + ": " + FailureReason(code, transfer, error.data()));
    return std::move(transfer.body);
}

std::string UpdateCheck::ListUrl(const std::string& address) {
    std::string url = Trimmed(address);
    if (!url.empty() && url.back() == '/')
        url += ListPathOnServer;
    return url;
}

bool UpdateCheck::IsAcceptedAddress(const std::string& address) {
    const size_t scheme = HttpSchemeLength(address);
    return scheme > 0 && address.size() > scheme && address[scheme] != '/' && !HasBlankOrControl(address);
}

std::filesystem::path UpdateCheck::ProgramFolder() {
    return ApplicationDirectories().front();
}

std::filesystem::path UpdateCheck::ToolFile() {
#ifdef _WIN32
    return ProgramFolder() / "matchwright-update.exe";
#else
    return ProgramFolder() / "matchwright-update";
#endif
}

UpdateCheck::UpdateCheck(std::string url, std::filesystem::path localList, FetchLimits limits)
    : url_(std::move(url)), localList_(std::move(localList)), limits_(limits) {}

// Any fetch or list error gives false, the same answer as no update.
bool UpdateCheck::Found(std::stop_token stop) const {
    try {
        return FoundIn(FetchUrl(url_, limits_, std::move(stop)));
    } catch (const Error&) {
        return false;
    }
}

bool UpdateCheck::FoundIn(std::string_view remoteBytes) const {
    try {
        const UpdateList remote = UpdateList::Read(remoteBytes);
        // An unreadable local list also gives false.
        const UpdateList local = UpdateList::Read(ReadWholeFile(localList_.string()));
        return UpdateFound(remote, local);
    } catch (const Error&) {
        return false;
    }
}

} // namespace mw
