#pragma once

#include <QLockFile>

#include <memory>

namespace mw {

// Marks the running instance with a lock file named after the program in the user's runtime folder.
// Only the first instance holds it; the marker is released when the object goes.
class InstanceMarker {
public:
    InstanceMarker();
    // True when another running instance holds the marker.
    bool IsAnotherInstanceRunning() const { return anotherRunning_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool anotherRunning_ = false;
};

} // namespace mw
