#pragma once

#include "commands/EventEditing.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Cost;
class Court;
class EditPrompts;
class Player;
class Tournament;
class Venue;

// What the event commands change: the events page's settings and the event's six times per match.
struct EventChange {
    EventSettings Settings;
    std::array<int32_t, 6> TimePerMatch{};
};

// The change one --field NAME=VALUE makes, made on the record through its page's command.
template <typename Record> using FieldChange = std::function<void(Record&, EditPrompts&)>;

template <typename Record> struct FieldRule {
    // The field's name in the dump.
    const char* Name;
    // What the value must be, for the message on a value that is not one ("0 or 1").
    std::string Expected;
    // The change the value makes; nothing when the text is not such a value.
    std::function<std::optional<FieldChange<Record>>(const std::string&)> Read;
};

template <typename Record> using FieldRules = std::vector<FieldRule<Record>>;

// The fields each record takes from the command line.
const FieldRules<Player>& PlayerFields();
const FieldRules<EventChange>& EventFields();
const FieldRules<DrawSettings>& DrawFields();
const FieldRules<Venue>& VenueFields();
const FieldRules<Court>& CourtFields();
const FieldRules<Cost>& CostFields();
// The tournament's own fields that a script may set; its secrets are set in the window only.
const FieldRules<Tournament>& TournamentFields();

// The names of the fields, between separators.
template <typename Record>
std::string FieldNames(const FieldRules<Record>& rules, const std::string& separator) {
    std::string names;
    for (const FieldRule<Record>& rule : rules)
        names += (names.empty() ? "" : separator) + rule.Name;
    return names;
}

// Reads each "NAME=VALUE" against the record's fields, in the order given. A text without "=", a name
// the record does not take or a value that is not one is told on err, naming it, and gives nothing.
// recordName is said with its article: "a player".
template <typename Record>
std::optional<std::vector<FieldChange<Record>>> ReadFields(const FieldRules<Record>& rules,
                                                           const std::vector<std::string>& fields,
                                                           const std::string& recordName, std::ostream& err);

// An edit without any field is told on err as a mistake.
bool NoFieldsGiven(const std::vector<std::string>& fields, std::ostream& err);

template <typename Record>
void ApplyFields(const std::vector<FieldChange<Record>>& changes, Record& record, EditPrompts& prompts) {
    for (const FieldChange<Record>& change : changes)
        change(record, prompts);
}

} // namespace mw
