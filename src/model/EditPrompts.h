#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Security;

// What an editing command asks of a person: the rights check of the tournament's security, Yes/No
// questions, messages, and the undo point taken before the tournament changes. The window implements
// it with its dialogs and undo stack; tests and the command-line tool answer from a script.
class EditPrompts {
public:
    virtual ~EditPrompts() = default;
    // The tournament's check of one right (asking for the password when the right needs it).
    virtual bool CheckRight(int32_t Security::*right) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Records an undo level with the given label before the change.
    virtual void PushUndo(const std::string& label) = 0;
};

} // namespace mw
