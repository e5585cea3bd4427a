/*
 * Adds, changes, deletes and lists the tournament's costs for scripts. Each editing command first
 * reads its NAME=VALUE fields and returns the usage status before the file is touched when they
 * cannot be read. It then makes its change inside CommandSession::Change under the Costs page's
 * right, so the file is saved only when the change succeeds and nothing was refused.
 */
#include "cli/CostCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/ListsText.h"
#include "cli/RecordFields.h"
#include "cli/RecordLookup.h"
#include "commands/CostEditing.h"
#include "model/Tournament.h"

#include <ostream>

namespace mw {

int CostAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                   std::ostream& err) {
    const auto changes = ReadFields(CostFields(), fields, "a cost", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    // Stays 0 unless the change ran to its end, and it is printed only on success, so a refused
    // check or a failed save prints no identifier.
    int32_t costID = 0;
    const int status = run.Change(fileName, &Security::CostsTab, [&] {
        Cost* cost = CostEditing::NewCost(run.Current(), run.Edits());
        if (!cost)
            return false;
        ApplyFields(*changes, *cost, run.Edits());
        costID = cost->CostID;
        return true;
    });
    if (status == ExitSuccess)
        out << costID << '\n';
    return status;
}

int CostEditCommand(const std::string& fileName, int32_t costID, const std::vector<std::string>& fields,
                    std::ostream& out, std::ostream& err) {
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(CostFields(), fields, "a cost", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::CostsTab, [&] {
        Cost* cost = LookUpCost(run.Current(), costID, err);
        if (!cost)
            return false;
        ApplyFields(*changes, *cost, run.Edits());
        return true;
    });
}

int CostDeleteCommand(const std::string& fileName, int32_t costID, bool yes, std::ostream& out,
                      std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::CostsTab, [&] {
        // The lookup comes first so that an unknown identifier is reported before DeleteCost runs;
        // the delete question is answered Yes only with --yes.
        return LookUpCost(run.Current(), costID, err) &&
               CostEditing::DeleteCost(run.Current(), costID, run.Edits());
    });
}

int CostListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    // Listing opens with the default answers and never saves.
    return run.Show(fileName,
                    [json](const Tournament& t) { return json ? JsonText(CostsJson(t)) : CostsText(t); });
}

} // namespace mw
