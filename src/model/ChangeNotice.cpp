/*
 * Builds change notices for each kind of tournament object and renders them as text. Draw and
 * match notices carry the owning event's ID as ObjectID and are always updates. A match notice is
 * a draw notice with its type switched and the match ID added.
 */
#include "model/ChangeNotice.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"

namespace mw {

namespace {

ChangeNotice Notice(ChangeNotice::Action action, ChangeNotice::Object type, int32_t objectID, bool deep) {
    ChangeNotice notice;
    notice.What = action;
    notice.Type = type;
    notice.ObjectID = objectID;
    notice.Deep = deep;
    return notice;
}

} // namespace

ChangeNotice ChangeNotice::TournamentChanged(bool deep) {
    return Notice(Action::Update, Object::Tournament, 0, deep);
}

ChangeNotice ChangeNotice::EventChanged(Action action, int32_t eventID, bool deep) {
    return Notice(action, Object::Event, eventID, deep);
}

ChangeNotice ChangeNotice::DrawChanged(const Draw& draw, bool deep) {
    ChangeNotice notice = Notice(Action::Update, Object::Draw, draw.Owner->EventID, deep);
    notice.DrawID = draw.DrawID;
    return notice;
}

ChangeNotice ChangeNotice::MatchChanged(const Match& match, bool deep) {
    // Starting from the draw's notice sets ObjectID to the event and DrawID to the draw, so only
    // the type and MatchID change here.
    ChangeNotice notice = DrawChanged(*match.Owner, deep);
    notice.Type = Object::Match;
    notice.MatchID = match.MatchID;
    return notice;
}

ChangeNotice ChangeNotice::PlayerChanged(Action action, int32_t playerID, bool deep) {
    return Notice(action, Object::Player, playerID, deep);
}

ChangeNotice ChangeNotice::VenueChanged(Action action, int32_t venueID, bool deep) {
    return Notice(action, Object::Venue, venueID, deep);
}

ChangeNotice ChangeNotice::CostChanged(Action action, int32_t costID, bool deep) {
    return Notice(action, Object::Cost, costID, deep);
}

std::string ChangeNotice::Text() const {
    // Both tables are indexed by enum value. Slot 0 covers a zero value, which Action does not
    // name, and any value past the end of a table prints '?'.
    static const char* const actions[] = {"none", "add", "update", "delete"};
    static const char* const objects[] = {"none",   "tournament", "cost", "venue",
                                          "player", "event",      "draw", "match"};
    const auto action = static_cast<size_t>(What);
    const auto object = static_cast<size_t>(Type);
    std::string text =
        std::string(action < 4 ? actions[action] : "?") + " " + (object < 8 ? objects[object] : "?");
    if (Type != Object::Tournament)
        text += " " + std::to_string(ObjectID);
    if (Type == Object::Draw || Type == Object::Match)
        text += " draw " + std::to_string(DrawID);
    if (Type == Object::Match)
        text += " match " + std::to_string(MatchID);
    // Example: match 12 of draw 4 in event 3, not deep, gives "update match 3 draw 4 match 12
    // shallow".
    return text + (Deep ? " deep" : " shallow");
}

} // namespace mw
