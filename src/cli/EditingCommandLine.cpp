/*
 * Builds the editing commands of the command line with CLI11. Each kind of record gets a group of
 * add, edit, delete or list commands, and checkin stands alone at the top level. Every option
 * writes into one shared Arguments. Each command's callback does no work itself: it stores the
 * function to run in chosen_, and that function reads the filled Arguments only when it is called.
 */
#include "cli/EditingCommandLine.h"

#include "cli/CliCommands.h"
#include "cli/CostCommands.h"
#include "cli/EntryCommands.h"
#include "cli/EventCommands.h"
#include "cli/FieldValues.h"
#include "cli/PlayerCommands.h"
#include "cli/RecordFields.h"
#include "cli/TournamentCommands.h"
#include "cli/VenueCommands.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace mw {

// One command runs per program, so its options share one set of values.
struct EditingCommandLine::Arguments {
    // Filled by the FILE positional of whichever command was given.
    std::string File;
    // Every --field of the command, in the order given.
    std::vector<std::string> Fields;
    // Shared by the --yes flag of every command except entry add, which writes its own into Entry.
    bool Yes = false;
    bool Json = false;
    // The identifiers stay 0 unless their option is given; each command marks the ones it needs as
    // required.
    int32_t PlayerID = 0;
    int32_t EventID = 0;
    int32_t DrawID = 0;
    int32_t VenueID = 0;
    int32_t CourtID = 0;
    int32_t CostID = 0;
    // Empty unless --search is given.
    std::string Search;
    // entry add's options fill this request directly.
    EntryRequest Entry;
    // entry edit's options fill this request directly.
    EntryChange Change;
    // Unset unless --random-seed is given.
    std::optional<uint32_t> RandomSeed;
    // The player and the payment type are filled directly; the marks, amount and date are filled
    // only once readOption has read them.
    CheckInRequest CheckIn;
    // The check-in values as typed, read by the command's own readers.
    std::optional<std::string> CheckedIn;
    std::optional<std::string> Paid;
    std::optional<std::string> Prize;
    std::optional<std::string> Amount;
    std::optional<std::string> PaidDate;
};

// args_ is created in the initialiser list, before the define calls, because every option those
// calls add binds to one of its members.
EditingCommandLine::EditingCommandLine(CLI::App& app, std::function<int()>& chosen, std::ostream& out,
                                       std::ostream& err)
    : app_(app), chosen_(chosen), out_(out), err_(err), args_(std::make_unique<Arguments>()) {
    definePlayerCommands();
    defineEventCommands();
    defineDrawCommands();
    defineEntryCommands();
    defineVenueCommands();
    defineCourtCommands();
    defineCostCommands();
    defineCheckInCommand();
    defineTournamentCommands();
}

// Defined here, where Arguments is a complete type, so that the unique_ptr can delete it.
EditingCommandLine::~EditingCommandLine() = default;

// A word after the group that names none of its commands is an unexpected argument to CLI11; the group
// alone is told here which words it takes.
CLI::App* EditingCommandLine::group(const char* name, const char* description) {
    CLI::App* sub = app_.add_subcommand(name, description);
    // Zero or one command from the group, so the group given alone still parses and its callback
    // can explain what is missing.
    sub->require_subcommand(0, 1);
    sub->callback([this, sub] {
        // When a command of the group was given, that command's own callback sets chosen_, so the
        // group does nothing.
        if (!sub->get_subcommands().empty())
            return;
        // The group given alone does not fail at once: chosen_ is set to print the group's
        // commands and return the usage status, as in "venue needs one of: add, edit, delete,
        // list."
        chosen_ = [this, group = static_cast<const CLI::App*>(sub)] {
            std::string names;
            // The empty filter function lets every command of the group through.
            for (const CLI::App* command : group->get_subcommands(std::function<bool(const CLI::App*)>()))
                names += (names.empty() ? "" : ", ") + command->get_name();
            err_ << group->get_name() << " needs one of: " << names << ".\n";
            return ExitUsage;
        };
    });
    return sub;
}

