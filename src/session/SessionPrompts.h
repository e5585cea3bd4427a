#pragma once

#include "model/Progress.h"
#include "model/Prompts.h"

#include <memory>
#include <string>
#include <vector>

namespace mw {

class Event;

// Everything the session's flows need a person or a screen for: the questions of opening, saving and
// generating, the load errors, progress windows, the seeding dialog and the status line. The window
// shows dialogs and its status bar; the command-line tool answers from its options and prints.
class SessionPrompts : public Prompts {
public:
    // "Load Errors" with the collected messages and a note on the kept original (may be empty).
    virtual void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) = 0;
    // A progress window shown until the returned object is destroyed.
    virtual std::unique_ptr<Progress> ShowProgress(const std::string& caption, int steps,
                                                   bool showCancel) = 0;
    // The "Dont show me this again" dialogs of generation.
    virtual bool AskWithCheck(const std::string& question, bool& dontShowAgain) = 0;
    virtual void WarnWithCheck(const std::string& text, bool& dontShowAgain) = 0;
    // The seeding dialog of a knock-out event; true when closed with OK (the ranks are then written).
    virtual bool RankTeams(Event& event) = 0;
    // The status line (the window's panel 0) and its normal text.
    virtual void SetStatusText(const std::string& /*text*/) {}
    virtual void ResetStatusText() {}
    // The window's panel 1: progress and the outcome of long work.
    virtual void SetProgressText(const std::string& /*text*/) {}
    // One line of a long operation's log (each file the web site writes or sends).
    virtual void Log(const std::string& /*line*/) {}
};

} // namespace mw
