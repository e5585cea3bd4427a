#pragma once

#include "generation/GenerationPrompts.h"
#include "model/ChangeNotice.h"
#include "model/DateTime.h"
#include "model/EditPrompts.h"
#include "model/LockDown.h"
#include "session/SessionObserver.h"
#include "session/UndoStack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Event;
class Progress;
class Security;
class SessionPrompts;
class Tournament;
class WebSite;

// The open tournament and everything that belongs to it while it is open: its file, the damaged-original
// rule, the undo stack, the lock-down and the password rights, and the flows that every front door runs
// on it (new, open, save, auto-save, generate, schedule, renumber, publish). Every change made through
// the session, by its flows or by the edit commands run in Edits(), is told to its observers as one
// change notice. Questions and messages go through the prompts it is given.
class TournamentSession {
public:
    enum class OpenResult {
        Opened,
        // Opened as far as it could be read; the original is kept aside before it is first saved over.
        Damaged,
        // There is no such file; a new tournament was started.
        Missing,
        // The password was not given; a new tournament was started.
        Refused,
    };

    explicit TournamentSession(SessionPrompts& prompts);
    ~TournamentSession();
    TournamentSession(const TournamentSession&) = delete;
    TournamentSession& operator=(const TournamentSession&) = delete;

    Tournament& Current() { return *tournament_; }
    const Tournament& Current() const { return *tournament_; }
    // The file the tournament is saved to; empty for a tournament that was never saved.
    const std::string& FileName() const { return fileName_; }
    // Start-up hands over a file named on the command line, to be opened later.
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    const UndoStack& Undo() const { return undo_; }
    // A session that runs one command and ends (the command line) keeps no undo snapshots: nothing can
    // be undone there, and on a big open each snapshot is a second tournament in memory.
    void SetKeepsUndo(bool keeps) { keepsUndo_ = keeps; }
    // True when the tournament changed since it was opened, created or last saved to its file: only
    // then is there work to lose.
    bool Modified() const { return modified_; }
    LockDown& Lock() { return lockDown_; }
    const LockDown& Lock() const { return lockDown_; }
    // Set while draws are generated, the schedule is made or the site is published.
    bool OperationRunning() const { return operationRunning_; }
    // How often a wrong password may be typed when a protected file is opened.
    int PasswordTries = 3;

    void AddObserver(SessionObserver& observer);
    void RemoveObserver(SessionObserver& observer);

    // The surroundings every edit command runs in: the tournament's rights with this session's lock-down
    // and prompts, the undo stack, and the notices.
    EditPrompts& Edits();
    // Tells every observer of a change made outside an edit command (a dialog that edits a record).
    void Notify(const ChangeNotice& notice);

    // A change received from a sharing peer: views keep their state, apply changes the open tournament in
    // place or gives the tournament that takes its place, and every observer is told what it changed.
    struct PeerChange {
        std::unique_ptr<Tournament> Replacement;
        ChangeNotice Notice;
    };
    void ApplyPeerChange(const std::function<PeerChange(Tournament&)>& apply);
    // While the tournament is shared, an undo would take back other people's work too.
    void ClearUndo() { undo_.Clear(); }

    bool CheckPassword();
    bool CheckRight(int32_t Security::*right);
    void PushUndo(const std::string& label);
    // Makes the newest snapshot the tournament; false when there is none.
    bool UndoLastAction();

    // A new, empty tournament without a file.
    void NewTournament();
    // Opens the file: its load errors are shown, a protected file asks for its password (PasswordTries
    // times), and the undo stack starts empty. Opened read-only (the file is open in another window), the
    // session never writes the file: saving to it is refused and auto-save is off until Save As.
    OpenResult Open(const std::string& fileName, bool readOnly = false);
    bool ReadOnly() const { return readOnly_; }
    // Writes the tournament to the file (a damaged original is first kept aside); a failure is shown
    // with its reason and leaves the file as it was.
    bool SaveTo(const std::string& fileName);
    // Saves to the file and makes it the tournament's file.
    bool SaveAs(const std::string& fileName);
    // Writes the tournament as it stands to the first free FILE.TAG.kvt beside its file (FILE.TAG2.kvt ...
    // when taken); the copy's name, or nothing when the tournament has no file or the copy failed.
    std::optional<std::string> KeepCopy(const std::string& tag);
    // One tick of the auto-save timer: silent, with the numbered copy of "Increament filename every
    // save"; nothing without a file. A tick while an operation runs (a seeding dialog open during
    // generation) waits, says so in the status line, and saves the moment the operation ends.
    // True when the file was written.
    bool AutoSave();

    // "Generate All Draws" and the single-event command, with the rights check, the generation
    // template and every question of generation. False when it stopped.
    bool GenerateAllDraws();
    bool GenerateEvent(Event& event);
    // Schedules every match on a copy, which becomes the tournament when the run ends; a failure is
    // shown and leaves the tournament and the undo stack as they were. When matches have results, asks
    // first whether their places may be cleared.
    bool GenerateSchedule();
    // The same on the day: the matches that are played, on a court or waiting for their score stay where
    // they are, and every other match is scheduled again from the time on.
    bool RescheduleFrom(DateTime from);
    void RenumberMatches();

    // The web site into the folder (the WebPageLocal right), and the site uploaded with the tournament's
    // FTP settings (the WebPageRemote right). Failures are shown.
    bool PublishSite(const std::string& folder);
    bool UploadSite();
    // The web update timer: the site into the tournament's web folder, then uploaded when it has an FTP
    // address. Nothing while another operation runs.
    void AutoPublish();

private:
    class SessionEdits;
    class SessionGeneration;
    class Operation;

    void replaceTournament(std::unique_ptr<Tournament> tournament, ReplaceReason reason);
    void changing();
    void setModified(bool modified);
    bool keepDamagedOriginal(const std::string& fileName);
    bool saveFile(const std::string& fileName, bool showProgress);
    bool passwordGiven(Tournament& loaded);
    bool loadGenerateTemplate();
    bool publish(const std::string& caption, const std::function<void(WebSite&)>& work);
    // Runs a scheduler on a copy under the undo label (also the progress caption).
    bool schedule(const std::string& label, const std::string& failureText,
                  const std::function<std::unique_ptr<Tournament>(Progress&)>& run);
    bool writeSite(const std::string& folder);
    bool sendSite();

    SessionPrompts& prompts_;
    std::unique_ptr<Tournament> tournament_;
    std::unique_ptr<SessionEdits> edits_;
    std::unique_ptr<SessionGeneration> generation_;
    std::vector<SessionObserver*> observers_;
    std::string fileName_;
    // A file that failed to load is copied aside before it is first saved over.
    std::string damagedFile_;
    UndoStack undo_;
    LockDown lockDown_;
    // The missing-partner answer lasts as long as the program runs.
    MissingPartnerMemory partnerMemory_;
    bool operationRunning_ = false;
    // The running operation, as the status line names it while an auto-save waits for it.
    std::string operationName_;
    bool autoSaveWaiting_ = false;
    bool silentSave_ = false;
    bool modified_ = false;
    bool readOnly_ = false;
    bool keepsUndo_ = true;
};

// Said when a save to the file of a tournament opened read-only is refused.
inline constexpr const char* ReadOnlySaveText =
    "This tournament was opened read-only, since another window has its file open. Use Save As to keep "
    "it under another name.";

// The matches of the events' draws, or only those placed on a court.
int32_t CountMatches(const Tournament& tournament);
int32_t CountScheduledMatches(const Tournament& tournament);

} // namespace mw
