/*
 * Stands in for the window's dialogs in tests. Each method first records what it was shown
 * (questions, captions, start folders, match IDs, previews) in the public vectors, then answers
 * from the matching queue the test filled. When no answer is left, the method adds a short
 * description to Unexpected and gives the most negative answer: false, Cancel, the last button or
 * nothing. Dialogs that need real editing call the test's std::function hooks instead. A test
 * drives the window, then compares the recorded vectors and checks that Unexpected stayed empty.
 */
#include "ScriptedWindowDialogs.h"

#include "commands/PlayerRegistration.h"
#include "generation/AutoRankList.h"
#include "model/Match.h"
#include "support/ScriptQueue.h"

#include <algorithm>

namespace mw::test {

std::optional<std::string> ScriptedWindowDialogs::AskPassword(const std::string& caption,
                                                              const std::string&) {
    PasswordCaptions.push_back(caption);
    // TakeNext's result is empty only when no answer was scripted. A scripted answer can itself be
    // nothing, which the window reads as Cancel without it being unexpected.
    auto answer = TakeNext(Passwords);
    if (!answer)
        Unexpected.push_back("password: " + caption);
    return answer ? *answer : std::nullopt;
}

bool ScriptedWindowDialogs::AskYesNo(const std::string& question) {
    Questions.push_back(question);
    const auto answer = TakeNext(YesNo);
    if (!answer)
        Unexpected.push_back("question: " + question);
    // With no scripted answer, the question is declined.
    return answer.value_or(false);
}

WindowDialogs::Answer ScriptedWindowDialogs::AskYesNoCancel(const std::string& question) {
    Questions.push_back(question);
    const auto answer = TakeNext(YesNoCancel);
    if (!answer)
        Unexpected.push_back("question: " + question);
    // An unscripted three-way question is answered Cancel.
    return answer.value_or(Answer::Cancel);
}

size_t ScriptedWindowDialogs::AskChoice(const std::string& question,
                                        const std::vector<std::string>& buttons) {
    Questions.push_back(question);
    const auto answer = TakeNext(Choices);
    // Choices holds button captions rather than indexes, so a caption that is not among this
    // question's buttons is also unexpected.
    const auto chosen = answer ? std::find(buttons.begin(), buttons.end(), *answer) : buttons.end();
    if (chosen == buttons.end()) {
        Unexpected.push_back("question: " + question);
        // The fallback is the last button, usually the cancelling one. For buttons {"Save",
        // "Discard", "Cancel"} it returns 2. With no buttons it returns 0.
        return buttons.empty() ? 0 : buttons.size() - 1;
    }
    return static_cast<size_t>(chosen - buttons.begin());
}

std::optional<std::string> ScriptedWindowDialogs::ChooseFileToOpen(const std::string&) {
    auto answer = TakeNext(FilesToOpen);
    if (!answer)
        Unexpected.push_back("open dialog");
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> ScriptedWindowDialogs::ChooseFileToSave(const std::string&) {
    auto answer = TakeNext(FilesToSave);
    if (!answer)
        Unexpected.push_back("save dialog");
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> ScriptedWindowDialogs::ChooseDirectory(const std::string&) {
    auto answer = TakeNext(Directories);
    if (!answer)
        Unexpected.push_back("directory dialog");
    return answer ? *answer : std::nullopt;
}

std::optional<std::string>
ScriptedWindowDialogs::ChooseFileOfTypeToOpen(const std::string& caption, const std::string&,
                                              const std::vector<std::string>& folders) {
    // Only the first offered folder is recorded, or an empty string when none is given. This
    // shares the FilesToOpen queue with ChooseFileToOpen.
    FileDialogStarts.push_back(folders.empty() ? std::string() : folders.front());
    auto answer = TakeNext(FilesToOpen);
    if (!answer)
        Unexpected.push_back("open dialog: " + caption);
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> ScriptedWindowDialogs::ChooseFileOfTypeToSave(const std::string& caption,
                                                                         const std::string&,
                                                                         const std::string& current) {
    FileDialogStarts.push_back(current);
    auto answer = TakeNext(FilesToSave);
    if (!answer)
        Unexpected.push_back("save dialog: " + caption);
    return answer ? *answer : std::nullopt;
}

void ScriptedWindowDialogs::ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) {
    LoadErrors.push_back(errors);
    LoadErrorNotes.push_back(note);
}

// The "don't show again" flag is left as it is. The question is answered from YesNo and logged
// like any other.
bool ScriptedWindowDialogs::AskWithCheck(const std::string& question, bool&) {
    return AskYesNo(question);
}

void ScriptedWindowDialogs::WarnWithCheck(const std::string& text, bool&) {
    // A warning never needs an answer, so it is only logged as a message and is never unexpected.
    Messages.push_back(text);
}

bool ScriptedWindowDialogs::RankTeams(Event& event) {
    // The counter goes up before the hook runs, so it counts calls whether or not OnRankTeams is
    // set.
    ++RankedEvents;
    if (OnRankTeams)
        return OnRankTeams(event);
    // A fixed recurrence seeded with 7 gives every run the same random sequence. The first value
    // is 7 × 1103515245 + 12345 wrapped to 32 bits, which is 3429651764.
    uint32_t next = 7;
    AutoRankList list(event, [&next] { return next = next * 1103515245u + 12345u; });
    list.Open();
    list.Accept();
    return true;
}

std::optional<int32_t> ScriptedWindowDialogs::AskNumber(const std::string& caption,
                                                        const std::string& question, int32_t) {
    // Caption and question are joined, for example "Rounds: How many rounds?", so tests can tell
    // apart number questions that share a wording.
    Questions.push_back(caption + ": " + question);
    auto answer = TakeNext(Numbers);
    if (!answer)
        Unexpected.push_back("number: " + question);
    return answer ? *answer : std::nullopt;
}

std::optional<int32_t>
ScriptedWindowDialogs::ChooseEventToCopy(const std::vector<std::pair<int32_t, std::string>>&) {
    auto answer = TakeNext(EventsToCopy);
    if (!answer)
        Unexpected.push_back("copy draws dialog");
    return answer ? *answer : std::nullopt;
}

std::optional<DateTime> ScriptedWindowDialogs::AskDateTime(const std::string&, const std::string& question,
                                                           DateTime) {
    Questions.push_back(question);
    auto answer = TakeNext(DateTimes);
    if (!answer)
        Unexpected.push_back("date and time: " + question);
    return answer ? *answer : std::nullopt;
}

std::optional<MatchResult> ScriptedWindowDialogs::EnterMatchResult(const Event&, const Match& match) {
    // The match is recorded before answering, so ResultMatches also lists matches whose result
    // went unscripted.
    ResultMatches.push_back(match.MatchID);
    auto answer = TakeNext(MatchResults);
    if (!answer)
        Unexpected.push_back("result of match " + std::to_string(match.MatchID));
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> ScriptedWindowDialogs::AskText(const std::string&, const std::string& question,
                                                          const std::string&) {
    Questions.push_back(question);
    auto answer = TakeNext(Texts);
    if (!answer)
        Unexpected.push_back("text: " + question);
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> ScriptedWindowDialogs::AskLongText(const std::string& caption,
                                                              const std::string& question,
                                                              const std::string& initial) {
    // Long texts take their answers from the same Texts queue as short ones, in call order.
    return AskText(caption, question, initial);
}

bool ScriptedWindowDialogs::SelectGenerateTemplate(Tournament& tournament) {
    // A dialog driven by a hook has no sensible default, so a missing hook counts as unexpected
    // and reports Cancel.
    if (!OnSelectGenerateTemplate) {
        Unexpected.push_back("template selection");
        return false;
    }
    return OnSelectGenerateTemplate(tournament);
}

void ScriptedWindowDialogs::EditDrawPlacementTemplate(Tournament& tournament) {
    // The tournament's address is recorded even without a hook. This editor returns nothing, so it
    // is never unexpected.
    EditedPlacementTemplates.push_back(&tournament);
    if (OnEditDrawPlacementTemplate)
        OnEditDrawPlacementTemplate(tournament);
}

bool ScriptedWindowDialogs::RunCostWizard(CostEditing::CostWizard& wizard) {
    if (!OnCostWizard) {
        Unexpected.push_back("cost wizard");
        return false;
    }
    return OnCostWizard(wizard);
}

bool ScriptedWindowDialogs::ConfirmPlayerCsvImport(const PlayerCsvFile::Contents& contents,
                                                   DateOrder& order) {
    // The records are kept even when the preview is then cancelled or unscripted.
    CsvPreviews.push_back(contents.Records);
    if (CsvImportOrders.empty()) {
        Unexpected.push_back("CSV import preview");
        return false;
    }
    // Nothing in the queue means Cancel. In that case order keeps the caller's value and false is
    // returned.
    const std::optional<DateOrder> answer = CsvImportOrders.front();
    CsvImportOrders.pop_front();
    if (answer)
        order = *answer;
    return answer.has_value();
}

std::unique_ptr<PlayerRegistration> ScriptedWindowDialogs::TakePlayerRegistration(Tournament& tournament) {
    if (!OnTakePlayerRegistration) {
        Unexpected.push_back("player import wizard");
        return nullptr;
    }
    return OnTakePlayerRegistration(tournament);
}

std::optional<ConnectTarget> ScriptedWindowDialogs::AskConnectTarget() {
    // ConnectTargets is read directly. An empty queue is unexpected, while a queued nothing is a
    // plain Cancel.
    if (ConnectTargets.empty()) {
        Unexpected.push_back("connect dialog");
        return std::nullopt;
    }
    auto answer = ConnectTargets.front();
    ConnectTargets.pop_front();
    return answer;
}

bool ScriptedWindowDialogs::EditSecurity(Security& security) {
    if (!OnEditSecurity) {
        Unexpected.push_back("security dialog");
        return false;
    }
    return OnEditSecurity(security);
}

std::unique_ptr<Progress> ScriptedWindowDialogs::ShowProgress(const std::string&, int, bool) {
    // Each call gets a new Progress that nothing records.
    return std::make_unique<Progress>();
}

} // namespace mw::test
