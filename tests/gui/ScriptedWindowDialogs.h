#pragma once

#include "ui/WindowDialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mw::test {

// Answers the window's dialogs from queues filled by the test and records what was shown. A question
// with no answer left counts as unexpected (and is answered No / Cancel / nothing).
class ScriptedWindowDialogs : public WindowDialogs {
public:
    std::deque<bool> YesNo;
    std::deque<Answer> YesNoCancel;
    // Buttons chosen in the questions with named buttons, by caption.
    std::deque<std::string> Choices;
    std::deque<std::optional<std::string>> Passwords;
    std::deque<std::optional<std::string>> FilesToOpen;
    std::deque<std::optional<std::string>> FilesToSave;
    std::deque<std::optional<std::string>> Directories;
    // The seeding dialog: by default it accepts the seeding it opens with.
    std::function<bool(Event&)> OnRankTeams;
    std::function<bool(Security&)> OnEditSecurity;
    // Answers to the number questions; nothing is Cancel.
    std::deque<std::optional<int32_t>> Numbers;
    // Fills in the cost wizard; true is Finish.
    std::function<bool(CostEditing::CostWizard&)> OnCostWizard;
    // Answers to the text questions; nothing is Cancel.
    std::deque<std::optional<std::string>> Texts;
    // The template selection; true is OK.
    std::function<bool(Tournament&)> OnSelectGenerateTemplate;
    // The event chosen to copy the draws from; nothing is Cancel.
    std::deque<std::optional<int32_t>> EventsToCopy;
    // The other open and save dialogs answer from FilesToOpen and FilesToSave; where each one started
    // (open: its first folder).
    std::vector<std::string> FileDialogStarts;
    // The placement layout editor; the tournaments it was opened for.
    std::function<void(Tournament&)> OnEditDrawPlacementTemplate;
    std::vector<const Tournament*> EditedPlacementTemplates;
    // The results entered in the result window; nothing is Cancel. The matches it was opened for.
    std::deque<std::optional<MatchResult>> MatchResults;
    std::vector<int32_t> ResultMatches;
    // Answers to the date and time questions; nothing is Cancel.
    std::deque<std::optional<DateTime>> DateTimes;

    // The CSV import's preview: the date order chosen, or nothing for Cancel; the records it was shown.
    std::deque<std::optional<DateOrder>> CsvImportOrders;
    std::vector<std::vector<PlayerCsvFile::Record>> CsvPreviews;
    // The registration wizard: given the tournament, the registration it ends with (null is Cancel).
    std::function<std::unique_ptr<PlayerRegistration>(Tournament&)> OnTakePlayerRegistration;
    // The servers to connect to; nothing is Cancel.
    std::deque<std::optional<ConnectTarget>> ConnectTargets;
    // The players the e-mail window was opened for (0: all).
    std::vector<int32_t> EmailedPlayers;

    std::vector<std::string> Questions;
    std::vector<std::string> PasswordCaptions;
    std::vector<std::string> Messages;
    std::vector<std::vector<std::string>> LoadErrors;
    std::vector<std::string> LoadErrorNotes;
    std::vector<std::string> Unexpected;
    int RankedEvents = 0;

    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    Answer AskYesNoCancel(const std::string& question) override;
    size_t AskChoice(const std::string& question, const std::vector<std::string>& buttons) override;
    std::optional<std::string> ChooseFileToOpen(const std::string& current) override;
    std::optional<std::string> ChooseFileToSave(const std::string& current) override;
    std::optional<std::string> ChooseDirectory(const std::string& current) override;
    std::optional<std::string> ChooseFileOfTypeToOpen(const std::string& caption, const std::string& filter,
                                                      const std::vector<std::string>& folders) override;
    std::optional<std::string> ChooseFileOfTypeToSave(const std::string& caption, const std::string& filter,
                                                      const std::string& current) override;
    void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) override;
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override;
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override;
    bool RankTeams(Event& event) override;
    std::optional<int32_t> AskNumber(const std::string& caption, const std::string& question,
                                     int32_t initial) override;
    std::optional<int32_t>
    ChooseEventToCopy(const std::vector<std::pair<int32_t, std::string>>& events) override;
    std::optional<MatchResult> EnterMatchResult(const Event& event, const Match& match) override;
    std::optional<DateTime> AskDateTime(const std::string& caption, const std::string& question,
                                        DateTime initial) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& question,
                                       const std::string& initial) override;
    std::optional<std::string> AskLongText(const std::string& caption, const std::string& question,
                                           const std::string& initial) override;
    bool SelectGenerateTemplate(Tournament& tournament) override;
    void EditDrawPlacementTemplate(Tournament& tournament) override;
    bool RunCostWizard(CostEditing::CostWizard& wizard) override;
    bool ConfirmPlayerCsvImport(const PlayerCsvFile::Contents& contents, DateOrder& order) override;
    std::unique_ptr<PlayerRegistration> TakePlayerRegistration(Tournament& tournament) override;
    void EmailPlayers(const Tournament&, int32_t playerID) override { EmailedPlayers.push_back(playerID); }
    std::optional<ConnectTarget> AskConnectTarget() override;
    bool EditSecurity(Security& security) override;
    void ShowAbout(const std::string&) override {}
    void OpenHelp(const std::string&) override {}
    std::unique_ptr<Progress> ShowProgress(const std::string&, int, bool) override;
};

} // namespace mw::test
