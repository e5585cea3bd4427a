/*
 * Checks the HTML draw export. MatchHTML writes one match as absolutely positioned DIV blocks: a
 * bracket frame or round-robin cell, names, result lines, information and venue. DrawHTML wraps a
 * whole draw's page, EventsIndexHTML links every draw, and DrawPageFileName and DrawPageFileNames
 * make the page file names. The fixture, built on ResultFixture, names the tournament with an
 * apostrophe and the venue with angle brackets, so escaping and name cleaning show in the expected
 * strings. Helpers add four singles teams, knock-out draws, and matches starting at 09:30 on court
 * 1 of that venue.
 */
#include "presentation/DrawHTML.h"

#include "presentation/HtmlText.h"
#include "unit/results/ResultFixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// Style tails that follow a text block's height. boldLine and plainLine keep the text on one line,
// and underlinedBold draws only a bottom border.
constexpr const char* boldLine = " font-size:12; font-weight:700; text-align:left;white-space: nowrap";
constexpr const char* plainLine = " font-size:12; text-align:left;white-space: nowrap";
constexpr const char* underlinedBold =
    " font-size:12; font-weight:700; text-align:left; border:thin solid; "
    "border-top-width: 0px; border-right-width: 0px; border-left-width: 0px;";

// One positioned block as the pages write it.
std::string block(int32_t top, int32_t left, int32_t width, const std::string& sizing,
                  const std::string& content) {
    // sizing is appended right after the width with no separator, so it has to start with its own
    // property, such as "height:10px;".
    return "<DIV STYLE=\"position:absolute;top:" + std::to_string(top) + "px;left:" + std::to_string(left) +
           "px;width:" + std::to_string(width) + "px;" + sizing + "\">" + content + "</DIV>";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class DrawHTMLTest : public ResultFixture {
protected:
    DrawHTMLTest() {
        // The apostrophe is dropped from page file names ("Clubs Open") and written as &#39; in
        // the page heading.
        t.Name = "Club's Open";
        // The angle brackets come out as &lt;Court&gt; wherever the venue is written.
        venueID = t.AddVenue("Centre <Court>", "").VenueID;
    }

    // A singles event whose teams are Bob Ray, Ann Lee, Cy Dunn and Dee Fox (team ids 1 to 4).
    Event& namedEvent(const std::string& name = "Men") {
        Event& event = t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles);
        for (const auto& [first, last] :
             {std::pair{"Bob", "Ray"}, {"Ann", "Lee"}, {"Cy", "Dunn"}, {"Dee", "Fox"}})
            event.AddTeam(0, t.AddPlayer(first, last).PlayerID, 0);
        return event;
    }

    static Draw& knockOut(Event& event, int32_t rounds, const std::string& name = "Main") {
        Draw& draw = event.AddDraw(name, 0, 0, Draw::KnockOut);
        draw.NumberOfRounds = rounds;
        return draw;
    }

    static Match& addMatch(Draw& draw, int32_t matchID, int32_t round, int32_t position) {
        return draw.Matches.Add(std::make_unique<Match>(draw, matchID, round, position));
    }

    // Teams, a start, a venue and court, and optionally a result.
    Match& scheduled(Match& match, int32_t team1, int32_t team2, int32_t winner = 0,
                     const std::string& score = "") const {
        match.Team1ID = team1;
        match.Team2ID = team2;
        match.StartTime = DateTime::FromCalendar(2027, 6, 5, 9, 30);
        match.VenueID = venueID;
        // With a court set, the start counts as the match's time; with court 0 it shows only when
        // ManuallyScheduled is set.
        match.CourtID = 1;
        match.WinnerTeamID = winner;
        match.Scores = score;
        return match;
    }

    int32_t venueID = 0;
};

