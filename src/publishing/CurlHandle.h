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

} // namespace mw
