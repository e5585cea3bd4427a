#pragma once

#include <string>

namespace mw {

// The bundled user guide (help/index.html in the application directory), one anchor per topic.
class UserGuide {
public:
    // The guide's file, or an empty text when it is not installed.
    static std::string GuidePath();
    // Opens the guide at the topic in the desktop's browser; false when there is no guide.
    static bool Open(const std::string& topic);
};

} // namespace mw
