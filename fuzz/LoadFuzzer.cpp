#include "model/Clock.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/TournamentFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes are a tournament file to the loader: it either loads them or raises mw::Error. Another
// exception, a crash, a leak or a sanitizer report is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Record constructors ask the clock; a fixed one keeps every run of an input the same.
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2024, 6, 1, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    mw::Tournament tournament;
    mw::BinaryReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        mw::Load(tournament, reader);
    } catch (const mw::Error&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
