#pragma once

// moc cannot read the standard headers DateTime includes, and needs none of them.
#ifndef Q_MOC_RUN
#include "model/DateTime.h"
#include "persistence/PlayerCsvFile.h"
#endif
#include "model/Progress.h"
#include "model/Prompts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {

class Event;
class Match;
class PlayerRegistration;
class Security;
class Tournament;
namespace CostEditing {
class CostWizard;
}

// A result entered for a match: the winner and the score text as it is stored.
struct MatchResult {
    int32_t WinnerTeamID = 0;
    std::string Score;
};

// Where to connect to as a client, and the other server's sharing passphrase.
struct ConnectTarget {
    std::string Address;
    int Port = 4001;
    // Empty: the server shares with its own machine only.
    std::string Passphrase;
};

// Every question, message and dialog the main window needs a person for. The application shows
// modal dialogs (ModalDialogs); the window tests answer from a script.
class WindowDialogs : public Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    // A Yes/No/Cancel question (quitting).
    virtual Answer AskYesNoCancel(const std::string& question) = 0;
    // A question answered by one of the buttons, named in order; the last is the one Escape gives.
    // The index of the button chosen.
    virtual size_t AskChoice(const std::string& question, const std::vector<std::string>& buttons) = 0;
    // The open and save dialogs ("Matchwright|*.kvt"); nothing when cancelled. The save dialog asks
    // before overwriting.
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& current) = 0;
    virtual std::optional<std::string> ChooseFileToSave(const std::string& current) = 0;
    // A folder to write into (the web site); nothing when cancelled.
    virtual std::optional<std::string> ChooseDirectory(const std::string& current) = 0;
    // Open and save dialogs for other kinds of file, with the filter as Qt writes it ("Images (*.png)");
    // nothing when cancelled. Open starts in the first folder and offers the others beside it; save
    // starts at `current` (a file, or a folder ending in "/") and asks before overwriting.
    virtual std::optional<std::string> ChooseFileOfTypeToOpen(const std::string& caption,
                                                              const std::string& filter,
                                                              const std::vector<std::string>& folders) = 0;
    virtual std::optional<std::string> ChooseFileOfTypeToSave(const std::string& caption,
                                                              const std::string& filter,
                                                              const std::string& current) = 0;
    // "Load Errors" with the collected messages and a note on the kept original (may be empty).
    virtual void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) = 0;
    // The "Dont show me this again" dialogs.
    virtual bool AskWithCheck(const std::string& question, bool& dontShowAgain) = 0;
    virtual void WarnWithCheck(const std::string& text, bool& dontShowAgain) = 0;
    // The seeding dialog; true when closed with OK (the ranks are then on the event's teams).
    virtual bool RankTeams(Event& event) = 0;
    // A whole number from 0 up (how many of a fee charged per unit); nothing when cancelled.
    virtual std::optional<int32_t> AskNumber(const std::string& caption, const std::string& question,
                                             int32_t initial) = 0;
    // A line of text (a name); nothing when cancelled.
    virtual std::optional<std::string> AskText(const std::string& caption, const std::string& question,
                                               const std::string& initial) = 0;
    // A text of several lines, kept as typed; nothing when cancelled.
    virtual std::optional<std::string> AskLongText(const std::string& caption, const std::string& question,
                                                   const std::string& initial) = 0;
    // "Template Selection": true when closed with OK, the chosen template then the tournament's, loaded.
    virtual bool SelectGenerateTemplate(Tournament& tournament) = 0;
    // "Draw Placement Template Creator", starting on the tournament's layout file. It edits files only:
    // the tournament's loaded layout is the caller's to reload.
    virtual void EditDrawPlacementTemplate(Tournament& tournament) = 0;
    // "Copy Draw From Event": one of the events (identifier and name, in the order given, the first
    // preselected); nothing when cancelled.
    virtual std::optional<int32_t>
    ChooseEventToCopy(const std::vector<std::pair<int32_t, std::string>>& events) = 0;
    // A date and time (a moment of the day's play); nothing when cancelled.
    virtual std::optional<DateTime> AskDateTime(const std::string& caption, const std::string& question,
                                                DateTime initial) = 0;
    // The result of the match: its winner, the sets and how it ended; nothing when cancelled.
    virtual std::optional<MatchResult> EnterMatchResult(const Event& event, const Match& match) = 0;
    // The "Cost Wizard": the answers go into the wizard; true when closed with Finish.
    virtual bool RunCostWizard(CostEditing::CostWizard& wizard) = 0;
    // "Import Players": the records of a CSV file as they will be read, under the date order given, which
    // the organiser may change; true to import, with the order chosen.
    virtual bool ConfirmPlayerCsvImport(const PlayerCsvFile::Contents& contents, DateOrder& order) = 0;
    // The "Player Import Wizard": a registration read, checked and given its partners, ready to finish;
    // nothing when cancelled.
    virtual std::unique_ptr<PlayerRegistration> TakePlayerRegistration(Tournament& tournament) = 0;
    // "Email Player(s)" with every player ticked (0) or only the one.
    virtual void EmailPlayers(const Tournament& tournament, int32_t playerID) = 0;
    // "Connect To Machine": the server to connect to, stored for next time; nothing when cancelled.
    virtual std::optional<ConnectTarget> AskConnectTarget() = 0;
    // The "Security" options dialog; true when closed with OK and written into the record.
    virtual bool EditSecurity(Security& security) = 0;
    virtual void ShowAbout(const std::string& versionText) = 0;
    // Opens the bundled user guide at the topic.
    virtual void OpenHelp(const std::string& topic) = 0;
    // A progress window shown until the returned object is destroyed.
    virtual std::unique_ptr<Progress> ShowProgress(const std::string& caption, int steps,
                                                   bool showCancel) = 0;
};

} // namespace mw