// Round 0, position 3, with 70-pixel rows: each first-round position takes two rows, so the frame
// starts at 3 × 140 + 35 = 455 and is 200 wide, 70 high and open on the left. Texts sit 3 in and
// are 194 wide. The first name is 20 above the frame, a result line sits at its top, the bold
// winner is 20 above its bottom and another result line is at the bottom. The information line is
// 1 down and the venue 15 down. First-round result lines are empty.
TEST_F(DrawHTMLTest, FirstRoundKnockOutBoxIsTheBracketFrameWithNamesInformationAndVenue) {
    Draw& draw = knockOut(namedEvent(), 3);
    const Match& match = scheduled(addMatch(draw, 7, 0, 3), 1, 2, 2, "6-4 6-4");
    EXPECT_EQ(MatchHTML(match, 0, 0, true, 70, 200),
              "<DIV STYLE=\"position:absolute;top:455px;left:0px;width:200px;height:70px; border:thin solid; "
              "border-width: 2px;border-left-width: 0px;\"></DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:435px;left:3px;width:194px;height:10px; font-size:12; "
              "text-align:left;white-space: nowrap\">Bob Ray</DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:455px;left:3px;width:194px;height:10px; font-size:12; "
              "font-weight:700; text-align:left;white-space: nowrap\"></DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:505px;left:3px;width:194px;height:10px; font-size:12; "
              "font-weight:700; text-align:left;white-space: nowrap\">Ann Lee</DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:525px;left:3px;width:194px;height:10px; font-size:12; "
              "font-weight:700; text-align:left;white-space: nowrap\"></DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:456px;left:3px;width:194px;height:10px; font-size:12; "
              "text-align:left;\">(7) Jun 05, 2027 9:30 AM</DIV>\r\n"
              "<DIV STYLE=\"position:absolute;top:470px;left:3px;width:194px;height:10px; font-size:12; "
              "text-align:left;white-space: nowrap\">Centre &lt;Court&gt;</DIV>\r\n");
}

// A third-place match of round 2 sits one column beyond its round, at 600, and 175 down; it is 70
// high and open on the right. Its own score stands under the second name. Its winner and score are
// repeated in borderless blocks one column to the left, at 400, with the score given a top border.
TEST_F(DrawHTMLTest, ThirdPlaceBoxOpensToTheRightAndShowsItsWinnerBesideIt) {
    Draw& draw = knockOut(namedEvent(), 3);
    Match& match = scheduled(addMatch(draw, 8, 2, 1), 3, 4, 4, "6-3");
    match.ThirdPlaceMatch = true;
    match.FeederMatch1ID = 5;
    match.FeederMatch2ID = 6;
    match.StartTime = DateTime::FromCalendar(2027, 6, 5, 14, 0);
    EXPECT_EQ(
        MatchHTML(match, 0, 0, true, 70, 200),
        "<DIV STYLE=\"position:absolute;top:175px;left:600px;width:200px;height:70px; border:thin solid; "
        "border-width: 2px;border-right-width: 0px;\"></DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:155px;left:603px;width:194px;height:10px; font-size:12; "
        "text-align:left;white-space: nowrap\">Cy Dunn</DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:175px;left:603px;width:194px;height:10px; font-size:12; "
        "font-weight:700; text-align:left;white-space: nowrap\"></DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:225px;left:603px;width:194px;height:10px; font-size:12; "
        "font-weight:700; text-align:left;white-space: nowrap\">Dee Fox</DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:245px;left:603px;width:194px;height:10px; font-size:12; "
        "font-weight:700; text-align:left;white-space: nowrap\">6-3</DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:188px;left:603px;width:194px;height:10px; font-size:12; "
        "text-align:left;\">(8) Jun 05, 2027 2:00 PM</DIV>\r\n"
        "<DIV STYLE=\"position:absolute;top:210px;left:603px;width:194px;height:10px; font-size:12; "
        "text-align:left;white-space: nowrap\">Centre &lt;Court&gt;</DIV>"
        "<DIV STYLE=\"position:absolute;top:190px;left:400px;width:200px;height:70px; font-size:12; "
        "font-weight:700; text-align:left;white-space: nowrap; border:thin solid; border-width: 0px;\">"
        "Dee Fox</DIV>"
        "<DIV STYLE=\"position:absolute;top:210px;left:400px;width:200px;height:70px; font-size:12; "
        "font-weight:700; text-align:left;white-space: nowrap; border:thin solid; border-width: 0px; "
        "border-top-width: 2px;\">6-3</DIV>\r\n");
}