CLI::App* EditingCommandLine::command(CLI::App* group, const char* name, const char* description) {
    CLI::App* sub = group->add_subcommand(name, description);
    // Each command takes the file as a required positional, and all of them write the same File.
    sub->add_option("FILE", args_->File, "Tournament file")->required();
    return sub;
}

void EditingCommandLine::choose(CLI::App* command, std::function<int()> run) {
    // The callback stores run instead of calling it, so the command runs only when chosen_ is
    // called, and by then all its options are filled.
    command->callback([this, run = std::move(run)] { chosen_ = run; });
}

void EditingCommandLine::identifier(CLI::App* command, const char* option, int32_t& id, const char* record) {
    // Required, so CLI11 rejects a command that lacks the identifier before anything runs.
    command->add_option(option, id, std::string("Identifier of the ") + record)->required();
}

void EditingCommandLine::fields(CLI::App* command, const std::string& names) {
    // One NAME=VALUE per --field, so that the tournament file after it is not taken for a field.
    command->add_option("--field", args_->Fields, "NAME=VALUE, repeatable; the fields: " + names)
        ->allow_extra_args(false);
}

void EditingCommandLine::yes(CLI::App* command, const char* question) {
    // Every --yes writes the same Yes; only the help text names the question it answers.
    command->add_flag("--yes", args_->Yes, std::string("Answer Yes to ") + question);
}

void EditingCommandLine::json(CLI::App* command) {
    command->add_flag("--json", args_->Json, "Print a JSON array instead of a table");
}

void EditingCommandLine::definePlayerCommands() {
    Arguments& a = *args_;
    // The field names are built once and shown in the help of both add and edit.
    const std::string names = FieldNames(PlayerFields(), " ");
    CLI::App* player = group("player", "Add, change, delete or list players");

    CLI::App* add = command(player, "add", "Add a player and print its identifier");
    fields(add, names);
    // The lambda captures a by reference and reads its members only when it runs, after parsing
    // has filled them.
    choose(add, [this, &a] { return PlayerAddCommand(a.File, a.Fields, out_, err_); });

    CLI::App* edit = command(player, "edit", "Change fields of a player");
    identifier(edit, "--player", a.PlayerID, "player");
    fields(edit, names);
    yes(edit, "the question of a new sex, which takes the player out of every event");
    // Only edit and delete take --yes, because only they ask a question.
    choose(edit, [this, &a] { return PlayerEditCommand(a.File, a.PlayerID, a.Fields, a.Yes, out_, err_); });

    CLI::App* remove = command(player, "delete", "Delete a player");
    identifier(remove, "--player", a.PlayerID, "player");
    yes(remove, "the question before deleting");
    choose(remove, [this, &a] { return PlayerDeleteCommand(a.File, a.PlayerID, a.Yes, out_, err_); });

    CLI::App* list = command(player, "list", "List the players by name");
    // Without --search the shared Search stays empty.
    list->add_option("--search", a.Search, "Only players whose name or club holds every word of TEXT");
    json(list);
    choose(list, [this, &a] { return PlayerListCommand(a.File, a.Search, a.Json, out_, err_); });
}

void EditingCommandLine::defineTournamentCommands() {
    Arguments& a = *args_;
    CLI::App* tournament = group("tournament", "Show or change the tournament's own fields");

    CLI::App* show = command(tournament, "show", "Print the tournament's own fields (secrets masked)");
    // The command gets its own --json here instead of through json(), whose help speaks of an
    // array.
    show->add_flag("--json", a.Json, "Print a JSON object instead of lines");
    choose(show, [this, &a] { return TournamentShowCommand(a.File, a.Json, out_, err_); });

    CLI::App* set = command(tournament, "set", "Change fields of the tournament");
    // The tournament has no identifier option: set changes the one tournament the file holds.
    fields(set, FieldNames(TournamentFields(), " "));
    choose(set, [this, &a] { return TournamentSetCommand(a.File, a.Fields, out_, err_); });
}

