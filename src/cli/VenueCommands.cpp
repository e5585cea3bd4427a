/*
 * Adds, edits, deletes and lists venues and their courts. Each editing command parses its fields
 * before opening the file, so a bad field ends with ExitUsage and the file is never touched. The
 * edit then runs inside run.Change, guarded by the Venue tab, and Change's status is returned. Its
 * lambda returns false when a lookup or the editing step fails. The add commands print the new ID
 * only when that status is ExitSuccess.
 */
#include "cli/VenueCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/ListsText.h"
#include "cli/RecordFields.h"
#include "cli/RecordLookup.h"
#include "commands/VenueEditing.h"
#include "model/Tournament.h"

#include <ostream>

namespace mw {

int VenueAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                    std::ostream& err) {
    // There is no NoFieldsGiven check, so an add with no fields still creates a venue.
    const auto changes = ReadFields(VenueFields(), fields, "a venue", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    // Set inside the lambda and printed only after a successful change.
    int32_t venueID = 0;
    const int status = run.Change(fileName, &Security::VenueTab, [&] {
        Venue* venue = VenueEditing::NewVenue(run.Current(), run.Edits());
        if (!venue)
            return false;
        ApplyFields(*changes, *venue, run.Edits());
        venueID = venue->VenueID;
        return true;
    });
    if (status == ExitSuccess)
        out << venueID << '\n';
    return status;
}

int VenueEditCommand(const std::string& fileName, int32_t venueID, const std::vector<std::string>& fields,
                     std::ostream& out, std::ostream& err) {
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(VenueFields(), fields, "a venue", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::VenueTab, [&] {
        Venue* venue = LookUpVenue(run.Current(), venueID, err);
        if (!venue)
            return false;
        ApplyFields(*changes, *venue, run.Edits());
        return true;
    });
}

int VenueDeleteCommand(const std::string& fileName, int32_t venueID, bool yes, std::ostream& out,
                       std::ostream& err) {
    // The yes flag reaches EditingAnswers here; deleting a court passes false.
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::VenueTab, [&] {
        // The lookup reports an unknown ID, and the short-circuit then skips DeleteVenue.
        return LookUpVenue(run.Current(), venueID, err) &&
               VenueEditing::DeleteVenue(run.Current(), venueID, run.Edits());
    });
}

int VenueListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    return run.Show(fileName,
                    [json](const Tournament& t) { return json ? JsonText(VenuesJson(t)) : VenuesText(t); });
}

int CourtAddCommand(const std::string& fileName, int32_t venueID, const std::vector<std::string>& fields,
                    std::ostream& out, std::ostream& err) {
    const auto changes = ReadFields(CourtFields(), fields, "a court", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    int32_t courtID = 0;
    const int status = run.Change(fileName, &Security::VenueTab, [&] {
        Venue* venue = LookUpVenue(run.Current(), venueID, err);
        // An unknown venue skips NewCourt.
        Court* court = venue ? VenueEditing::NewCourt(venue, run.Edits()) : nullptr;
        if (!court)
            return false;
        ApplyFields(*changes, *court, run.Edits());
        courtID = court->CourtID;
        return true;
    });
    if (status == ExitSuccess)
        out << courtID << '\n';
    return status;
}

int CourtEditCommand(const std::string& fileName, int32_t venueID, int32_t courtID,
                     const std::vector<std::string>& fields, std::ostream& out, std::ostream& err) {
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(CourtFields(), fields, "a court", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::VenueTab, [&] {
        const Venue* venue = LookUpVenue(run.Current(), venueID, err);
        // The court is looked up only within the given venue.
        Court* court = venue ? LookUpCourt(*venue, courtID, err) : nullptr;
        if (!court)
            return false;
        ApplyFields(*changes, *court, run.Edits());
        return true;
    });
}

int CourtDeleteCommand(const std::string& fileName, int32_t venueID, int32_t courtID, std::ostream& out,
                       std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::VenueTab, [&] {
        Venue* venue = LookUpVenue(run.Current(), venueID, err);
        // Both lookups must succeed before DeleteCourt runs.
        return venue && LookUpCourt(*venue, courtID, err) &&
               VenueEditing::DeleteCourt(venue, courtID, run.Edits());
    });
}

} // namespace mw
