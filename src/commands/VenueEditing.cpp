/*
 * Carries out the venue and court commands on the tournament model. Each command passes its checks
 * before it changes anything, so a refused command leaves the model as it was. The checks run in
 * this order: a venue is given, then the user holds the right, then a deletion is confirmed.
 * Deletions push an undo step before the change. Each change ends with one ChangeNotice, and court
 * changes are told as an update of their venue.
 */
#include "commands/VenueEditing.h"

#include "model/Security.h"
#include "model/Tournament.h"

namespace mw::VenueEditing {

namespace {

// Shows the page's message when no venue is given and returns false, so callers stop before any
// rights check.
bool venueGiven(const Venue* venue, EditPrompts& prompts) {
    if (venue)
        return true;
    prompts.ShowMessage("Please add a venue first");
    return false;
}

// True when any date range of any draw in any event names the venue. DeleteVenue asks this before
// deleting, because the delete moves those ranges to another venue.
bool usedByADateRange(const Tournament& tournament, int32_t venueID) {
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            if (draw.DateRanges.FindFirst([&](const DateRange& r) { return r.VenueID == venueID; }))
                return true;
        }
    }
    return false;
}

void notifyVenue(const Venue& venue, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::VenueChanged(ChangeNotice::Action::Update, venue.VenueID, true));
}

} // namespace

Venue* NewVenue(Tournament& tournament, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::VenueNew))
        return nullptr;
    // The venue starts with an empty name and empty information; the page fills them in afterwards
    // through SetField.
    Venue& venue = tournament.AddVenue("", "");
    prompts.Notify(ChangeNotice::VenueChanged(ChangeNotice::Action::Add, venue.VenueID, true));
    return &venue;
}

bool DeleteVenue(Tournament& tournament, int32_t venueID, EditPrompts& prompts) {
    const Venue* venue = tournament.FindVenue(venueID);
    if (!venue || !prompts.CheckRight(&Security::VenueDelete) ||
        !prompts.AskYesNo("Are you sure you want to delete this venue?"))
        return false;
    // The undo step is pushed before the delete, and the venue's name is read while the venue
    // still exists.
    prompts.PushUndo("Delete Venue " + venue->Name);
    // A venue in use moves date ranges of other draws: then the whole tournament is told.
    const bool inUse = usedByADateRange(tournament, venueID);
    tournament.DeleteVenue(venueID);
    prompts.Notify(inUse ? ChangeNotice::TournamentChanged(true)
                         : ChangeNotice::VenueChanged(ChangeNotice::Action::Delete, venueID, true));
    return true;
}

Court* NewCourt(Venue* venue, EditPrompts& prompts) {
    if (!venueGiven(venue, prompts) || !prompts.CheckRight(&Security::CourtNew))
        return nullptr;
    Court& court = venue->AddCourt();
    notifyVenue(*venue, prompts);
    return &court;
}

bool DeleteCourt(Venue* venue, int32_t courtID, EditPrompts& prompts) {
    if (!venueGiven(venue, prompts))
        return false;
    const Court* court = venue->FindCourt(courtID);
    if (!court || !prompts.CheckRight(&Security::CourtDelete))
        return false;
    // The court's name goes into the undo text before Remove takes the court out of the venue's
    // list.
    prompts.PushUndo("Delete Court (" + court->Name + ")");
    venue->Courts.Remove(court);
    notifyVenue(*venue, prompts);
    return true;
}

} // namespace mw::VenueEditing
