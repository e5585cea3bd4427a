/*
 * Carries out the Costs page's add and delete and the Cost Wizard's steps. The wizard's costs live
 * in costs_, built against the private scratch_ tournament with identifier 0, and reach the real
 * tournament only in Finish. Finish empties the tournament's costs, copies the wizard's in with
 * fresh identifiers and then recomputes every player's costs. Every change to the real costs is
 * announced through the prompts.
 */
#include "commands/CostEditing.h"

#include "model/Security.h"

#include <algorithm>

namespace mw::CostEditing {

namespace {

// Bound for SpinAmount only; the wizard's amounts use MaxAmount instead.
constexpr double MaxSpunAmount = 9'999'999;

} // namespace

Cost* NewCost(Tournament& tournament, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::CostAdd))
        return nullptr;
    // A new cost starts blank: no name, nothing to pay, not multiple and not required.
    Cost& cost = tournament.AddCost("", 0, 0, false, false);
    prompts.Notify(ChangeNotice::CostChanged(ChangeNotice::Action::Add, cost.CostID, true));
    return &cost;
}

bool DeleteCost(Tournament& tournament, int32_t costID, EditPrompts& prompts) {
    // The existence check comes first, so an unknown ID returns false without asking for the right
    // or confirming.
    if (!tournament.FindCost(costID) || !prompts.CheckRight(&Security::CostDelete) ||
        !prompts.AskYesNo("Are you sure you want to delete this cost?"))
        return false;
    tournament.DeleteCost(costID);
    // Players' costs are recomputed after the delete, so none still counts the removed cost.
    tournament.RefreshAllPlayerCosts();
    prompts.Notify(ChangeNotice::CostChanged(ChangeNotice::Action::Delete, costID, false));
    return true;
}

double SpinAmount(std::optional<double> amount, int step) {
    // Nothing counts as 0, so an empty field spun down gives -1; 9,999,999 spun up gives
    // 10,000,000, which is past the bound and becomes 0.
    const double spun = amount.value_or(0) + step;
    return spun > MaxSpunAmount || spun < -MaxSpunAmount ? 0 : spun;
}

bool CostWizard::MayOpen(EditPrompts& prompts) {
    return prompts.CheckRight(&Security::CostWizard);
}

void CostWizard::SetEventCount(int32_t count) {
    // Out-of-range answers are pulled in, e.g. 0 becomes 1 and 100000 becomes 99999.
    eventCount_ = std::clamp(count, 1, MaxEvents);
}

Cost& CostWizard::add(std::string name, int32_t eventNumber, bool required) {
    // Wizard costs get CostID 0 and belong to scratch_; Finish gives them real identifiers.
    return costs_.Add(std::make_unique<Cost>(scratch_, 0, std::move(name), 0, eventNumber, false, required));
}

Cost& CostWizard::EventCost(int32_t eventNumber) {
    // The first cost with this event number is reused, so re-entering the step keeps what was
    // typed there.
    if (Cost* found = costs_.FindFirst([&](const Cost& c) { return c.EventNumber == eventNumber; }))
        return *found;
    return add("Event " + std::to_string(eventNumber) + " Cost", eventNumber, false);
}

Cost* CostWizard::Dinner() {
    // The dinner is known by its name, event number 0 and not being required, so renaming it would
    // make it unfound.
    return costs_.FindFirst(
        [](const Cost& c) { return c.Name == "Dinner" && c.EventNumber == 0 && !c.Required; });
}

void CostWizard::SetDinner(bool offered) {
    Cost* dinner = Dinner();
    // Ticking twice makes one dinner, and unticking with none does nothing.
    if (offered && !dinner)
        add("Dinner", 0, false);
    if (!offered && dinner)
        costs_.Remove(dinner);
}

void CostWizard::SetDinnerMultiple(bool multiple) {
    if (Cost* dinner = Dinner())
        dinner->Multiple = multiple;
}

void CostWizard::SetDinnerAmount(double amount) {
    if (Cost* dinner = Dinner())
        dinner->Amount = std::clamp(amount, 0.0, MaxAmount);
}

Cost* CostWizard::RequiredCost() {
    // The last required cost is the one returned, so only it is renamed, priced or removed.
    return costs_.FindLast([](const Cost& c) { return c.Required; });
}

void CostWizard::SetRequired(bool required) {
    Cost* cost = RequiredCost();
    if (required && !cost)
        add("Insurance", 0, true);
    if (!required && cost)
        costs_.Remove(cost);
}

void CostWizard::SetRequiredName(std::string name) {
    if (Cost* cost = RequiredCost())
        cost->Name = std::move(name);
}

void CostWizard::SetRequiredAmount(double amount) {
    if (Cost* cost = RequiredCost())
        cost->Amount = std::clamp(amount, 0.0, MaxAmount);
}

void CostWizard::Finish(Tournament& tournament, EditPrompts& prompts) const {
    // The undo level is pushed before anything changes, so the deletes and adds below undo
    // together.
    prompts.PushUndo("Cost wizard adding costs");
    while (!tournament.Costs.empty()) {
        // Always deletes the front cost until none is left; each delete notice goes out before its
        // cost is removed.
        const int32_t costID = tournament.Costs[0].CostID;
        prompts.Notify(ChangeNotice::CostChanged(ChangeNotice::Action::Delete, costID, true));
        tournament.DeleteCost(costID);
    }
    for (const Cost& cost : costs_) {
        // Costs for events past the count are left out; e.g. with 2 events, event 3's cost is
        // skipped while the dinner and required costs (event 0) are always kept.
        if (cost.EventNumber > eventCount_)
            continue;
        Cost& added = tournament.Costs.Add(std::make_unique<Cost>(cost, tournament));
        added.CostID = tournament.NextCostID();
        prompts.Notify(ChangeNotice::CostChanged(ChangeNotice::Action::Add, added.CostID, true));
    }
    // Run once after all adds, so players' costs reflect the complete new set.
    tournament.RefreshAllPlayerCosts();
}

} // namespace mw::CostEditing