void EditingCommandLine::defineEventCommands() {
    Arguments& a = *args_;
    const std::string names = FieldNames(EventFields(), " ");
    CLI::App* event = group("event", "Add, change, delete or list events");

    CLI::App* add = command(event, "add", "Add an event and print its identifier");
    fields(add, names);
    choose(add, [this, &a] { return EventAddCommand(a.File, a.Fields, out_, err_); });

    CLI::App* edit = command(event, "edit", "Change the settings of an event");
    identifier(edit, "--event", a.EventID, "event");
    fields(edit, names);
    yes(edit, "the question of a new event type, which takes away the event's draws and teams");
    choose(edit, [this, &a] { return EventEditCommand(a.File, a.EventID, a.Fields, a.Yes, out_, err_); });

    CLI::App* remove = command(event, "delete", "Delete an event with its draws and teams");
    identifier(remove, "--event", a.EventID, "event");
    yes(remove, "the question before deleting");
    choose(remove, [this, &a] { return EventDeleteCommand(a.File, a.EventID, a.Yes, out_, err_); });

    CLI::App* list = command(event, "list", "List the events by name with their draws");
    json(list);
    choose(list, [this, &a] { return EventListCommand(a.File, a.Json, out_, err_); });
}

void EditingCommandLine::defineDrawCommands() {
    Arguments& a = *args_;
    const std::string names = FieldNames(DrawFields(), " ");
    CLI::App* draw = group("draw", "Add, change or delete the draws of an event");

    CLI::App* add = command(draw, "add", "Add a draw to an event and print its identifier");
    // A new draw needs the event it goes into, and its identifier is printed on success.
    identifier(add, "--event", a.EventID, "event");
    fields(add, names);
    choose(add, [this, &a] { return DrawAddCommand(a.File, a.EventID, a.Fields, out_, err_); });

    CLI::App* edit = command(draw, "edit", "Change a draw");
    identifier(edit, "--event", a.EventID, "event");
    // A draw is addressed by its event and its own identifier together.
    identifier(edit, "--draw", a.DrawID, "draw");
    fields(edit, names);
    yes(edit, "the question of a new draw type, which erases the draw's matches");
    choose(edit,
           [this, &a] { return DrawEditCommand(a.File, a.EventID, a.DrawID, a.Fields, a.Yes, out_, err_); });

    CLI::App* remove = command(draw, "delete", "Delete a draw with its sub draws and matches");
    identifier(remove, "--event", a.EventID, "event");
    identifier(remove, "--draw", a.DrawID, "draw");
    yes(remove, "the question before deleting");
    choose(remove, [this, &a] { return DrawDeleteCommand(a.File, a.EventID, a.DrawID, a.Yes, out_, err_); });
}

