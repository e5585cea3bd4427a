#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class EditPrompts;
class Event;
class Tournament;

// The model of the event priority dialog: it edits copies of the events' priorities, listed in the
// order the scheduler takes the events, and writes them back only when applied. Cancelling is simply
// not calling Apply.
class EventPriorities {
public:
    struct Item {
        int32_t EventID = 0;
        std::string Name;
        int32_t Priority = 1;
        // Position of the event in the tournament, which orders events of equal priority.
        size_t TournamentIndex = 0;

        // "(" + priority + ") " + name
        std::string Text() const;
    };

    explicit EventPriorities(const Tournament& tournament);

    // In list order: priority ascending, then tournament order.
    const std::vector<Item>& Items() const { return items_; }
    std::vector<std::string> ItemTexts() const;

    // Replaces the selection by these list rows (rows past the end are ignored). The edit then shows
    // the priority of the first of them, without changing any priority.
    void SelectRows(const std::vector<size_t>& rows);
    // The selected rows in list order; the selection follows its events when the list is re-sorted.
    std::vector<size_t> SelectedRows() const;

    const std::string& PriorityText() const { return priorityText_; }
    // The edit's text changed. With events selected, a whole number becomes their priority and the list
    // is re-sorted; a negative number is replaced by "1"; any other text changes nothing.
    void SetPriorityText(const std::string& text);
    // The spin button: one more, or one less but not below 1. Nothing when the edit holds no number.
    void Up();
    void Down();

    // Writes the priorities back to the tournament's events of the same identifiers (events that have
    // gone meanwhile are skipped), tells the prompts of each, and returns the events whose priority
    // changed.
    std::vector<Event*> Apply(Tournament& tournament, EditPrompts& prompts) const;

private:
    static std::optional<int32_t> ParseWholeNumber(const std::string& text);
    void Sort();

    std::vector<Item> items_;
    std::vector<int32_t> selectedEventIDs_;
    std::string priorityText_;
};

} // namespace mw
