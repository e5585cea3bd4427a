#pragma once

#include "model/ChangeNotice.h"
#include "model/Cost.h"
#include "model/EditPrompts.h"
#include "model/Tournament.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// The rules of the Costs page and of the Cost Wizard.
namespace CostEditing {

// Null when the rights check refused.
Cost* NewCost(Tournament& tournament, EditPrompts& prompts);
// Deletes the cost once confirmed, also from every player. True when deleted.
bool DeleteCost(Tournament& tournament, int32_t costID, EditPrompts& prompts);

// Stores a field of the cost; every player's costs follow.
template <typename Value> void SetField(Cost& cost, Value Cost::*field, Value value, EditPrompts& prompts) {
    if (cost.*field == value)
        return;
    cost.*field = std::move(value);
    cost.Owner->RefreshAllPlayerCosts();
    prompts.Notify(ChangeNotice::CostChanged(ChangeNotice::Action::Update, cost.CostID, true));
}

// The spin button beside an amount: one more or one less (step +1 or -1); an amount that is no number
// (nothing) counts as 0, and a result beyond 9,999,999 either way becomes 0.
double SpinAmount(std::optional<double> amount, int step);

// The Cost Wizard's answers: it builds a new set of costs of its own and, on Finish, puts them in place
// of every cost of the tournament. Cancelling is simply not calling Finish.
class CostWizard {
public:
    static constexpr int32_t MaxEvents = 99999;
    // The largest amount the dinner and required costs take, cents included.
    static constexpr double MaxAmount = 99'999'999.99;

    // The wizard opens only when the CostWizard right allows it.
    static bool MayOpen(EditPrompts& prompts);

    // Step 1: "How many events are players allowed to enter?" (1 to 99999).
    int32_t EventCount() const { return eventCount_; }
    void SetEventCount(int32_t count);

    // Step 2, one per event number: the wizard's cost for it, made on first entering the step ("Event " +
    // n + " Cost", nothing to pay), the same cost when the step is entered again.
    Cost& EventCost(int32_t eventNumber);

    // Step 3: ticking makes (or finds) the "Dinner" cost, unticking discards it.
    void SetDinner(bool offered);
    Cost* Dinner();
    void SetDinnerMultiple(bool multiple);
    void SetDinnerAmount(double amount);

    // Step 4: ticking makes (or finds) a cost required of all players ("Insurance" to begin with);
    // unticking discards the last such cost.
    void SetRequired(bool required);
    Cost* RequiredCost();
    void SetRequiredName(std::string name);
    void SetRequiredAmount(double amount);

    // The wizard's costs in the order they were made.
    const CostVector& Costs() const { return costs_; }

    // "Finish": the tournament's costs are all deleted and the wizard's take their place with new
    // identifiers (event costs beyond the number of events are left out); every player's costs follow.
    void Finish(Tournament& tournament, EditPrompts& prompts) const;

private:
    Cost& add(std::string name, int32_t eventNumber, bool required);

    // The costs are built against a tournament of their own, which is never shown or saved.
    Tournament scratch_;
    CostVector costs_;
    int32_t eventCount_ = 3;
};

} // namespace CostEditing
} // namespace mw
