#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Tournament;

// A short plain-text overview for organisers: dates, players, venues with their courts, costs, and
// each event with its entries and draws.
std::string SummaryText(const Tournament& tournament);

// An amount of money with two decimals: "12.50".
std::string MoneyText(double amount);

// The name the organiser sees for a court type; "" for a value that is no type.
std::string CourtTypeName(int32_t courtType);

} // namespace mw
