#pragma once

#include <cstdint>
#include <string>

namespace mw {

class TournamentSession;
class WindowDialogs;

// What a page needs from the window it is docked in: the session it edits (with its rights, undo and
// edit commands), the dialogs, the status line and the program's sharing port. Pages see no more of
// the window than this.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual TournamentSession& Session() = 0;
    virtual WindowDialogs& Dialogs() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // Puts the status line back to its normal text.
    virtual void ResetStatusText() = 0;
    // The status bar's wide panel: progress and what came of sharing.
    virtual void SetProgressText(const std::string& text) = 0;
    // The port this workstation's sharing server listens on: a setting of the program, not of the
    // tournament.
    virtual int ServerPort() const = 0;
    // Show a record on its own page. The page asking is replaced, so the window does it once the
    // event being handled has returned.
    virtual void ViewPlayer(int32_t playerID) = 0;
    virtual void ViewEvent(int32_t eventID) = 0;
    virtual void ViewMatch(int32_t eventID, int32_t drawID, int32_t matchID) = 0;
    virtual void SetServerPort(int port) = 0;
    // The organiser finished typing in a field: what was held back for it goes to the other desks.
    virtual void TypingFinished() = 0;
};

} // namespace mw
