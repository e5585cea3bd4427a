#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// Whole-tournament snapshots with their labels, taken before each undoable action, newest last.
class UndoStack {
public:
    static constexpr const char* RestingCaption = "&Undo Scheduling Action";
    static constexpr const char* Hint =
        "This allows you to undo some of the actions you will perform such as "
        "setting winner or generating the draw or auto scheduling.";

    // What the undo command shows and whether it can be chosen.
    struct ActionState {
        std::string Caption;
        bool Enabled = false;
    };

    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Keeps a deep copy of the current tournament under the label. When that takes the stack past the
    // tournament's UndoLevels the oldest snapshot goes, one per push, so levels 0 (or below) keep none.
    void PushUndo(const std::string& label, const Tournament& current);
    // Takes the newest snapshot and its label off the stack; null when there is none. The caller makes
    // it the current tournament.
    std::unique_ptr<Tournament> UndoLastAction();
    void Clear();

    bool empty() const { return snapshots_.empty(); }
    size_t size() const { return snapshots_.size(); }
    // Oldest first.
    const std::vector<std::string>& Labels() const { return labels_; }

    // Undo is offered only while nobody shares the tournament: peerConnected is true when a client is
    // connected to this workstation or this workstation is connected as a client.
    ActionState UndoActionState(bool peerConnected) const;

private:
    std::vector<std::unique_ptr<Tournament>> snapshots_;
    std::vector<std::string> labels_;
};

} // namespace mw
