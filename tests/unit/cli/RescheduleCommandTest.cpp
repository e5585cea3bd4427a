/*
 * Tests the reschedule command on the sample tournament after it has been scheduled and one result
 * recorded. It checks that --from is validated and required. A run moves the unplayed matches to
 * start from the given time while the played ones keep their time and court, and the report counts
 * both. The last test checks that a run on a tournament with no venue fails with the scheduler's
 * message.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// The sample scheduled afresh, then match 5 (the men's singles at 09:00 on the centre court) played.
class RescheduleCommandTest : public CliFileTest {
protected:
    // Scheduling with --yes answers the scheduler's question, and the result gives match 5 a
    // winner, so it must survive the reschedule unmoved.
    RescheduleCommandTest() {
        WriteFileBytes(file_, ReadFileBytes(MW_SAMPLE_FILE));
        EXPECT_EQ(Cli({"schedule", file_, "--yes"}).ExitCode, 0);
        EXPECT_EQ(Cli({"result", file_, "--match", "5", "--winner", "3", "--score", "6-1 6-1"}).ExitCode, 0);
    }

    const std::string file_ = File("sample.kvt");
};

TEST_F(RescheduleCommandTest, PlayedMatchesStayAndTheRestStartFromTheTime) {
    const std::string dateWanted = " of --from is not a date written YYYY-MM-DD or YYYY-MM-DD HH:MM.\n";
    // An empty --from is refused with the same message as an unreadable one, and a missing --from
    // is a usage error.
    RunCases(file_, {
                        {{"reschedule", file_, "--from", "noon"}, 2, "", "The value \"noon\"" + dateWanted},
                        {{"reschedule", file_, "--from", ""}, 2, "", "The value \"\"" + dateWanted},
                        {{"reschedule", file_}, 2, "", "--from is required", true},
                        // The sample's ten results of the morning and match 5 keep their place.
                        {{"reschedule", file_, "--from", "2027-06-05 12:00"},
                         0,
                         "Rescheduled 71 matches from 2027-06-05 12:00; 11 kept their place.\n"},
                    });
    // Stored times are ISO strings, so comparing them as text orders them by time.
    // "2027-06-05T12:00:00.000" compares at or above the prefix "2027-06-05T12:00". Matches with
    // CourtID 0 have no place and are not checked.
    for (const Json& event : Dump(file_).at("Events")) {
        for (const Json& draw : event.at("Draws")) {
            for (const Json& match : draw.at("Matches")) {
                const std::string start = match.at("StartTime").get<std::string>();
                SCOPED_TRACE("match " + std::to_string(match.at("MatchID").get<int>()) + " at " + start);
                if (match.at("MatchID") == 5) {
                    EXPECT_EQ(start, "2027-06-05T09:00:00.000");
                    EXPECT_EQ(match.at("CourtID"), 1);
                } else if (match.at("CourtID") != 0) {
                    EXPECT_GE(start, "2027-06-05T12:00");
                }
            }
        }
    }
}

TEST_F(RescheduleCommandTest, AFailedRunSaysWhyAndSavesNothing) {
    const std::string empty = File("empty.kvt");
    ASSERT_EQ(Cli({"new", empty}).ExitCode, 0);
    // With no venue the command exits 1 and passes on the scheduler's message after "Could not
    // reschedule:".
    RunCases(empty,
             {{{"reschedule", empty, "--from", "2027-06-05 12:00"},
               1,
               "",
               "Could not reschedule:\nPlease add at least one venue before trying to auto schedule\n\nIf "
               "the problem persist please contact support.\n"}});
}

} // namespace
} // namespace mw
