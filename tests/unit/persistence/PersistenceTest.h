/*
 * Provides a base fixture that runs every persistence test under a fixed clock, helpers that save
 * a tournament to bytes and load one from bytes, and a byte comparison that reports where two
 * buffers first differ. LoadFailure turns a thrown mw::Error into its message, so a test can
 * compare a whole load result with one string.
 */
#pragma once

#include "model/Clock.h"
#include "model/DateTime.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace mw::test {

// Time parts default to zero, so At(2027, 6, 5, 9) is 9:00 on that day.
inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int millisecond = 0) {
    return DateTime::FromCalendar(year, month, day, hour, minute, second, millisecond);
}

// Record constructors ask the clock for their defaults, so every test runs under a fixed one.
class PersistenceTest : public ::testing::Test {
protected:
    static DateTime TestNow() { return At(2024, 6, 1, 8, 0); }

    // The message of the mw::Error the load raised, or "" when it succeeded.
    static std::string LoadFailure(Tournament& tournament, std::string_view bytes,
                                   Progress* progress = nullptr) {
        BinaryReader reader(bytes);
        try {
            Load(tournament, reader, progress);
        } catch (const Error& error) {
            // Only mw::Error is caught; any other exception still escapes and fails the test.
            return error.what();
        }
        return {};
    }

    static std::string SaveBytes(Tournament& tournament, bool deep = true, Progress* progress = nullptr) {
        BinaryWriter writer;
        Save(tournament, writer, deep, progress);
        return writer.Take();
    }

    // clock_ is declared before scopedClock_, so it is built first and destroyed last, and it
    // outlives the ScopedClock that holds it for the whole test.
    FixedClock clock_{TestNow()};
    ScopedClock scopedClock_{clock_};
};

// Equal bytes, or a failure that names the first offset where they part.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // Stops at the first differing offset, or at the end of the shorter buffer when one is a
    // prefix of the other.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    auto hex = [at](const std::string& bytes) {
        std::string text;
        for (size_t i = at; i < bytes.size() && i < at + 16; ++i) {
            char buffer[4];
            // Casting to unsigned char makes bytes above 0x7F print as two hex digits; the
            // four-byte buffer holds two digits, a space and the terminator.
            std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(bytes[i]));
            text += buffer;
        }
        return text;
    };
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << " differ from offset " << at
           << ": actual " << hex(actual) << "expected " << hex(expected);
}

} // namespace mw::test