TEST_F(DrawHTMLTest, KnockOutFramesGrowWithTheRound) {
    struct Case {
        int32_t round, position;
        bool third;
        int32_t x0, y0;
        std::string frame;
    };
    // The usual bracket frame style: a 2-pixel border without its left side.
    const std::string openLeft = " border:thin solid; border-width: 2px;border-left-width: 0px;";
    // Frames double in height each round and move 200 right per round from x0. Round 1 is 140 high
    // at 70. Round 2 from (200, 200) is 280 high, at 200 + 140 = 340 and left 600. A third-place
    // match of round 2 from the same origin sits at 800 and 200 + 175 = 375, only 70 high.
    const Case cases[] = {
        {0, 3, false, 0, 0, block(455, 0, 200, "height:70px;" + openLeft, "")},
        {1, 0, false, 0, 0, block(70, 200, 200, "height:140px;" + openLeft, "")},
        {2, 0, false, 200, 200, block(340, 600, 200, "height:280px;" + openLeft, "")},
        {2, 1, true, 200, 200,
         block(375, 800, 200, "height:70px; border:thin solid; border-width: 2px;border-right-width: 0px;",
               "")},
    };
    Draw& draw = knockOut(namedEvent(), 3);
    for (const Case& c : cases) {
        Match& match = addMatch(draw, 1, c.round, c.position);
        match.ThirdPlaceMatch = c.third;
        const std::string html = MatchHTML(match, c.x0, c.y0, true, 70, 200);
        // Compares only the frame block and the line break after it.
        EXPECT_EQ(html.substr(0, c.frame.size() + 2), c.frame + "\r\n") << c.round << "/" << c.position;
    }
}

// The semi-final's second team is 0, so its place shows "From (2)", naming the feeder that will
// supply it. Its top result line carries feeder 1's score, and the bottom one stays empty because
// feeder 2 has no winner. In the final, the line under the winning second team carries the final's
// own score, "7-6".
TEST_F(DrawHTMLTest, ResultLinesShowTheFeedingScoreAndInTheFinalTheFinalsScore) {
    Draw& draw = knockOut(namedEvent(), 3);
    scheduled(addMatch(draw, 1, 0, 0), 1, 2, 1, "6-1 6-1");
    scheduled(addMatch(draw, 2, 0, 1), 3, 4);
    Match& semi = scheduled(addMatch(draw, 5, 1, 0), 1, 0);
    semi.FeederMatch1ID = 1;
    semi.FeederMatch2ID = 2;
    Match& final = scheduled(addMatch(draw, 7, 2, 0), 1, 3, 3, "7-6");
    final.FeederMatch1ID = 5;
    final.FeederMatch2ID = 6;

    const std::string fixedBold = "height:10px;" + std::string(boldLine);
    // Round 1 at (0, 0): H 140, top 70, left 200.
    std::string html = MatchHTML(semi, 0, 0, true, 70, 200);
    EXPECT_TRUE(contains(html, block(70, 203, 194, fixedBold, "6-1 6-1"))) << html;
    EXPECT_TRUE(contains(html, block(210, 203, 194, fixedBold, ""))) << "the second semi has no winner yet";
    EXPECT_TRUE(contains(html, block(190, 203, 194, "height:10px;" + std::string(plainLine), "From (2)")));

    // A default DateTime means no start, and without a start the result lines are left empty.
    semi.StartTime = DateTime();
    html = MatchHTML(semi, 0, 0, true, 70, 200);
    EXPECT_TRUE(contains(html, block(70, 203, 194, fixedBold, ""))) << "no start, no result lines";

    // The final at (0, 0): H 280, top 140, left 400; team 2 won.
    html = MatchHTML(final, 0, 0, true, 70, 200);
    EXPECT_TRUE(contains(html, block(140, 403, 194, fixedBold, "")));
    EXPECT_TRUE(contains(html, block(420, 403, 194, fixedBold, "7-6")));
    EXPECT_TRUE(contains(html, block(400, 403, 194, "height:10px;" + std::string(boldLine), "Cy Dunn")));
}

