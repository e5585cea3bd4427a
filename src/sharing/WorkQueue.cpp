/*
 * Lets other threads hand work to one owning thread through a mutex-guarded deque and a condition
 * variable. Post appends and wakes the owner; RunUntil and RunFor take one item at a time under
 * the lock and run it outside the lock, while RunPending runs everything queued at that moment.
 * Stop sets a flag that ends the waits.
 */
#include "sharing/WorkQueue.h"

namespace mw {

void WorkQueue::Post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
    ready_.notify_all();
}

void WorkQueue::RunPending() {
    std::deque<std::function<void()>> pending;
    {
        const std::lock_guard lock(mutex_);
        // Swapping takes the queued batch and releases the lock before any of it runs, so work
        // that posts more is not blocked and what it posts waits for a later call.
        pending.swap(work_);
    }
    for (auto& work : pending)
        work();
}

void WorkQueue::RunFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    RunUntil([this, end] { return Stopped() || std::chrono::steady_clock::now() >= end; }, time);
}

bool WorkQueue::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            // Wakes for new work, for Stop, or at the deadline; when nothing came in time the work
            // stays empty.
            ready_.wait_until(lock, end, [this] { return !work_.empty() || stopped_; });
            if (!work_.empty()) {
                work = std::move(work_.front());
                work_.pop_front();
            }
        }
        // done() may ask Stopped(), so it is never called with the lock held.
        if (!work)
            return done();
        work();
    }
    return true;
}

void WorkQueue::Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    ready_.notify_all();
}

bool WorkQueue::Stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

} // namespace mw
