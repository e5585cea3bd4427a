/*
 * Defines the NAME=VALUE fields a command may set for each record kind, and turns command-line
 * texts into changes to apply later. A Reader pairs a description of the wanted text with a
 * parser. rule wraps a Reader into a FieldRule whose Read parses the text once and returns a
 * FieldChange. That change holds the parsed value and a store step, which runs against a record
 * and the prompts only when the change is applied. The tables are built once as function statics.
 * ReadFields stops at the first bad field and returns nothing, so its caller gets no changes from
 * a partly read list.
 */
#include "cli/RecordFields.h"

#include "cli/FieldValues.h"
#include "commands/CostEditing.h"
#include "commands/PlayerEditing.h"
#include "commands/TournamentEditing.h"
#include "commands/VenueEditing.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"

#include <limits>
#include <ostream>

namespace mw {

namespace {

// How a field's text becomes its value, and what the text must be.
template <typename Value> struct Reader {
    // The phrase told when Read refuses a text.
    std::string Expected;
    // Returns nullopt for a text that does not give a valid value; range checks live inside Read
    // too.
    std::function<std::optional<Value>(const std::string&)> Read;
};

// A name and any one-line text keep MaxNameCharacters; a longer value is refused rather than cut, so that
// a script learns of it.
Reader<std::string> text(size_t most = MaxNameCharacters) {
    // Characters are counted with CharacterCount rather than bytes. For example, with most at 50,
    // a 50-character value passes and a 51-character one is refused whole.
    return {"a text of at most " + std::to_string(most) + " characters", [most](const std::string& value) {
                return CharacterCount(value) <= most ? std::optional<std::string>(value) : std::nullopt;
            }};
}

Reader<int32_t> wholeNumber(int32_t least, int32_t most = std::numeric_limits<int32_t>::max()) {
    // An upper bound of the largest int32_t means no upper limit. wholeNumber(0) then reads "a
    // whole number of 0 or more", while wholeNumber(1, 12) reads "a whole number from 1 to 12".
    const std::string range = most == std::numeric_limits<int32_t>::max()
                                  ? "of " + std::to_string(least) + " or more"
                                  : "from " + std::to_string(least) + " to " + std::to_string(most);
    return {"a whole number " + range, [least, most](const std::string& value) {
                const std::optional<int32_t> number = ParseWholeNumber(value);
                // Both bounds are inclusive. An unreadable text and an out-of-range number give
                // the same refusal.
                return number && *number >= least && *number <= most ? number : std::nullopt;
            }};
}

Reader<bool> mark() {
    // Marks, numbers and dates take their wording and parsers from FieldValues.
    return {MarkWanted, ParseMark};
}

Reader<double> number() {
    return {NumberWanted, ParseNumber};
}

Reader<DateTime> date() {
    return {DateWanted, ParseDate};
}

// "30,30,30,30,45,60": the minutes of the six round classes, from the round of 64 to the final.
std::optional<std::array<int32_t, 6>> parseTimes(const std::string& value) {
    // All six slots are filled before the array is returned; a bad part returns nullopt earlier.
    std::array<int32_t, 6> times{};
    size_t start = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const size_t comma = value.find(',', start);
        // A comma must follow every part but the last, and the last must have none, so exactly six
        // parts pass. For example, "30,30,30,30,45" fails at i = 4 because no comma is found, and
        // "30,30,30,30,45,60,90" fails at i = 5 because one is.
        if ((comma == std::string::npos) != (i + 1 == times.size()))
            return std::nullopt;
        // For the last part comma is npos, so the count wraps to a huge value and substr takes the
        // rest of the text.
        const std::optional<int32_t> minutes = ParseWholeNumber(value.substr(start, comma - start));
        // Each part must lie within EventEditing's minutes per match, both ends included.
        if (!minutes || *minutes < EventEditing::MinMinutesPerMatch ||
            *minutes > EventEditing::MaxMinutesPerMatch)
            return std::nullopt;
        times[i] = *minutes;
        // After the last part, npos + 1 wraps to 0, but the loop ends before start is used again.
        start = comma + 1;
    }
    return times;
}

Reader<std::array<int32_t, 6>> timesPerMatch() {
    return {"six minutes from " + std::to_string(EventEditing::MinMinutesPerMatch) + " to " +
                std::to_string(EventEditing::MaxMinutesPerMatch) + " separated by commas",
            parseTimes};
}

template <typename Record, typename Value, typename Store>
FieldRule<Record> rule(const char* name, Reader<Value> reader, Store store) {
    // Parsing happens in Read, when the command line is read. The parsed value is moved into the
    // change, and store runs only when the change is applied to a record together with the
    // prompts.
    return {name, reader.Expected,
            [read = reader.Read, store](const std::string& value) -> std::optional<FieldChange<Record>> {
                std::optional<Value> parsed = read(value);
                if (!parsed)
                    return std::nullopt;
                return FieldChange<Record>(
                    [store, stored = std::move(*parsed)](Record& record, EditPrompts& prompts) {
                        store(record, stored, prompts);
                    });
            }};
}

// A setting of the page, stored as the page's control holds it until the page applies it.
template <typename Record, typename Value, typename Assign>
FieldRule<Record> setting(const char* name, Reader<Value> reader, Assign assign) {
    // A setting ignores the prompts: it only fills the page's pending settings, so no question can
    // be asked at this step.
    return rule<Record>(name, std::move(reader), [assign](Record& record, const Value& value, EditPrompts&) {
        assign(record, value);
    });
}

// The fields of the records that the page stores as they are typed, with its own SetField, which tells
// the change.
template <typename Value>
FieldRule<Player> playerField(const char* name, Reader<Value> reader, Value Player::*member) {
    // The member pointer lets one helper serve every field of the record, each going through the
    // page's SetField with the prompts.
    return rule<Player>(name, std::move(reader),
                        [member](Player& player, const Value& value, EditPrompts& e) {
                            PlayerEditing::SetField(player, member, value, e);
                        });
}

template <typename Value>
FieldRule<Venue> venueField(const char* name, Reader<Value> reader, Value Venue::*member) {
    // Venue and court fields both go through VenueEditing::SetField, chosen by overload on the
    // record type.
    return rule<Venue>(name, std::move(reader), [member](Venue& venue, const Value& value, EditPrompts& e) {
        VenueEditing::SetField(venue, member, value, e);
    });
}

template <typename Value>
FieldRule<Court> courtField(const char* name, Reader<Value> reader, Value Court::*member) {
    return rule<Court>(name, std::move(reader), [member](Court& court, const Value& value, EditPrompts& e) {
        VenueEditing::SetField(court, member, value, e);
    });
}

template <typename Value>
FieldRule<Cost> costField(const char* name, Reader<Value> reader, Value Cost::*member) {
    return rule<Cost>(name, std::move(reader), [member](Cost& cost, const Value& value, EditPrompts& e) {
        CostEditing::SetField(cost, member, value, e);
    });
}

template <typename Record>
const FieldRule<Record>* ruleNamed(const FieldRules<Record>& rules, const std::string& name) {
    // A name must match exactly, case included. The first rule with that name is returned.
    for (const FieldRule<Record>& rule : rules) {
        if (name == rule.Name)
            return &rule;
    }
    return nullptr;
}

} // namespace

