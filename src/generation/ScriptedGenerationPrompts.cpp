/*
 * Answers generation's prompts from the preset fields and records each question in Questions and
 * each warning in Warnings; the dontShowAgain out-parameter is also set from the preset fields.
 */
#include "generation/ScriptedGenerationPrompts.h"

namespace mw {

bool ScriptedGenerationPrompts::Confirm(const std::string& question) {
    Questions.push_back(question);
    return ConfirmAnswer;
}

bool ScriptedGenerationPrompts::AskWithCheck(const std::string& question, bool& dontShowAgain) {
    Questions.push_back(question);
    dontShowAgain = PartnerDontShowAgain;
    return PartnerAnswer;
}

void ScriptedGenerationPrompts::WarnWithCheck(const std::string& text, bool& dontShowAgain) {
    Warnings.push_back(text);
    dontShowAgain = WarningDontShowAgain;
}

} // namespace mw
