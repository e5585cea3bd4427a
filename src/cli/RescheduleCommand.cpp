/*
 * Reschedules a tournament file from a time read off the command line, then prints how many
 * matches moved and how many stayed. The time is checked before anything is opened. Opening,
 * rescheduling and saving run in that order, and the first that fails ends the command with
 * ExitFailure.
 */
#include "cli/RescheduleCommand.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/FieldValues.h"
#include "model/Tournament.h"
#include "scheduling/AutoScheduler.h"

#include <ostream>

namespace mw {

int RescheduleCommand(const std::string& fileName, const std::string& from, std::ostream& out,
                      std::ostream& err) {
    // An empty text reads as no date at all, which is no time to start from.
    const std::optional<DateTime> start = ParseDate(from);
    if (!start || *start == DateTime()) {
        TellUnreadable(from, "--from", DateWanted, err);
        return ExitUsage;
    }
    CommandSession run(out, err);
    if (!run.Open(fileName) || !run.Session().RescheduleFrom(*start) || !run.Save())
        return ExitFailure;
    int32_t placed = 0;
    int32_t kept = 0;
    // A match counts as placed only when it did not keep its place and has a court.
    run.Current().ForEachMatch([&](const Match& match) {
        if (KeepsItsPlace(match))
            ++kept;
        else if (match.CourtID != 0)
            ++placed;
    });
    out << "Rescheduled " << placed << " matches from " << DateText(*start) << "; " << kept
        << " kept their place.\n";
    return ExitSuccess;
}

} // namespace mw