// Round 2, position 1 from (10, 20): rounds run down and positions across in 200-pixel cells, so
// the frame is at 20 + 2 × 200 = 420 and 10 + 200 = 210. Texts are 20 in and 160 wide, with
// wrapping allowed. The winner and score are at the top, information and venue in the middle, and
// the loser 20 above the bottom.
TEST_F(DrawHTMLTest, RoundRobinCellHasItsContentOnlyOnceTheMatchIsScheduled) {
    Event& event = namedEvent();
    Draw& draw = event.AddDraw("Group", 0, 0, Draw::RoundRobin);
    Match& match = scheduled(addMatch(draw, 3, 2, 1), 1, 2, 1, "21-15");
    const std::string frame = "<DIV STYLE=\"position:absolute;top:420px;left:210px;width:200px;height:200px; "
                              "border:thin solid; border-width: 2px;\"></DIV>\r\n";
    EXPECT_EQ(
        MatchHTML(match, 10, 20, false, 70, 200),
        frame + "<DIV STYLE=\"position:absolute;top:500px;left:230px;width:160px;height:10px; font-size:12; "
                "text-align:left;\">(3) Jun 05, 2027 9:30 AM</DIV>"
                "<DIV STYLE=\"position:absolute;top:520px;left:230px;width:160px;height:10px; font-size:12; "
                "text-align:left;\">Centre &lt;Court&gt;</DIV>\r\n"
                "<DIV STYLE=\"position:absolute;top:440px;left:230px;width:160px;height:20px; font-size:12; "
                "font-weight:700; text-align:left;white-space: wrap\">Bob Ray</DIV>"
                "<DIV STYLE=\"position:absolute;top:465px;left:230px;width:160px;height:20px; font-size:12; "
                "font-weight:700; text-align:left;white-space: wrap\">21-15</DIV>\r\n"
                "<DIV STYLE=\"position:absolute;top:580px;left:230px;width:160px;height:20px; font-size:12; "
                "text-align:left;white-space: wrap\">Ann Lee</DIV>\r\n");

    match.StartTime = DateTime();
    // Without a start only the cell's frame is written.
    EXPECT_EQ(MatchHTML(match, 10, 20, false, 70, 200), frame);
}

// A start only counts as the match's time once the scheduler (with a court) or a person set it.
TEST_F(DrawHTMLTest, InformationLineAndVenueFollowTheTournamentOptionsAndTheSchedule) {
    struct Case {
        bool showTimes, showVenue;
        int32_t courtID;
        bool manual;
        std::string information;
        bool venueShown;
    };
    // Turning match times off, or a court of 0 without manual scheduling, leaves only "(7) "; the
    // venue line follows ShowVenue alone.
    const Case cases[] = {
        {true, true, 1, false, "(7) Jun 05, 2027 9:30 AM", true},   {false, true, 1, false, "(7) ", true},
        {true, false, 1, false, "(7) Jun 05, 2027 9:30 AM", false}, {true, true, 0, false, "(7) ", true},
        {true, true, 0, true, "(7) Jun 05, 2027 9:30 AM", true},
    };
    Draw& draw = knockOut(namedEvent(), 3);
    Match& match = scheduled(addMatch(draw, 7, 0, 0), 1, 2);
    // Options and match fields carry over between cases, so each case sets all four.
    for (const Case& c : cases) {
        t.ShowMatchTimesOnDraws = c.showTimes;
        t.ShowVenue = c.showVenue;
        match.CourtID = c.courtID;
        match.ManuallyScheduled = c.manual;
        const std::string html = MatchHTML(match, 0, 0, true, 70, 200);
        EXPECT_TRUE(contains(html, ">" + c.information + "</DIV>")) << html;
        EXPECT_EQ(contains(html, "Centre &lt;Court&gt;"), c.venueShown) << html;
    }
}

TEST_F(DrawHTMLTest, IndexLinksEveryDrawWithAGapBetweenEvents) {
    Event& men = t.AddEvent("Men & Boys", t.StartDate, 0, 0, Event::MensSingles);
    men.AddDraw("A", 0, 0, Draw::KnockOut);
    men.AddDraw("B", 0, 0, Draw::KnockOut);
    t.AddEvent("Women", t.StartDate, 0, 0, Event::WomansSingles).AddDraw("A", 0, 0, Draw::RoundRobin);
    const std::string style = "; left: 25%; width: 100%; text-align: center; align:center;\">";
    // Links step 20 pixels within an event and leave an extra 20 between events: 150, 170, then
    // 210. "&" is escaped both in the link and in its text, and the apostrophe is gone from the
    // file name.
    EXPECT_EQ(EventsIndexHTML(t, DrawPageFileNames(t)),
              "<DIV STYLE=\"height=250;\">\r\n"
              "<DIV STYLE=\"position: absolute; top: 150" +
                  style +
                  "<a href=\"Clubs Open-Men &amp; Boys-A.html\">Men &amp; Boys A</a></DIV>\r\n"
                  "<DIV STYLE=\"position: absolute; top: 170" +
                  style +
                  "<a href=\"Clubs Open-Men &amp; Boys-B.html\">Men &amp; Boys B</a></DIV>\r\n"
                  "<DIV STYLE=\"position: absolute; top: 210" +
                  style +
                  "<a href=\"Clubs Open-Women-A.html\">Women A</a></DIV>\r\n"
                  "</DIV>\r\n");
}

