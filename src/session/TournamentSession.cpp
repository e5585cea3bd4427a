/*
 * Holds the one tournament that the window or the command-line tool works on, and runs the flows
 * that change, replace, save, generate, schedule or publish it. A flow first tells the observers
 * changing(). It then either calls Notify for a change in place or replaceTournament when another
 * object takes over: undo, open, scheduling, a peer change. Notify and PushUndo mark the
 * tournament modified, and setModified tells observers only on a change of state. Operation marks
 * long flows as running so that an auto-save arriving meanwhile waits and runs when the outermost
 * one ends. SessionEdits and SessionGeneration adapt the edit and generation interfaces to the
 * session's prompts, rights, undo stack and notices.
 */
#include "session/TournamentSession.h"

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "model/ChangeNotice.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawTemplateFile.h"
#include "publishing/WebSite.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleLookups.h"
#include "session/SessionPrompts.h"

#include <algorithm>
#include <filesystem>

namespace mw {

namespace {

bool FileExists(const std::string& name) {
    std::error_code error;
    // The error_code overload turns an unreadable or missing path into false instead of an
    // exception; an empty name is false without asking.
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

std::string WithoutDirectory(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

// Where the increment-filename save puts its counter: before ".kvt", else before the first ".", both
// looked for in the file's own name only (a dot in a folder name is no extension); npos for neither.
size_t IncrementPosition(const std::string& fileName) {
    // Only '/' is taken as a separator here.
    const size_t slash = fileName.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "club.v2/cup.final.kvt" gives the place of ".kvt", so the counter goes after "cup.final";
    // "cup.dat" gives the place of its first dot.
    const size_t extension = fileName.find(".kvt", nameStart);
    return extension != std::string::npos ? extension : fileName.find('.', nameStart);
}

// The first free NAME.TAG.kvt, NAME.TAG2.kvt, ... beside the file: an earlier copy is never replaced.
std::string CopyName(const std::string& fileName, const std::string& tag) {
    std::string stem = fileName;
    // More than 4 characters, so a bare ".kvt" keeps its text. For "cup.kvt" and tag "damaged" the
    // names tried are cup.damaged.kvt, then cup.damaged2.kvt, cup.damaged3.kvt and so on.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".kvt") == 0)
        stem.resize(stem.size() - 4);
    std::string candidate = stem + "." + tag + ".kvt";
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = stem + "." + tag + std::to_string(n) + ".kvt";
    return candidate;
}

std::string DamagedCopyName(const std::string& fileName) {
    return CopyName(fileName, "damaged");
}

// Played matches whose start, venue and court a whole run resets.
int32_t countPlacedResults(const Tournament& tournament) {
    int32_t count = 0;
    tournament.ForEachMatch([&count](const Match& match) {
        // Only a match with both a winner and a start later than the default DateTime counts.
        count += match.WinnerTeamID != 0 && match.StartTime > DateTime() ? 1 : 0;
    });
    return count;
}

// Raised for the time an operation runs, so that timers firing inside its dialogs wait.
class Running {
public:
    // Keeps the flag's earlier value and puts it back on destruction, so a nested Running leaves
    // the flag raised while an outer one is still alive.
    explicit Running(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Running() { flag_ = was_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// Marks an operation as running for as long as it lives. The outermost one, ending, runs the auto-save
// that waited for it, so a tick during a long dialog is late by no more than the dialog.
class TournamentSession::Operation {
public:
    Operation(TournamentSession& session, std::string name)
        : session_(session), was_(session.operationRunning_), name_(std::move(session.operationName_)) {
        session_.operationRunning_ = true;
        session_.operationName_ = std::move(name);
    }
    ~Operation() {
        // The running flag is restored before AutoSave is called; otherwise AutoSave would see an
        // operation still running and only mark itself waiting again.
        session_.operationRunning_ = was_;
        std::swap(session_.operationName_, name_);
        // Only the outermost operation (was_ false) runs the waiting auto-save; nested ones leave
        // it to the outermost.
        if (was_ || !session_.autoSaveWaiting_)
            return;
        session_.autoSaveWaiting_ = false;
        try {
            if (session_.AutoSave())
                session_.prompts_.SetProgressText("Auto saved after " + name_ + ".");
        } catch (...) {
            // A save's failures are shown by the save itself; nothing may leave a destructor.
        }
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    TournamentSession& session_;
    bool was_;
    std::string name_;
};

int32_t CountMatches(const Tournament& tournament) {
    int32_t count = 0;
    tournament.ForEachMatch([&count](const Match&) { ++count; });
    return count;
}

int32_t CountScheduledMatches(const Tournament& tournament) {
    int32_t count = 0;
    // A match counts as scheduled once it has a court.
    tournament.ForEachMatch([&count](const Match& match) { count += match.CourtID != 0 ? 1 : 0; });
    return count;
}

// The edit commands' surroundings: the session's rights, prompts, undo stack and observers.
class TournamentSession::SessionEdits : public EditPrompts {
public:
    explicit SessionEdits(TournamentSession& session) : session_(session) {}
    bool CheckRight(int32_t Security::*right) override { return session_.CheckRight(right); }
    bool AskYesNo(const std::string& question) override { return session_.prompts_.AskYesNo(question); }
    void ShowMessage(const std::string& text) override { session_.prompts_.ShowMessage(text); }
    // Outcomes go to the progress panel, not to a dialog.
    void ShowOutcome(const std::string& text) override { session_.prompts_.SetProgressText(text); }
    void PushUndo(const std::string& label) override { session_.PushUndo(label); }
    void Notify(const ChangeNotice& notice) override { session_.Notify(notice); }

private:
    TournamentSession& session_;
};

// Generation's questions go to the session's prompts, its undo points to the session's stack.
class TournamentSession::SessionGeneration : public GenerationPrompts {
public:
    explicit SessionGeneration(TournamentSession& session) : session_(session) {}
    bool Confirm(const std::string& question) override { return prompts().AskYesNo(question); }
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override {
        return prompts().AskWithCheck(question, dontShowAgain);
    }
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override {
        prompts().WarnWithCheck(text, dontShowAgain);
    }
    void ShowMessage(const std::string& text) override { prompts().ShowMessage(text); }
    bool RankTeams(Event& event) override { return prompts().RankTeams(event); }
    void PushUndo(const std::string& caption) override { session_.PushUndo(caption); }
    void SetStatusText(const std::string& text) override { prompts().SetStatusText(text); }
    void ResetStatusText() override { prompts().ResetStatusText(); }

private:
    SessionPrompts& prompts() { return session_.prompts_; }
    TournamentSession& session_;
};

// The session starts with an empty Tournament, so there is a tournament object before any file is
// opened.
TournamentSession::TournamentSession(SessionPrompts& prompts)
    : prompts_(prompts), tournament_(std::make_unique<Tournament>()),
      edits_(std::make_unique<SessionEdits>(*this)), generation_(std::make_unique<SessionGeneration>(*this)) {
}

TournamentSession::~TournamentSession() = default;

EditPrompts& TournamentSession::Edits() {
    return *edits_;
}

void TournamentSession::AddObserver(SessionObserver& observer) {
    observers_.push_back(&observer);
}

void TournamentSession::RemoveObserver(SessionObserver& observer) {
    std::erase(observers_, &observer);
}

void TournamentSession::Notify(const ChangeNotice& notice) {
    // Marked modified before observers hear of the change, so they see the new state.
    setModified(true);
    // Iterates over a copy, so an observer that adds or removes observers during its callback does
    // not disturb the loop.
    for (SessionObserver* observer : std::vector(observers_))
        observer->TournamentChanged(notice);
}

void TournamentSession::setModified(bool modified) {
    // Observers hear only of transitions; repeated calls with the same value tell nobody.
    if (modified == modified_)
        return;
    modified_ = modified;
    for (SessionObserver* observer : std::vector(observers_))
        observer->ModifiedChanged(modified);
}

void TournamentSession::changing() {
    for (SessionObserver* observer : std::vector(observers_))
        observer->TournamentChanging();
}

void TournamentSession::replaceTournament(std::unique_ptr<Tournament> tournament, ReplaceReason reason) {
    // The old tournament lives until every observer has let go of it.
    std::unique_ptr<Tournament> old = std::exchange(tournament_, std::move(tournament));
    // A new or opened tournament is what its file holds; every other replacement changes it.
    setModified(reason != ReplaceReason::New && reason != ReplaceReason::Opened);
    for (SessionObserver* observer : std::vector(observers_))
        observer->TournamentReplaced(reason);
}

void TournamentSession::ApplyPeerChange(const std::function<PeerChange(Tournament&)>& apply) {
    changing();
    // The peer change may edit the tournament in place or hand back a replacement. Either way the
    // notice follows, and Notify marks the tournament modified.
    PeerChange change = apply(*tournament_);
    if (change.Replacement)
        replaceTournament(std::move(change.Replacement), ReplaceReason::Received);
    Notify(change.Notice);
}

bool TournamentSession::CheckPassword() {
    return tournament_->Security.CheckPassword(lockDown_, prompts_);
}

bool TournamentSession::CheckRight(int32_t Security::*right) {
    return tournament_->Security.CheckRight(right, lockDown_, prompts_);
}

void TournamentSession::PushUndo(const std::string& label) {
    if (keepsUndo_)
        undo_.PushUndo(label, *tournament_);
    // Every change takes its undo point first: a change that tells no notice still counts.
    setModified(true);
}

bool TournamentSession::UndoLastAction() {
    // With nothing to undo, observers are not told anything.
    if (undo_.empty())
        return false;
    changing();
    replaceTournament(undo_.UndoLastAction(), ReplaceReason::Undone);
    Notify(ChangeNotice::TournamentChanged(true));
    return true;
}

void TournamentSession::NewTournament() {
    readOnly_ = false;
    fileName_.clear();
    damagedFile_.clear();
    undo_.Clear();
    replaceTournament(std::make_unique<Tournament>(), ReplaceReason::New);
}

bool TournamentSession::passwordGiven(Tournament& loaded) {
    Security& security = loaded.Security;
    if (security.PassOnLoad == 0 || !security.PasswordNeeded(lockDown_))
        return true;
    // At least one attempt even if PasswordTries is 0 or less. An answer that is neither Given,
    // Cancelled nor Unusable leads to another try.
    for (int attempt = 0; attempt < std::max(PasswordTries, 1); ++attempt) {
        const Security::PasswordAnswer answer = security.AskForPassword(prompts_);
        if (answer == Security::PasswordAnswer::Cancelled || answer == Security::PasswordAnswer::Unusable)
            return false;
        if (answer == Security::PasswordAnswer::Given) {
            security.EnteredPassword = security.Password;
            return true;
        }
    }
    return false;
}

TournamentSession::OpenResult TournamentSession::Open(const std::string& fileName, bool readOnly) {
    // A missing file leaves the session with a fresh tournament instead of the previous one.
    if (!FileExists(fileName)) {
        NewTournament();
        return OpenResult::Missing;
    }
    auto loaded = std::make_unique<Tournament>();
    loaded->FileName = fileName;
    bool damaged = false;
    {
        // The progress window lives only in this block, so it is gone before any load error or
        // password dialog is shown.
        const auto progress = prompts_.ShowProgress("Loading", 6, false);
        try {
            LoadFromFile(*loaded, fileName, progress.get());
        } catch (const std::exception& failure) {
            // A file that could not even be read logged nothing: its reason is the one load error.
            if (loaded->LoadErrors.empty())
                loaded->LoadErrors.push_back(failure.what());
            damaged = true;
        }
        // The placement template is loaded only when the file itself loaded.
        if (!damaged) {
            try {
                progress->SetStatus("Loading draw placement template");
                LoadPlacementTemplate(*loaded);
            } catch (const std::exception&) {
                // The message is in LoadErrors; the default layout stays in use.
            }
        }
    }
    // Load errors are shown for a damaged file and also for a file that loaded with complaints.
    if (!loaded->LoadErrors.empty()) {
        const std::string note = damaged ? "The original file will be kept as " +
                                               WithoutDirectory(DamagedCopyName(fileName)) +
                                               " before it is first saved over."
                                         : std::string();
        prompts_.ShowLoadErrors(loaded->LoadErrors, note);
    }
    // The password is asked before the tournament is shown anywhere.
    if (!passwordGiven(*loaded)) {
        // The refused tournament is dropped and replaced by a new one, so nothing of it reaches
        // the observers.
        NewTournament();
        return OpenResult::Refused;
    }
    fileName_ = fileName;
    readOnly_ = readOnly;
    // The first save over this same name will keep the damaged original beside it.
    damagedFile_ = damaged ? fileName : std::string();
    undo_.Clear();
    replaceTournament(std::move(loaded), ReplaceReason::Opened);
    return damaged ? OpenResult::Damaged : OpenResult::Opened;
}

bool TournamentSession::keepDamagedOriginal(const std::string& fileName) {
    // Nothing needs keeping when the file loaded whole, is being saved under another name, or no
    // longer exists; the save goes ahead.
    if (damagedFile_.empty() || fileName != damagedFile_ || !FileExists(fileName))
        return true;
    const std::string copy = DamagedCopyName(fileName);
    std::error_code error;
    // copy_options::none refuses to overwrite, and CopyName picked a name that was free. A failed
    // copy stops the save, so the damaged original survives.
    if (!std::filesystem::copy_file(fileName, copy, std::filesystem::copy_options::none, error)) {
        prompts_.ShowMessage("Error: The damaged original could not be kept as " + copy +
                             ", so it was not saved over.");
        return false;
    }
    // Cleared so that only the first save over the damaged file makes a copy.
    damagedFile_.clear();
    return true;
}

bool TournamentSession::saveFile(const std::string& fileName, bool showProgress) {
    if (!keepDamagedOriginal(fileName))
        return false;
    // An auto-save leaves the status line alone: it holds the outcome of the organiser's last step.
    const auto progressText = [this, showProgress](const std::string& text) {
        if (showProgress)
            prompts_.SetProgressText(text);
    };
    progressText("Saving tournament files...");
    try {
        // The progress window is destroyed at the end of the try block, before any error message
        // appears.
        std::unique_ptr<Progress> progress;
        if (showProgress)
            progress = prompts_.ShowProgress("Saving", 5, false);
        SaveToFile(*tournament_, fileName, progress.get());
    } catch (const std::exception& failure) {
        progressText("");
        prompts_.ShowMessage(std::string("Error: ") + failure.what());
        return false;
    }
    progressText("");
    return true;
}

std::optional<std::string> TournamentSession::KeepCopy(const std::string& tag) {
    if (fileName_.empty())
        return std::nullopt;
    // Saved straight to the copy: the session's file name, the modified state and the damaged-file
    // handling stay as they were.
    const std::string copy = CopyName(fileName_, tag);
    try {
        SaveToFile(*tournament_, copy);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return copy;
}

bool TournamentSession::SaveTo(const std::string& fileName) {
    // Read-only refuses only saving over the opened file; saving elsewhere is allowed.
    if (readOnly_ && fileName == fileName_) {
        prompts_.ShowMessage(ReadOnlySaveText);
        return false;
    }
    if (!saveFile(fileName, !silentSave_))
        return false;
    // A copy saved elsewhere leaves the tournament's own file behind.
    if (fileName == fileName_)
        setModified(false);
    return true;
}

bool TournamentSession::SaveAs(const std::string& fileName) {
    // Unlike SaveTo, this ignores read-only and clears it, since the tournament now belongs to the
    // new file.
    if (!saveFile(fileName, true))
        return false;
    fileName_ = fileName;
    tournament_->FileName = fileName;
    readOnly_ = false;
    setModified(false);
    return true;
}

bool TournamentSession::AutoSave() {
    // The timer also fires inside the dialogs of a running operation: a half-generated tournament is not
    // saved; the operation saves the finished one as it ends.
    if (fileName_.empty())
        return false;
    if (readOnly_) {
        prompts_.SetProgressText("Auto save is off: the tournament was opened read-only.");
        return false;
    }
    if (operationRunning_) {
        autoSaveWaiting_ = true;
        prompts_.SetProgressText("Auto save waits until " + operationName_ + " is finished.");
        return false;
    }
    // SaveTo reads silentSave_ and hides its progress window during an auto-save; Running restores
    // the earlier value when this returns.
    Running silent(silentSave_);
    Tournament& t = *tournament_;
    const size_t position = IncrementPosition(fileName_);
    if (t.IncrementFilename && position != std::string::npos) {
        for (;;) {
            // With "cup.kvt" and SaveCounter 3 the candidate is "cup3.kvt". If that exists, the
            // counter moves to 4 and "cup4.kvt" is tried.
            const std::string candidate =
                fileName_.substr(0, position) + std::to_string(t.SaveCounter) + ".kvt";
            // The counter is raised before the main save below, so the main file stores the next
            // number to use.
            ++t.SaveCounter;
            if (!std::filesystem::exists(candidate)) {
                SaveTo(candidate);
                break;
            }
        }
    }
    return SaveTo(fileName_);
}

bool TournamentSession::loadGenerateTemplate() {
    // A loaded template table means the template was read before; it is read once per tournament.
    if (!tournament_->TemplateTable.empty())
        return true;
    try {
        LoadGenerateTemplate(*tournament_);
        return true;
    } catch (const std::exception& failure) {
        prompts_.ShowMessage(failure.what());
        return false;
    }
}

bool TournamentSession::GenerateAllDraws() {
    if (!CheckRight(&Security::GenerateDraws) || !loadGenerateTemplate())
        return false;
    changing();
    {
        // The operation ends with this block, so a waiting auto-save runs and writes its line
        // before the count below.
        const Operation running(*this, "generating the draws");
        // The generator records its own undo point ("Generate Tournament") once the template is valid.
        EventGenerator generator(*tournament_, *generation_, partnerMemory_);
        if (!generator.GenerateAllEvents())
            return false;
        Notify(ChangeNotice::TournamentChanged(true));
    }
    // Said after an auto-save that waited for the generation, which has its own line.
    prompts_.SetProgressText("Draws generated: " + std::to_string(CountMatches(*tournament_)) + " matches.");
    return true;
}

bool TournamentSession::GenerateEvent(Event& event) {
    if (!CheckRight(&Security::GenerateDraws) || !loadGenerateTemplate())
        return false;
    changing();
    // This operation lasts to the function's end, so a waiting auto-save runs as it returns.
    const Operation running(*this, "generating the draw");
    EventGenerator generator(*tournament_, *generation_, partnerMemory_);
    if (!generator.GenerateOneEvent(event))
        return false;
    // Generation renumbers matches across the tournament, so the whole of it is told.
    Notify(ChangeNotice::TournamentChanged(true));
    return true;
}

bool TournamentSession::GenerateSchedule() {
    if (!CheckRight(&Security::GenerateSchedule))
        return false;
    // On the day the whole run would throw away where the played matches were; Reschedule From keeps it.
    if (const int32_t played = countPlacedResults(*tournament_);
        played > 0 && !prompts_.AskYesNo(std::to_string(played) +
                                         " matches have results; their times, venues and courts will be "
                                         "cleared. Use Reschedule From to keep them."))
        return false;
    if (const std::string outside = DrawsOutsideTheTournamentQuestion(*tournament_);
        !outside.empty() && !prompts_.AskYesNo(outside))
        return false;
    // The scheduler works on a copy; the session's tournament changes only once the copy comes
    // back.
    return schedule("Auto Schedule", "Could not generate schedule:\r\n",
                    [this](Progress& progress) { return AutoScheduleCopy(*tournament_, progress); });
}

bool TournamentSession::RescheduleFrom(DateTime from) {
    if (!CheckRight(&Security::GenerateSchedule))
        return false;
    // Unlike GenerateSchedule, this asks nothing about played results or draws outside the
    // tournament's days.
    return schedule("Reschedule From", "Could not reschedule:\r\n", [this, from](Progress& progress) {
        return RescheduleCopy(*tournament_, from, progress);
    });
}

bool TournamentSession::schedule(const std::string& label, const std::string& failureText,
                                 const std::function<std::unique_ptr<Tournament>(Progress&)>& run) {
    changing();
    {
        const Operation running(*this, "scheduling");
        std::unique_ptr<Tournament> scheduled;
        try {
            // The progress window closes at the end of the try block, before an error message or
            // the replacement.
            const auto progress = prompts_.ShowProgress(label, 1, true);
            scheduled = run(*progress);
        } catch (const std::exception& failure) {
            prompts_.ShowMessage(failureText + failure.what() +
                                 "\r\n\r\nIf the problem persist please contact support.");
            // On failure the tournament is untouched and no undo point was taken.
            return false;
        }
        // The undo point is taken before the replacement, so undoing returns to the tournament as
        // it was before scheduling.
        PushUndo(label);
        replaceTournament(std::move(scheduled), ReplaceReason::Scheduled);
        Notify(ChangeNotice::TournamentChanged(true));
    }
    // Without rest in the scheduling a team may play match after match: it is said, not found on court.
    const std::string backToBack = BackToBackText(*tournament_);
    // Written after the operation has ended, so the count and any back-to-back warning replace an
    // auto-save's line.
    prompts_.SetProgressText("Schedule generated: " + std::to_string(CountScheduledMatches(*tournament_)) +
                             " matches on courts." + (backToBack.empty() ? "" : " " + backToBack));
    return true;
}

void TournamentSession::RenumberMatches() {
    changing();
    EventGenerator::RenumberMatches(*tournament_);
    // Numbers change across every event, so the whole tournament is reported changed.
    Notify(ChangeNotice::TournamentChanged(true));
}

bool TournamentSession::publish(const std::string& caption, const std::function<void(WebSite&)>& work) {
    const auto progress = prompts_.ShowProgress(caption, 1, true);
    // The web site's log lines go to the prompts one by one while it works; the progress window
    // lives for the whole publish.
    WebSite site(*tournament_, *progress, [this](const std::string& line) { prompts_.Log(line); });
    try {
        work(site);
    } catch (const std::exception& failure) {
        prompts_.ResetStatusText();
        // The status line is reset on both paths, since the web site's work may have changed it.
        prompts_.ShowMessage(failure.what());
        return false;
    }
    prompts_.ResetStatusText();
    return true;
}

bool TournamentSession::writeSite(const std::string& folder) {
    return publish("Saving html files to local directory",
                   [&folder](WebSite& site) { site.SaveSiteToDirectory(folder); });
}

bool TournamentSession::sendSite() {
    return publish("Saving html files to ftp", [this](WebSite& site) {
        // FTP warnings are shown as messages, and the upload goes on.
        site.SendSiteByFTP([this](const std::string& warning) { prompts_.ShowMessage(warning); });
    });
}

bool TournamentSession::PublishSite(const std::string& folder) {
    if (!CheckRight(&Security::WebPageLocal))
        return false;
    const Operation running(*this, "saving the web site");
    return writeSite(folder);
}

bool TournamentSession::UploadSite() {
    if (!CheckRight(&Security::WebPageRemote))
        return false;
    if (tournament_->FTPAddress.empty()) {
        prompts_.ShowMessage("The tournament has no FTP address to upload to.");
        return false;
    }
    const Operation running(*this, "uploading the web site");
    return sendSite();
}

void TournamentSession::AutoPublish() {
    const Tournament& t = *tournament_;
    // While another operation runs, auto-publish is skipped; unlike auto-save it does not wait for
    // the operation to end.
    if (operationRunning_ || t.WebSaveDirectory.empty())
        return;
    const Operation running(*this, "publishing the web site");
    // The site is uploaded only after the local write succeeded and only when there is an FTP
    // address.
    if (writeSite(t.WebSaveDirectory) && !t.FTPAddress.empty())
        sendSite();
}

} // namespace mw