const FieldRules<Player>& PlayerFields() {
    // Built on the first call and kept for the program's life, so every caller gets the same
    // table.
    static const FieldRules<Player> rules = {
        playerField("FirstName", text(), &Player::FirstName),
        playerField("LastName", text(), &Player::LastName),
        playerField("Club", text(), &Player::Club),
        playerField("MemberNumber", text(), &Player::MemberNumber),
        playerField("Address", text(), &Player::Address),
        playerField("City", text(), &Player::City),
        playerField("Province", text(), &Player::Province),
        playerField("Country", text(), &Player::Country),
        playerField("Postal", text(), &Player::Postal),
        playerField("Email", text(), &Player::Email),
        playerField("Notes", text(MaxTextCharacters), &Player::Notes),
        playerField("Phone", text(), &Player::Phone),
        playerField("RegistrationIP", text(), &Player::RegistrationIP),
        playerField("BirthDate", date(), &Player::BirthDate),
        // A new sex takes the player out of every event, so it goes through the page's question.
        rule<Player>("Sex", wholeNumber(Player::Female, Player::Unisex),
                     [](Player& player, int32_t sex, EditPrompts& prompts) {
                         // SetSex gets the prompts, so the page's question decides whether the
                         // change goes ahead.
                         PlayerEditing::SetSex(player, sex, prompts);
                     }),
    };
    return rules;
}

