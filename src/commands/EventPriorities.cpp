/*
 * Holds a working copy of each event's ID, name and priority, sorted by priority and then by
 * position in the tournament, with the selection kept as event IDs so it survives each re-sort.
 * SelectRows loads the first selected item's priority into the edit text. SetPriorityText, Up and
 * Down parse that text and write the number into every selected item before re-sorting. Nothing
 * reaches the tournament until Apply copies the changed priorities back by event ID and notifies
 * the prompts of each.
 */
#include "commands/EventPriorities.h"

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Event.h"
#include "model/Tournament.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace mw {

std::string EventPriorities::Item::Text() const {
    return "(" + std::to_string(Priority) + ") " + Name;
}

EventPriorities::EventPriorities(const Tournament& tournament) {
    for (const Event& event : tournament.Events)
        items_.push_back({event.EventID, event.Name, event.Priority, items_.size()});
    // Sorted here already, so the rows given to SelectRows refer to list order from the start.
    Sort();
}

std::vector<std::string> EventPriorities::ItemTexts() const {
    std::vector<std::string> texts;
    for (const Item& item : items_)
        texts.push_back(item.Text());
    return texts;
}

void EventPriorities::SelectRows(const std::vector<size_t>& rows) {
    selectedEventIDs_.clear();
    for (const size_t row : rows) {
        // The selection is stored as event IDs rather than rows, so it still names the same events
        // after SetPriorityText re-sorts the list.
        if (row < items_.size())
            selectedEventIDs_.push_back(items_[row].EventID);
    }
    // An out-of-range first row leaves the edit text as it was, even when later rows were valid
    // and got selected.
    if (rows.empty() || rows.front() >= items_.size())
        return;
    // Showing the clicked item's priority is not an edit, so no priority changes here.
    priorityText_ = std::to_string(items_[rows.front()].Priority);
}

std::vector<size_t> EventPriorities::SelectedRows() const {
    std::vector<size_t> rows;
    for (size_t row = 0; row < items_.size(); ++row) {
        // Each list row is tested against the selected IDs, so rows come back in current list
        // order whatever order SelectRows received them in.
        if (std::ranges::find(selectedEventIDs_, items_[row].EventID) != selectedEventIDs_.end())
            rows.push_back(row);
    }
    return rows;
}

void EventPriorities::SetPriorityText(const std::string& text) {
    priorityText_ = text;
    // The text is stored first, so the edit keeps what was typed even when nothing is selected or
    // it is not a number.
    if (selectedEventIDs_.empty())
        return;
    const std::optional<int32_t> number = ParseWholeNumber(text);
    if (!number)
        return;
    if (*number < 0) {
        // Calling again with "1" rewrites the text and sets every selected priority to 1: typing
        // "-5" ends with the edit showing "1".
        SetPriorityText("1");
        return;
    }
    // The scheduler takes priorities from 1 upwards and would never reach a 0, so 0 counts as 1. The
    // text stays as typed so that typing is not disturbed.
    const int32_t priority = std::max(*number, 1);
    for (Item& item : items_) {
        if (std::ranges::find(selectedEventIDs_, item.EventID) != selectedEventIDs_.end())
            item.Priority = priority;
    }
    // Re-sorting moves the selected items; SelectedRows then reports their new rows.
    Sort();
}

void EventPriorities::Up() {
    const std::optional<int32_t> number = ParseWholeNumber(priorityText_);
    // The maximum check keeps *number + 1 from overflowing int32_t; at the maximum Up does
    // nothing.
    if (!number || *number == std::numeric_limits<int32_t>::max())
        return;
    SetPriorityText(std::to_string(*number + 1));
}

void EventPriorities::Down() {
    const std::optional<int32_t> number = ParseWholeNumber(priorityText_);
    if (!number)
        return;
    // std::max(number, 2) - 1 turns 5 into 4, keeps 1 and 0 at 1, and turns a negative such as -3
    // into 1.
    SetPriorityText(std::to_string(std::max(*number, 2) - 1));
}

std::vector<Event*> EventPriorities::Apply(Tournament& tournament, EditPrompts& prompts) const {
    std::vector<Event*> changed;
    for (const Item& item : items_) {
        Event* event = tournament.FindEvent(item.EventID);
        // Only items whose priority differs from the event's are written and reported, and an ID
        // with no event is skipped, so applying without edits returns an empty list.
        if (!event || event->Priority == item.Priority)
            continue;
        event->Priority = item.Priority;
        prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event->EventID, false));
        changed.push_back(event);
    }
    return changed;
}

std::optional<int32_t> EventPriorities::ParseWholeNumber(const std::string& text) {
    int32_t number = 0;
    const char* const end = text.data() + text.size();
    // from_chars takes an optional leading minus but no plus or spaces, and the whole text must be
    // consumed: "12" parses, while "12a", " 12" and an empty text do not, and values outside
    // int32_t fail.
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || rest != end)
        return std::nullopt;
    return number;
}

void EventPriorities::Sort() {
    // Ties fall back to TournamentIndex, which differs for every item, so the order is total and a
    // plain sort is enough.
    std::ranges::sort(items_, [](const Item& a, const Item& b) {
        if (a.Priority != b.Priority)
            return a.Priority < b.Priority;
        return a.TournamentIndex < b.TournamentIndex;
    });
}

} // namespace mw
