#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace mw {

// The thread that owns a session without a window: work posted from other threads (the network's)
// waits here and runs, in order, when the owner comes round to it.
class WorkQueue {
public:
    void Post(std::function<void()> work);
    // Runs the work posted until the time is up or Stop is called.
    void RunFor(std::chrono::milliseconds time);
    // Runs the work already posted, without waiting for more.
    void RunPending();
    // Runs posted work until done() holds; false when it did not within the limit.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10));
    // May be called from any thread, a signal's watcher included.
    void Stop();
    bool Stopped() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> work_;
    bool stopped_ = false;
};

} // namespace mw
