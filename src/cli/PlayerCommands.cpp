/*
 * Runs the Players and Check In pages' actions as commands on a CommandSession. Each editing
 * command first reads its fields or options and returns a usage status without opening the file
 * when they are wrong. It then passes a lambda to Change along with the page's right; the lambda
 * returns false to refuse and true to let the session go on. The list command only shows the
 * tournament, as text or JSON.
 */
#include "cli/PlayerCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/ListsText.h"
#include "cli/RecordFields.h"
#include "cli/RecordLookup.h"
#include "commands/CheckIn.h"
#include "commands/PlayerEditing.h"
#include "model/Tournament.h"

#include <ostream>

namespace mw {

int PlayerAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                     std::ostream& err) {
    // Fields are read before the session, so a bad field never opens the file.
    const auto changes = ReadFields(PlayerFields(), fields, "a player", err);
    if (!changes)
        return ExitUsage;
    // A new player is in no event, so the question of a new sex has nothing to warn about.
    CommandSession run(out, err, EditingAnswers(true));
    // Set inside the lambda and printed only when the session reports success.
    int32_t playerID = 0;
    const int status = run.Change(fileName, &Security::PlayersTab, [&] {
        Player* player = PlayerEditing::NewPlayer(run.Current(), run.Edits());
        if (!player)
            return false;
        ApplyFields(*changes, *player, run.Edits());
        playerID = player->PlayerID;
        return true;
    });
    // The identifier is printed only when the session succeeds, so a script reads it only after a
    // saved add.
    if (status == ExitSuccess)
        out << playerID << '\n';
    return status;
}

int PlayerEditCommand(const std::string& fileName, int32_t playerID, const std::vector<std::string>& fields,
                      bool yes, std::ostream& out, std::ostream& err) {
    // Editing with no fields is a usage error, while adding with none still creates a player.
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(PlayerFields(), fields, "a player", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::PlayersTab, [&] {
        Player* player = LookUpPlayer(run.Current(), playerID, err);
        if (!player)
            return false;
        ApplyFields(*changes, *player, run.Edits());
        return true;
    });
}

int PlayerDeleteCommand(const std::string& fileName, int32_t playerID, bool yes, std::ostream& out,
                        std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::PlayersTab, [&] {
        // The lookup comes first so that an unknown identifier is told on err; && stops before the
        // delete is tried.
        return LookUpPlayer(run.Current(), playerID, err) &&
               PlayerEditing::DeletePlayer(run.Current(), playerID, run.Edits());
    });
}

int PlayerListCommand(const std::string& fileName, const std::string& search, bool json, std::ostream& out,
                      std::ostream& err) {
    CommandSession run(out, err);
    return run.Show(fileName, [&](const Tournament& t) {
        return json ? JsonText(PlayersJson(t, search)) : PlayersText(t, search);
    });
}

namespace {

bool nothingToCheckIn(const CheckInRequest& r, std::ostream& err) {
    // An option that is present counts even when it holds false or zero, since each optional is
    // tested for presence, not value.
    if (r.CheckedIn || r.Paid || r.ReceivedPrize || r.AmountPaid || r.PaymentType || r.PaidDate)
        return false;
    err << "Nothing to change: give --checked-in, --paid, --prize, --amount, --payment-type or "
           "--paid-date.\n";
    return true;
}

// Each given value through its own command and right; the first refused stops the rest.
bool checkIn(Player& player, const CheckInRequest& r, EditPrompts& prompts) {
    // The && chain applies the values in this fixed order and stops at the first setter that
    // returns false. Setters before it have already run.
    return (!r.CheckedIn || CheckIn::SetCheckedIn(player, *r.CheckedIn, prompts)) &&
           (!r.Paid || CheckIn::SetPaid(player, *r.Paid, prompts)) &&
           (!r.ReceivedPrize || CheckIn::SetReceivedPrize(player, *r.ReceivedPrize, prompts)) &&
           (!r.AmountPaid || CheckIn::SetAmountPaid(player, *r.AmountPaid, prompts)) &&
           (!r.PaymentType || CheckIn::SetPaymentType(player, *r.PaymentType, prompts)) &&
           (!r.PaidDate || CheckIn::SetPaidDate(player, *r.PaidDate, prompts));
}

} // namespace

int CheckInCommand(const std::string& fileName, const CheckInRequest& request, std::ostream& out,
                   std::ostream& err) {
    if (nothingToCheckIn(request, err))
        return ExitUsage;
    // Check-in has no --yes, so any question a setter asks is not answered Yes and that change is
    // refused.
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::CheckInTab, [&] {
        Player* player = LookUpPlayer(run.Current(), request.PlayerID, err);
        // An unknown player returns false before checkIn runs.
        return player && checkIn(*player, request, run.Edits());
    });
}

} // namespace mw