const FieldRules<EventChange>& EventFields() {
    // EventType is limited to the range from MensSingles to MixedDoubles. MinAge and MaxAge only
    // need to be 0 or more; they are not compared with each other here.
    static const FieldRules<EventChange> rules = {
        setting<EventChange>("Name", text(),
                             [](EventChange& c, const std::string& v) { c.Settings.Name = v; }),
        setting<EventChange>("EventType", wholeNumber(Event::MensSingles, Event::MixedDoubles),
                             [](EventChange& c, int32_t v) { c.Settings.EventType = v; }),
        setting<EventChange>("MinAge", wholeNumber(0),
                             [](EventChange& c, int32_t v) { c.Settings.MinAge = v; }),
        setting<EventChange>("MaxAge", wholeNumber(0),
                             [](EventChange& c, int32_t v) { c.Settings.MaxAge = v; }),
        // The page keeps the day and the time of day in two controls.
        setting<EventChange>(
            "StartDate", date(),
            [](EventChange& c, DateTime v) { c.Settings.StartDate = c.Settings.StartTime = v; }),
        setting<EventChange>("TimePerMatch", timesPerMatch(),
                             [](EventChange& c, const std::array<int32_t, 6>& v) { c.TimePerMatch = v; }),
    };
    return rules;
}

const FieldRules<DrawSettings>& DrawFields() {
    // ParentDrawID and RoundDrop only need to be 0 or more; only their range is read here.
    // DrawType is limited to the range from RoundRobin to KnockOut.
    static const FieldRules<DrawSettings> rules = {
        setting<DrawSettings>("Name", text(), [](DrawSettings& s, const std::string& v) { s.Name = v; }),
        setting<DrawSettings>("ParentDrawID", wholeNumber(0),
                              [](DrawSettings& s, int32_t v) { s.ParentDrawID = v; }),
        setting<DrawSettings>("RoundDrop", wholeNumber(0),
                              [](DrawSettings& s, int32_t v) { s.RoundDrop = v; }),
        setting<DrawSettings>("DrawType", wholeNumber(Draw::RoundRobin, Draw::KnockOut),
                              [](DrawSettings& s, int32_t v) { s.DrawType = v; }),
    };
    return rules;
}

const FieldRules<Venue>& VenueFields() {
    // Information, like a player's Notes, allows MaxTextCharacters instead of the name limit.
    static const FieldRules<Venue> rules = {
        venueField("Name", text(), &Venue::Name),
        venueField("Information", text(MaxTextCharacters), &Venue::Information),
    };
    return rules;
}

const FieldRules<Court>& CourtFields() {
    // CourtType accepts the whole numbers from SinglesOnly to NextAvailable, both included.
    static const FieldRules<Court> rules = {
        courtField("Name", text(), &Court::Name),
        courtField("CourtType", wholeNumber(Court::SinglesOnly, Court::NextAvailable), &Court::CourtType),
    };
    return rules;
}

const FieldRules<Cost>& CostFields() {
    // Amount takes any number that ParseNumber reads; EventNumber only needs to be 0 or more.
    static const FieldRules<Cost> rules = {
        costField("Name", text(), &Cost::Name),
        costField("Amount", number(), &Cost::Amount),
        costField("EventNumber", wholeNumber(0), &Cost::EventNumber),
        costField("Multiple", mark(), &Cost::Multiple),
        costField("Required", mark(), &Cost::Required),
    };
    return rules;
}

namespace {

template <typename Value>
FieldRule<Tournament> tournamentField(const char* name, Reader<Value> reader, Value Tournament::*member) {
    // Defined after the other tables in its own unnamed namespace; only TournamentFields uses it.
    return rule<Tournament>(name, std::move(reader),
                            [member](Tournament& tournament, const Value& value, EditPrompts& e) {
                                TournamentEditing::SetField(tournament, member, value, e);
                            });
}

} // namespace

