#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Security;
struct ChangeNotice;

// What an editing command needs around it: the rights check of the tournament's security, Yes/No
// questions, messages, the undo point taken before the tournament changes, and the notice of what it
// changed. The session implements it over its prompts, undo stack and listeners; tests answer from a
// script.
class EditPrompts {
public:
    virtual ~EditPrompts() = default;
    // The tournament's check of one right (asking for the password when the right needs it).
    virtual bool CheckRight(int32_t Security::*right) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // What a command did that the organiser should see without being stopped (the window's status line).
    virtual void ShowOutcome(const std::string& /*text*/) {}
    // Records an undo level with the given label before the change.
    virtual void PushUndo(const std::string& label) = 0;
    // Tells the session what the command changed, once the change is made.
    virtual void Notify(const ChangeNotice& notice) = 0;
};

} // namespace mw