void EditingCommandLine::defineEntryCommands() {
    Arguments& a = *args_;
    CLI::App* entry = group("entry", "Enter players in events, take them out, or list the entries");

    CLI::App* add = command(entry, "add", "Enter a player (with a partner in doubles) in an event");
    // entry add writes into the Entry request instead of the shared identifiers.
    identifier(add, "--event", a.Entry.EventID, "event");
    identifier(add, "--player", a.Entry.PlayerID, "player");
    add->add_option("--partner", a.Entry.PartnerID, "Identifier of the partner in a doubles event");
    // NonNegativeNumber rejects a negative rank while parsing, before the file is opened; 0 stands
    // for no rank.
    add->add_option("--rank", a.Entry.Rank, "Rank of the entry (0: no rank)")->check(CLI::NonNegativeNumber);
    // This --yes writes Entry.Yes, not the shared Yes, and answers the age questions.
    add->add_flag("--yes", a.Entry.Yes, "Answer Yes to the questions of a player outside the event's ages");
    choose(add, [this, &a] { return EntryAddCommand(a.File, a.Entry, out_, err_); });

    CLI::App* edit = command(entry, "edit", "Change the rank or the partner of a player's entry");
    // entry edit writes into the Change request, kept apart from the add request.
    identifier(edit, "--event", a.Change.EventID, "event");
    identifier(edit, "--player", a.Change.PlayerID, "player");
    edit->add_option("--partner", a.Change.PartnerID, "Identifier of the partner (0: none)");
    edit->add_option("--rank", a.Change.Rank, "Rank of the entry (0: no rank)")
        ->check(CLI::NonNegativeNumber);
    choose(edit, [this, &a] { return EntryEditCommand(a.File, a.Change, out_, err_); });

    CLI::App* remove = command(entry, "remove", "Take a player out of an event");
    // remove goes back to the shared EventID and PlayerID fields.
    identifier(remove, "--event", a.EventID, "event");
    identifier(remove, "--player", a.PlayerID, "player");
    yes(remove, "the question before taking the player out");
    choose(remove,
           [this, &a] { return EntryRemoveCommand(a.File, a.EventID, a.PlayerID, a.Yes, out_, err_); });

    CLI::App* list = command(entry, "list", "List the teams of an event");
    identifier(list, "--event", a.EventID, "event");
    json(list);
    choose(list, [this, &a] { return EntryListCommand(a.File, a.EventID, a.Json, out_, err_); });

    // team is a group of its own whose only command is random.
    CLI::App* team = group("team", "Pair the players of a doubles event");
    CLI::App* random = command(team, "random", "Pair the players without a partner at random");
    identifier(random, "--event", a.EventID, "event");
    // The seed goes to the command unchanged; unset, the pairing is not fixed by it.
    random->add_option("--random-seed", a.RandomSeed, "Fixes the random pairing");
    choose(random, [this, &a] { return TeamRandomCommand(a.File, a.EventID, a.RandomSeed, out_, err_); });
}

void EditingCommandLine::defineVenueCommands() {
    Arguments& a = *args_;
    const std::string names = FieldNames(VenueFields(), " ");
    CLI::App* venue = group("venue", "Add, change, delete or list venues");

    CLI::App* add = command(venue, "add", "Add a venue and print its identifier");
    fields(add, names);
    choose(add, [this, &a] { return VenueAddCommand(a.File, a.Fields, out_, err_); });

    CLI::App* edit = command(venue, "edit", "Change a venue");
    identifier(edit, "--venue", a.VenueID, "venue");
    fields(edit, names);
    choose(edit, [this, &a] { return VenueEditCommand(a.File, a.VenueID, a.Fields, out_, err_); });

    CLI::App* remove = command(venue, "delete", "Delete a venue with its courts");
    identifier(remove, "--venue", a.VenueID, "venue");
    yes(remove, "the question before deleting");
    choose(remove, [this, &a] { return VenueDeleteCommand(a.File, a.VenueID, a.Yes, out_, err_); });

    CLI::App* list = command(venue, "list", "List the venues with their courts");
    json(list);
    choose(list, [this, &a] { return VenueListCommand(a.File, a.Json, out_, err_); });
}

void EditingCommandLine::defineCourtCommands() {
    Arguments& a = *args_;
    const std::string names = FieldNames(CourtFields(), " ");
    CLI::App* court = group("court", "Add, change or delete the courts of a venue");

    CLI::App* add = command(court, "add", "Add a court to a venue and print its identifier");
    // A court belongs to a venue, so every court command takes the venue as well as, for edit and
    // delete, the court.
    identifier(add, "--venue", a.VenueID, "venue");
    fields(add, names);
    choose(add, [this, &a] { return CourtAddCommand(a.File, a.VenueID, a.Fields, out_, err_); });

    CLI::App* edit = command(court, "edit", "Change a court");
    identifier(edit, "--venue", a.VenueID, "venue");
    identifier(edit, "--court", a.CourtID, "court");
    fields(edit, names);
    choose(edit, [this, &a] { return CourtEditCommand(a.File, a.VenueID, a.CourtID, a.Fields, out_, err_); });

    CLI::App* remove = command(court, "delete", "Delete a court");
    identifier(remove, "--venue", a.VenueID, "venue");
    identifier(remove, "--court", a.CourtID, "court");
    // No --yes is offered for deleting a court, so no question is answered for it.
    choose(remove, [this, &a] { return CourtDeleteCommand(a.File, a.VenueID, a.CourtID, out_, err_); });
}

