#pragma once

namespace mw {

struct ChangeNotice;

// Why the session's tournament object was replaced by another one.
enum class ReplaceReason { New, Opened, Undone, Scheduled, Received };

// Told of every change made through the session: the window refreshes its page, sharing sends the
// changed object to its peers, tests record what happened.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // A flow of the session is about to change or replace the tournament: views keep their state.
    virtual void TournamentChanging() {}
    // A change was made; the tournament object is the same.
    virtual void TournamentChanged(const ChangeNotice& /*notice*/) {}
    // The session now holds another tournament object; every pointer into the old one is gone.
    virtual void TournamentReplaced(ReplaceReason /*reason*/) {}
    // The tournament now differs from its file (or no longer does, once saved or opened).
    virtual void ModifiedChanged(bool /*modified*/) {}
};

} // namespace mw
