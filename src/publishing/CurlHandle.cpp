/*
 * Sets up libcurl once per process and attaches a CurlWatch's error buffer, stall limit and
 * callbacks to an easy handle.
 */
#include "publishing/CurlHandle.h"

namespace mw {

void EnsureCurlInitialised() {
    struct Global {
        Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Global() { curl_global_cleanup(); }
    };
    // A function-local static is built on the first call only, and is cleaned up at program exit.
    static const Global global;
}

void WatchTransfers(CURL* curl, const CurlWatch& watch) {
    // Below 1 byte per second for StalledSeconds, the transfer is aborted.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, watch.StalledSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, watch.ErrorBuffer);
    // Zero turns the progress callback on.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watch.Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, watch.Owner);
    // The debug callback receives data only in verbose mode.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watch.Debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, watch.Owner);
}

} // namespace mw