const FieldRules<Tournament>& TournamentFields() {
    // The web and FTP texts are read with the name limit, while only Description allows
    // MaxTextCharacters.
    static const FieldRules<Tournament> rules = {
        tournamentField("Name", text(), &Tournament::Name),
        tournamentField("Description", text(MaxTextCharacters), &Tournament::Description),
        tournamentField("StartDate", date(), &Tournament::StartDate),
        tournamentField("EntryDeadline", date(), &Tournament::EntryDeadline),
        tournamentField("RegistrationEmail", text(), &Tournament::RegistrationEmail),
        tournamentField("WebSaveDirectory", text(), &Tournament::WebSaveDirectory),
        tournamentField("WebTemplate", text(), &Tournament::WebTemplate),
        tournamentField("FTPAddress", text(), &Tournament::FTPAddress),
        tournamentField("FTPUsername", text(), &Tournament::FTPUsername),
        tournamentField("FTPDirectory", text(), &Tournament::FTPDirectory),
        tournamentField("FTPPassive", mark(), &Tournament::FTPPassive),
        tournamentField("WebShowOnlineRegistration", mark(), &Tournament::WebShowOnlineRegistration),
        tournamentField("WebShowCosts", mark(), &Tournament::WebShowCosts),
        tournamentField("WebShowVenues", mark(), &Tournament::WebShowVenues),
        tournamentField("WebShowDraws", mark(), &Tournament::WebShowDraws),
    };
    return rules;
}

bool NoFieldsGiven(const std::vector<std::string>& fields, std::ostream& err) {
    // Only an empty list counts as no fields; checking what each field says is left to ReadFields.
    if (!fields.empty())
        return false;
    err << "Nothing to change: give --field NAME=VALUE.\n";
    return true;
}

template <typename Record>
std::optional<std::vector<FieldChange<Record>>> ReadFields(const FieldRules<Record>& rules,
                                                           const std::vector<std::string>& fields,
                                                           const std::string& recordName, std::ostream& err) {
    std::vector<FieldChange<Record>> changes;
    for (const std::string& field : fields) {
        // Only the first '=' splits the text, so a value may hold '='. For example, "Notes=a=b"
        // sets Notes to "a=b", and "Name=" gives the reader an empty text.
        const size_t equals = field.find('=');
        if (equals == std::string::npos) {
            err << "The field \"" << field << "\" is not written NAME=VALUE.\n";
            return std::nullopt;
        }
        const std::string name = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        // An unknown name is refused with every field name of the record listed, so a script can
        // correct itself.
        const FieldRule<Record>* rule = ruleNamed(rules, name);
        if (!rule) {
            err << "Unknown field \"" << name << "\": the fields of " << recordName << " are "
                << FieldNames(rules, ", ") << ".\n";
            return std::nullopt;
        }
        // Read parses and range-checks the value now; nothing touches a record until the change is
        // applied.
        std::optional<FieldChange<Record>> change = rule->Read(value);
        if (!change) {
            TellUnreadable(value, name, rule->Expected, err);
            return std::nullopt;
        }
        // Changes are kept in the order the fields were given, one per field, even when a name
        // repeats.
        changes.push_back(std::move(*change));
    }
    return changes;
}

// ReadFields is defined in this file, so each record kind it serves needs an explicit
// instantiation here; a new kind without one fails to link.
template std::optional<std::vector<FieldChange<Player>>>
ReadFields(const FieldRules<Player>&, const std::vector<std::string>&, const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<EventChange>>> ReadFields(const FieldRules<EventChange>&,
                                                                         const std::vector<std::string>&,
                                                                         const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<DrawSettings>>> ReadFields(const FieldRules<DrawSettings>&,
                                                                          const std::vector<std::string>&,
                                                                          const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<Venue>>>
ReadFields(const FieldRules<Venue>&, const std::vector<std::string>&, const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<Court>>>
ReadFields(const FieldRules<Court>&, const std::vector<std::string>&, const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<Cost>>>
ReadFields(const FieldRules<Cost>&, const std::vector<std::string>&, const std::string&, std::ostream&);
template std::optional<std::vector<FieldChange<Tournament>>>
ReadFields(const FieldRules<Tournament>&, const std::vector<std::string>&, const std::string&, std::ostream&);

} // namespace mw