TEST_F(DrawHTMLTest, PageFileNameDropsQuotesAndCannotLeaveTheFolder) {
    Event& event = t.AddEvent("Men/Women", t.StartDate, 0, 0, Event::MixedDoubles);
    const Draw& draw = event.AddDraw("\"Top\" Flight", 0, 0, Draw::KnockOut);
    // The slash becomes "_" and the quotes are dropped; in "../.." each slash is replaced too, so
    // no path separator survives.
    EXPECT_EQ(DrawPageFileName(t, event, draw), "Clubs Open-Men_Women-Top Flight.html");
    t.Name = "../..";
    event.Name = "x";
    EXPECT_EQ(DrawPageFileName(t, event, draw), "_.._..-x-Top Flight.html");
}

// Checks only how multi-byte sequences are framed. A lead byte of 0xC0 or more announces one to
// three continuation bytes of the form 10xxxxxx. A stray continuation byte, or a sequence cut
// short at the end, makes the text invalid.
bool IsUtf8(const std::string& text) {
    size_t following = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (following > 0) {
            if ((byte & 0xC0) != 0x80)
                return false;
            --following;
        } else if (byte >= 0xC0) {
            following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        } else if (byte >= 0x80) {
            return false;
        }
    }
    return following == 0;
}

// Gives an empty string for zero or negative counts.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Page names are file names: under the limit, cut between characters, and one file per draw also
// where the system ignores case. The index links exactly these names.
TEST_F(DrawHTMLTest, PageNamesAreShortUniqueAndWhatTheIndexLinks) {
    struct Case {
        std::string what, event;
        std::vector<std::string> draws, names;
    };
    const std::string club = "Clubs Open-";
    const std::string emoji = "\U0001F3BE";
    const std::string cyrillic = Repeated("Соревнование", 10);
    const std::string cjk = Repeated("网球", 40);
    // "Clubs Open-" is 11 bytes and ".html" 5, so 184 bytes of name make 200. Two draws of one
    // long event cut to the same name, so the second gets "~2" and two fewer name bytes (182).
    // Cyrillic letters take two bytes, so 184 ends between letters. CJK characters take three, so
    // the cut backs off to 183. With emoji of four bytes, "E-" and 45 of them fill 198. A 46th
    // would pass the limit and is dropped, and the name, now equal to the first, gets "~2".
    const Case cases[] = {
        {"long Latin, alike up to the cut",
         std::string(300, 'E'),
         {"A", "B"},
         {club + std::string(184, 'E') + ".html", club + std::string(182, 'E') + "~2.html"}},
        {"long Cyrillic", cyrillic, {"Main"}, {club + cyrillic.substr(0, 184) + ".html"}},
        {"long CJK, cut inside a character", cjk, {"Main"}, {club + cjk.substr(0, 183) + ".html"}},
        {"emoji at the limit and one past it",
         "E",
         {Repeated(emoji, 45), Repeated(emoji, 46)},
         {club + "E-" + Repeated(emoji, 45) + ".html", club + "E-" + Repeated(emoji, 45) + "~2.html"}},
        {"names that differ in replaced characters or case",
         "Open",
         {"A/B", "A?B", "a_b", "Дети", "ДЕТИ"},
         {club + "Open-A_B.html", club + "Open-A_B~2.html", club + "Open-a_b~3.html", club + "Open-Дети.html",
          club + "Open-ДЕТИ~2.html"}},
        {"a name the site's own files take", "Taken", {"A"}, {club + "Taken-A~2.html"}},
    };
    for (const Case& c : cases) {
        Event& event = t.AddEvent(c.event, t.StartDate, 0, 0, Event::MensSingles);
        for (const std::string& draw : c.draws)
            event.AddDraw(draw, 0, 0, Draw::KnockOut);
    }
    // "A/B" and "A?B" both become "A_B", and "a_b" matches them except for case, so the three get
    // no suffix, "~2" and "~3"; "ДЕТИ" likewise gets "~2" after "Дети". The second argument lists
    // names already taken, matched regardless of case, so the "Taken" draw moves to "~2".
    const DrawPageNames names = DrawPageFileNames(t, {"clubs open-taken-a.HTML"});
    const std::string index = EventsIndexHTML(t, names);
    std::set<std::wstring> keys;
    size_t at = 0;
    for (const Case& c : cases) {
        // Relies on t.Events holding the cases' events from index 0 in the order they were added.
        const Event& event = t.Events[at++];
        for (size_t i = 0; i < c.draws.size(); ++i) {
            const std::string& name = names.at(&event.Draws[i]);
            EXPECT_EQ(name, c.names[i]) << c.what;
            EXPECT_LE(name.size(), MaxPageNameBytes) << c.what;
            EXPECT_TRUE(IsUtf8(name)) << c.what;
            // FileNameKey is the key under which names must differ; a failed insert means two
            // draws would share one file.
            EXPECT_TRUE(keys.insert(FileNameKey(name)).second) << c.what;
            EXPECT_TRUE(contains(index, "<a href=\"" + name + "\">")) << c.what;
        }
    }
    // Every draw got a name, and no two names share a key.
    EXPECT_EQ(names.size(), keys.size());
}

