/*
 * Stands in for the session's user dialogs in tests. Questions take their answers from queues the
 * test fills, and every message, load error and status text shown is appended to a vector the test
 * reads back. Seeding runs without a dialog unless the test sets OnRankTeams.
 */
#include "unit/session/ScriptedSessionPrompts.h"

#include "generation/AutoRankList.h"
#include "support/ScriptQueue.h"

namespace mw::test {

std::optional<std::string> ScriptedSessionPrompts::AskPassword(const std::string& caption,
                                                               const std::string&) {
    PasswordsAsked.push_back(caption);
    const auto answer = TakeNext(Passwords);
    // A queued nullopt and an exhausted queue both come back as nullopt, a cancelled password.
    return answer ? *answer : std::nullopt;
}

bool ScriptedSessionPrompts::AskYesNo(const std::string& question) {
    Questions.push_back(question);
    return TakeNext(Answers).value_or(false);
}

void ScriptedSessionPrompts::ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) {
    LoadErrors.push_back(errors);
    LoadErrorNotes.push_back(note);
}

std::unique_ptr<Progress> ScriptedSessionPrompts::ShowProgress(const std::string&, int, bool) {
    return std::make_unique<Progress>();
}

bool ScriptedSessionPrompts::AskWithCheck(const std::string& question, bool&) {
    return AskYesNo(question);
}

void ScriptedSessionPrompts::WarnWithCheck(const std::string& text, bool&) {
    Messages.push_back(text);
}

bool ScriptedSessionPrompts::RankTeams(Event& event) {
    if (OnRankTeams)
        return OnRankTeams(event);
    uint32_t next = 7;
    // Seeding is accepted as generated. Each draw multiplies the last value and adds a constant,
    // wrapping in 32 bits from a start of 7, so every run sees the same order.
    AutoRankList list(event, [&next] { return next = next * 1103515245u + 12345u; });
    list.Open();
    list.Accept();
    return true;
}

void ScriptedSessionPrompts::SetProgressText(const std::string& text) {
    // Empty texts are dropped, so ProgressTexts holds only statuses that said something.
    if (!text.empty())
        ProgressTexts.push_back(text);
}

} // namespace mw::test