void EditingCommandLine::defineCostCommands() {
    Arguments& a = *args_;
    const std::string names = FieldNames(CostFields(), " ");
    CLI::App* cost = group("cost", "Add, change, delete or list costs");

    CLI::App* add = command(cost, "add", "Add a cost and print its identifier");
    fields(add, names);
    choose(add, [this, &a] { return CostAddCommand(a.File, a.Fields, out_, err_); });

    CLI::App* edit = command(cost, "edit", "Change a cost");
    identifier(edit, "--cost", a.CostID, "cost");
    fields(edit, names);
    choose(edit, [this, &a] { return CostEditCommand(a.File, a.CostID, a.Fields, out_, err_); });

    // Its --yes answers the question asked before deleting.
    CLI::App* remove = command(cost, "delete", "Delete a cost, also from every player");
    identifier(remove, "--cost", a.CostID, "cost");
    yes(remove, "the question before deleting");
    choose(remove, [this, &a] { return CostDeleteCommand(a.File, a.CostID, a.Yes, out_, err_); });

    CLI::App* list = command(cost, "list", "List the costs");
    json(list);
    choose(list, [this, &a] { return CostListCommand(a.File, a.Json, out_, err_); });
}

namespace {

// A value CLI11 takes as text and the command reads: one that is not such a value is a usage error.
template <typename Value, typename Parse>
bool readOption(const std::optional<std::string>& text, const char* option, const char* wanted, Parse parse,
                std::optional<Value>& value, std::ostream& err) {
    // An option that was not given leaves value unset and counts as read.
    if (!text)
        return true;
    // parse gives an empty optional for text it cannot read; the message then names the option and
    // the kind of value it wants.
    value = parse(*text);
    if (!value)
        TellUnreadable(*text, option, wanted, err);
    return value.has_value();
}

} // namespace

void EditingCommandLine::defineCheckInCommand() {
    Arguments& a = *args_;
    // checkin is a command at the top level, not in a group, so it adds its FILE itself instead of
    // going through command().
    CLI::App* checkIn = app_.add_subcommand("checkin", "Check a player in, record a payment or a prize");
    checkIn->add_option("FILE", a.File, "Tournament file")->required();
    identifier(checkIn, "--player", a.CheckIn.PlayerID, "player");
    checkIn->add_option("--checked-in", a.CheckedIn, "1: the player is here, 0: not");
    checkIn->add_option("--paid", a.Paid, "1: the player paid, 0: not");
    checkIn->add_option("--prize", a.Prize, "1: the player received a prize, 0: not");
    checkIn->add_option("--amount", a.Amount, "Amount paid, such as 12.50");
    checkIn->add_option("--payment-type", a.CheckIn.PaymentType,
                        "How the player paid, such as Cash or Cheque");
    // The date is checked by ParseDate when the command runs, not by CLI11.
    checkIn->add_option("--paid-date", a.PaidDate, "Date paid, YYYY-MM-DD");
    choose(checkIn, [this, &a] {
        // The options are read in this order and the first one that cannot be read stops the rest,
        // so only its message is shown and the usage status is returned before CheckInCommand
        // runs.
        if (!readOption(a.CheckedIn, "--checked-in", MarkWanted, ParseMark, a.CheckIn.CheckedIn, err_) ||
            !readOption(a.Paid, "--paid", MarkWanted, ParseMark, a.CheckIn.Paid, err_) ||
            !readOption(a.Prize, "--prize", MarkWanted, ParseMark, a.CheckIn.ReceivedPrize, err_) ||
            !readOption(a.Amount, "--amount", NumberWanted, ParseNumber, a.CheckIn.AmountPaid, err_) ||
            !readOption(a.PaidDate, "--paid-date", DateWanted, ParseDate, a.CheckIn.PaidDate, err_))
            return ExitUsage;
        // Reached only when every value given could be read; the values not given stay empty in
        // CheckIn.
        return CheckInCommand(a.File, a.CheckIn, out_, err_);
    });
}

} // namespace mw
