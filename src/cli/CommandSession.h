#pragma once

#include "cli/CommandLinePrompts.h"
#include "session/TournamentSession.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace mw {

class EditPrompts;
class Security;
class Tournament;

// The answers of the editing commands: a question is answered Yes only with yes (--yes).
inline CommandLineAnswers EditingAnswers(bool yes) {
    return {yes, std::nullopt, true};
}

// The session one command runs on, with the prompts that answer for the script.
class CommandSession {
public:
    CommandSession(std::ostream& out, std::ostream& err, CommandLineAnswers answers = {});

    TournamentSession& Session() { return session_; }
    Tournament& Current() { return session_.Current(); }
    EditPrompts& Edits() { return session_.Edits(); }

    // Opens the file for the command; false when the command cannot go on: a missing file (with the
    // reason), a damaged one (with its load errors) or a refused password.
    bool Open(const std::string& fileName);
    // Saves the open tournament over its file; a failure has been shown with its reason.
    bool Save();

    // Opens the file, checks the right of the page the change is made on (the window asks it before the
    // page opens) and makes the change. The file is saved only when the change was made without a
    // question answered No or a refusal shown, so that a refused command leaves it as it was. The exit
    // status.
    int Change(const std::string& fileName, int32_t Security::*pageRight,
               const std::function<bool()>& change);
    // Opens the file and prints what the list makes of it; the exit status.
    int Show(const std::string& fileName, const std::function<std::string(const Tournament&)>& list);

private:
    CommandLinePrompts prompts_;
    TournamentSession session_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace mw
