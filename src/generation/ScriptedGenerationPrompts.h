#pragma once

#include "generation/GenerationPrompts.h"

#include <functional>
#include <string>
#include <vector>

namespace mw {

// Answers generation's questions from settings made in advance and records everything it was told;
// used by the tests and by the command-line tool.
class ScriptedGenerationPrompts : public GenerationPrompts {
public:
    bool ConfirmAnswer = true;
    bool PartnerAnswer = false;
    bool PartnerDontShowAgain = false;
    bool WarningDontShowAgain = false;
    // The seeding dialog; by default it is closed with OK leaving the seeds as they are.
    std::function<bool(Event&)> Rank;

    std::vector<std::string> Questions;
    std::vector<std::string> Warnings;
    std::vector<std::string> Messages;
    std::vector<std::string> UndoCaptions;
    std::vector<std::string> Statuses;

    bool Confirm(const std::string& question) override;
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override;
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override;
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    bool RankTeams(Event& event) override { return Rank ? Rank(event) : true; }
    void PushUndo(const std::string& caption) override { UndoCaptions.push_back(caption); }
    void SetStatusText(const std::string& text) override { Statuses.push_back(text); }
};

} // namespace mw