TEST_F(DrawHTMLTest, DrawPageHeightFollowsTheRounds) {
    struct Case {
        int32_t drawType, rounds;
        int64_t height;
    };
    // Knock-out pages are 70 × 2^rounds + 250 high, so 3 rounds give 560 + 250 = 810. Round robin
    // uses one round fewer, so 4 rounds also give 810, and 32 rounds need a 64-bit height.
    const Case cases[] = {
        {Draw::KnockOut, 3, 810},
        {Draw::KnockOut, 2, 530},
        {Draw::RoundRobin, 3, 530},
        {Draw::RoundRobin, 4, 810},
        {Draw::RoundRobin, 32, 150323855610}, // a large group: 70 x 2^31 + 250, past 32 bits
    };
    Event& event = namedEvent();
    for (const Case& c : cases) {
        Draw& draw = event.AddDraw("D", 0, 0, c.drawType);
        draw.NumberOfRounds = c.rounds;
        const std::string html = DrawHTML(draw);
        const std::string wrapper = "<DIV STYLE=\"height=" + std::to_string(c.height) + ";\">\r\n";
        EXPECT_EQ(html.substr(0, wrapper.size()), wrapper) << c.drawType << "/" << c.rounds;
        EXPECT_EQ(html.substr(html.size() - 8), "</DIV>\r\n");
        // Writing a page also leaves the draw's origin at (200, 200).
        EXPECT_EQ(draw.OriginX, 200);
        EXPECT_EQ(draw.OriginY, 200);
    }
}

TEST_F(DrawHTMLTest, KnockOutPageNamesTheWinnerBesideTheFinal) {
    Event& event = eventWithMain(8, "Men");
    generate(event);
    Draw& main = event.Draws[0];
    ASSERT_EQ(main.NumberOfRounds, 3);
    // The heading sits at (150, 200), above the bracket, with the apostrophe escaped.
    const std::string heading =
        "<DIV STYLE=\"height=810;\">\r\n"
        "<DIV STYLE=\"position:absolute;top:150px;left:200px;width:500px;height:10px; "
        "font-size:14; font-weight:700; text-align:left; border-bottom-width: 2px;\">"
        "Club&#39;s Open - Men - Main</DIV>\r\n";
    // From the (200, 200) origin the final of three rounds spans 340 to 620. The winner line is at
    // its middle, 480, and starts at 200 + 3 × 200 + 1 = 801, with the final's score 20 below.
    // Before play both are empty.
    const std::string noWinner =
        "\r\n" + block(480, 801, 400, "height:10px;" + std::string(underlinedBold), "") + "\r\n\r\n" +
        block(500, 801, 400, "height:10px; font-size:12; font-weight:700; text-align:left;", "") + "\r\n";
    std::string html = DrawHTML(main);
    EXPECT_EQ(html.substr(0, heading.size()), heading);
    EXPECT_TRUE(contains(html, noWinner + "</DIV>\r\n")) << html;
    // A second-round match without its teams names its first feeder.
    EXPECT_TRUE(contains(html, ">From (" + std::to_string(at(main, 1, 0).FeederMatch1ID) + ")</DIV>"));

    for (int32_t round = 0; round < 3; ++round) {
        // 4 >> round gives the matches per round: 4, 2 and 1.
        for (int32_t position = 0; position < (4 >> round); ++position)
            playFor(at(main, round, position), 1);
    }
    Match& final = at(main, 2, 0);
    final.StartTime = DateTime::FromCalendar(2027, 6, 6, 15, 0);
    final.Scores = "6-0 6-0";
    ASSERT_NE(main.WinnerTeamID, 0);
    html = DrawHTML(main);
    const std::string winner = event.TeamDisplayNameByID(main.WinnerTeamID, false);
    EXPECT_TRUE(contains(html, block(480, 801, 400, "height:10px;" + std::string(underlinedBold), winner)));
    EXPECT_TRUE(
        contains(html, block(500, 801, 400, "height:10px; font-size:12; font-weight:700; text-align:left;",
                             "6-0 6-0")));
}

