/*
 * Records each right and question it gets; rights all get RightGranted, and questions take queued
 * answers in order.
 */
#include "model/ScriptedEditPrompts.h"

namespace mw {

bool ScriptedEditPrompts::CheckRight(int32_t Security::*right) {
    RightsChecked.push_back(right);
    return RightGranted;
}

bool ScriptedEditPrompts::AskYesNo(const std::string& question) {
    Questions.push_back(question);
    // An empty queue falls back to DefaultAnswer.
    if (Answers.empty())
        return DefaultAnswer;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

} // namespace mw
