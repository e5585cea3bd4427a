#pragma once

#include "model/ChangeNotice.h"
#include "model/Court.h"
#include "model/EditPrompts.h"
#include "model/Venue.h"

#include <cstdint>
#include <utility>

namespace mw {

class Tournament;

// The rules of the Venues page: venues and their courts.
namespace VenueEditing {

// Null when the rights check refused.
Venue* NewVenue(Tournament& tournament, EditPrompts& prompts);
// Deletes the venue once confirmed; the draws' date ranges that used it move to the first venue left
// (with its courts the scheduler may use), or to none. True when deleted.
bool DeleteVenue(Tournament& tournament, int32_t venueID, EditPrompts& prompts);

// Adds a court to the venue (null: there is no venue, which is said). Null when refused.
Court* NewCourt(Venue* venue, EditPrompts& prompts);
// True when the court was deleted.
bool DeleteCourt(Venue* venue, int32_t courtID, EditPrompts& prompts);

// Stores a field of the venue ("Venue Name", "Venue Information").
template <typename Value>
void SetField(Venue& venue, Value Venue::*field, Value value, EditPrompts& prompts) {
    if (venue.*field == value)
        return;
    venue.*field = std::move(value);
    prompts.Notify(ChangeNotice::VenueChanged(ChangeNotice::Action::Update, venue.VenueID, true));
}

// Stores a field of a court (its name, its type); the court travels with its venue.
template <typename Value>
void SetField(Court& court, Value Court::*field, Value value, EditPrompts& prompts) {
    if (court.*field == value)
        return;
    court.*field = std::move(value);
    prompts.Notify(ChangeNotice::VenueChanged(ChangeNotice::Action::Update, court.Owner->VenueID, true));
}

} // namespace VenueEditing
} // namespace mw
