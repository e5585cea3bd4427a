/*
 * Sets one round class's time per match on the tournament and then copies it into every event,
 * telling one tournament change followed by one update notice per event.
 */
#include "commands/TournamentEditing.h"

#include "commands/EventEditing.h"

#include <algorithm>

namespace mw::TournamentEditing {

void SetTimePerMatch(Tournament& tournament, size_t roundClass, int32_t minutes, EditPrompts& prompts) {
    // An unknown round class is ignored, and nothing is told.
    if (roundClass >= tournament.TimePerMatch.size())
        return;
    // Minutes out of range are pulled to the nearest bound rather than refused.
    minutes = std::clamp(minutes, EventEditing::MinMinutesPerMatch, EventEditing::MaxMinutesPerMatch);
    tournament.TimePerMatch[roundClass] = minutes;
    prompts.Notify(ChangeNotice::TournamentChanged(false));
    for (Event& event : tournament.Events) {
        event.TimePerMatch[roundClass] = minutes;
        prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, false));
    }
}

} // namespace mw::TournamentEditing
