#pragma once

#include <string>

namespace mw {

class PageBase;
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
    // The port this workstation's sharing server listens on: a setting of the program, not of the
    // tournament.
    virtual int ServerPort() const = 0;
    // Shows another page (the current one closes first and is destroyed): the page shown, or null when
    // it could not be shown. A page calls this last, after the event it handles has returned.
    virtual PageBase* OpenPage(const std::string& name) = 0;
    virtual void SetServerPort(int port) = 0;
};

} // namespace mw
