#pragma once

#include <curl/curl.h>

#include <memory>

namespace mw {

// libcurl's global set-up, once for the whole process, before the first transfer.
void EnsureCurlInitialised();

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// An easy handle that cleans itself up.
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// What a session of transfers keeps an eye on: curl's words for a failure (in errorBuffer, of
// CURL_ERROR_SIZE), the server's replies (debug gets them; curl's verbose trace, never printed), the
// user's Cancel and the window's events (progress), and a transfer that stalls for stalledSeconds.
struct CurlWatch {
    char* ErrorBuffer = nullptr;
    curl_xferinfo_callback Progress = nullptr;
    curl_debug_callback Debug = nullptr;
    void* Owner = nullptr;
    long StalledSeconds = 60;
};
void WatchTransfers(CURL* curl, const CurlWatch& watch);

} // namespace mw
