#include "publishing/CurlHandle.h"

namespace mw {

void EnsureCurlInitialised() {
    struct Global {
        Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Global() { curl_global_cleanup(); }
    };
    static const Global global;
}

} // namespace mw