TEST_F(DrawHTMLTest, MainDrawListsRankedTeamsAndASubDrawDoesNot) {
    Event& event = namedEvent();
    // Ranks go to Dee Fox (1) and Ann Lee (2), but the list follows event order, so Ann Lee comes
    // first.
    event.Teams[3].Rank = 1;
    event.Teams[1].Rank = 2;
    Draw& main = event.AddDraw("Group", 0, 0, Draw::RoundRobin);
    main.NumberOfRounds = 3;
    // Plate names main's DrawID, and its page lists no ranked teams.
    Draw& plate = event.AddDraw("Plate", 1, main.DrawID, Draw::KnockOut);
    plate.NumberOfRounds = 2;

    const std::string style = "height:10px;" + std::string(underlinedBold);
    const std::string html = DrawHTML(main);
    // Round robin: the column is right of BoxWidth x (rounds + 1); teams in event order, 35 apart, then
    // the group's standings.
    const std::string standings = "<table class=\"standings\">\r\n<tr><th>#</th><th>Team</th><th>Played</th>"
                                  "<th>Won</th><th>Lost</th><th>Sets</th><th>Games</th></tr>\r\n</table>";
    // The column starts at 1000 = 200 + 200 × (3 + 1), with entries 35 apart from 150; the
    // standings table follows at 220 with its seven headings and no team rows.
    EXPECT_TRUE(contains(html, "\r\n" + block(150, 1000, 400, style, "Ann Lee (2)") + "\r\n\r\n" +
                                   block(185, 1000, 400, style, "Dee Fox (1)") + "\r\n\r\n" +
                                   block(220, 1000, 400, "", standings) + "\r\n</DIV>\r\n"))
        << html;
    EXPECT_FALSE(contains(DrawHTML(plate), "(1)"));
    EXPECT_FALSE(contains(DrawHTML(plate), "Ann Lee"));
}

TEST_F(DrawHTMLTest, TournamentTextsAreEscapedEverywhere) {
    // Every tournament text here carries markup, and none of it may come through raw, either in
    // the page or in the index.
    Event& event = t.AddEvent("<b>Open</b>", t.StartDate, 0, 0, Event::MensSingles);
    event.AddTeam(1, t.AddPlayer("<script>", "x").PlayerID, 0);
    event.AddTeam(0, t.AddPlayer("Ann", "\"Lee\"").PlayerID, 0);
    Draw& draw = knockOut(event, 1);
    scheduled(addMatch(draw, 1, 0, 0), 1, 2, 1, "<i>6-0</i>");
    draw.WinnerTeamID = 1;

    const std::string page = DrawHTML(draw);
    const std::string index = EventsIndexHTML(t, DrawPageFileNames(t));
    for (const std::string& html : {page, index}) {
        EXPECT_FALSE(contains(html, "<script>")) << html;
        EXPECT_FALSE(contains(html, "<b>")) << html;
        EXPECT_FALSE(contains(html, "<i>")) << html;
    }
    EXPECT_TRUE(contains(page, ">&lt;script&gt; x (1)</DIV>"));
    EXPECT_TRUE(contains(page, ">Ann &quot;Lee&quot;</DIV>"));
    EXPECT_TRUE(contains(page, ">&lt;i&gt;6-0&lt;/i&gt;</DIV>"));
    // In the file name the markup's "<", ">" and "/" become "_", while the link text keeps them
    // escaped.
    EXPECT_TRUE(
        contains(index, "href=\"Clubs Open-_b_Open__b_-Main.html\">&lt;b&gt;Open&lt;/b&gt; Main</a>"));
}

} // namespace
} // namespace mw::test
