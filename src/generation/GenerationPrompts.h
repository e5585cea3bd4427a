#pragma once

#include <string>

namespace mw {

class Event;

// What draw generation asks of a person: confirmations, the questions and warnings that carry a
// "Dont show me this again" box, the seeding dialog, undo points and the status line. The window
// implements it with its dialogs; tests and the command-line tool answer from a script.
class GenerationPrompts {
public:
    virtual ~GenerationPrompts() = default;
    // A Yes/No question; true only for Yes.
    virtual bool Confirm(const std::string& question) = 0;
    // A Yes/No question with the "Dont show me this again" box; dontShowAgain reports the box.
    virtual bool AskWithCheck(const std::string& question, bool& dontShowAgain) = 0;
    // A message with an OK button and the "Dont show me this again" box.
    virtual void WarnWithCheck(const std::string& text, bool& dontShowAgain) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The seeding dialog of a knock-out event; true when it was closed with OK (ranks written back).
    virtual bool RankTeams(Event& event) = 0;
    // Records an undo point with the given caption before the tournament changes.
    virtual void PushUndo(const std::string& /*caption*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    // Puts the status line back to its normal text.
    virtual void ResetStatusText() {}
};

// The remembered answer of the missing-partner question: it starts as No with asking on, and lasts as
// long as the program runs.
struct MissingPartnerMemory {
    bool Ask = true;
    bool Answer = false;
};

} // namespace mw
