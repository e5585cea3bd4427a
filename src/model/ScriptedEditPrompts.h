#pragma once

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"

#include <deque>
#include <string>
#include <vector>

namespace mw {

// Answers an editing command's questions from settings made in advance and records everything it was
// asked and told; used by the tests and by the command-line tool.
class ScriptedEditPrompts : public EditPrompts {
public:
    bool RightGranted = true;
    // Answers to the Yes/No questions in the order they are asked; once used up, DefaultAnswer.
    std::deque<bool> Answers;
    bool DefaultAnswer = true;

    std::vector<std::string> Questions;
    std::vector<std::string> Messages;
    std::vector<std::string> Outcomes;
    std::vector<std::string> UndoLabels;
    std::vector<int32_t Security::*> RightsChecked;
    std::vector<ChangeNotice> Notices;

    bool CheckRight(int32_t Security::*right) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void ShowOutcome(const std::string& text) override { Outcomes.push_back(text); }
    void PushUndo(const std::string& label) override { UndoLabels.push_back(label); }
    void Notify(const ChangeNotice& notice) override { Notices.push_back(notice); }
};

} // namespace mw
