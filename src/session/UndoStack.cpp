/*
 * Snapshots and labels are two parallel vectors, pushed, trimmed, popped and cleared together, so
 * each label names the snapshot at its index and the newest of both sits at the back.
 */
#include "session/UndoStack.h"

#include "model/Tournament.h"

#include <cstdint>

namespace mw {

void UndoStack::PushUndo(const std::string& label, const Tournament& current) {
    snapshots_.push_back(std::make_unique<Tournament>(current));
    labels_.push_back(label);
    // With UndoLevels 3, a fourth push leaves size 4, so the oldest pair is erased and three
    // remain.
    if (static_cast<int64_t>(snapshots_.size()) <= static_cast<int64_t>(current.UndoLevels))
        return;
    snapshots_.erase(snapshots_.begin());
    labels_.erase(labels_.begin());
}

std::unique_ptr<Tournament> UndoStack::UndoLastAction() {
    if (snapshots_.empty())
        return nullptr;
    std::unique_ptr<Tournament> newest = std::move(snapshots_.back());
    snapshots_.pop_back();
    labels_.pop_back();
    return newest;
}

void UndoStack::Clear() {
    snapshots_.clear();
    labels_.clear();
}

UndoStack::ActionState UndoStack::UndoActionState(bool peerConnected) const {
    if (snapshots_.empty() || peerConnected)
        return {RestingCaption, false};
    return {"Undo (" + labels_.back() + ")", true};
}

} // namespace mw
