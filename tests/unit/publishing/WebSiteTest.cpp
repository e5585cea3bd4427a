/*
 * Tests the web site writer against a minimal template set installed in a temporary application
 * directory. The templates separate tags with |, # and / and wrap pages in [ ], so a test can read
 * a page and see which fragment each tag produced; the index page's <#NOSUCHTAG> comes out empty.
 * The tests cover which pages and files are written, the venue, cost and registration fragments,
 * escaping of names in files and markup, and the order of play page. They also check that
 * SitePages makes the same pages WebSite writes, that failed saves leave an earlier site
 * untouched, the error messages, and an FTP upload to a local test server.
 */
#include "publishing/WebSite.h"

#include "FtpServer.h"
#include "model/ApplicationDirectory.h"
#include "model/Tournament.h"
#include "publishing/FtpUpload.h"
#include "publishing/SitePages.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sys/mount.h>

namespace mw {
namespace {

namespace fs = std::filesystem;

// Everything under the folder by relative path: a file's bytes, "/" for a folder.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    // Keys are relative paths, so snapshots taken in different places compare equal. A folder maps
    // to "/", so adding an empty folder also changes the snapshot.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        entries[fs::relative(entry.path(), root).string()] =
            entry.is_directory() ? "/" : test::ReadFile(entry.path());
    return entries;
}

// A small file system of its own, where the test may mount one (as root).
class SmallDisk {
public:
    // Mounting needs privileges; when it fails, Mounted is false and the test skips. A 128 KiB
    // tmpfs is small enough for a 256 KiB description to fill it.
    SmallDisk() : mounted_(::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=128k") == 0) {}
    // folder_ is destroyed after this body runs, so the file system is unmounted before its folder
    // goes.
    ~SmallDisk() {
        if (mounted_)
            ::umount(folder_.Path().c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const fs::path& Path() const { return folder_.Path(); }

private:
    // Declared before mounted_ so it is built first; members are initialised in declaration order,
    // and mounted_'s initialiser uses its path.
    test::TempFolder folder_;
    bool mounted_;
};

// How a save over an earlier site is made to fail: arrange gets the folder above the site's and
// returns the folder to save to; the message holds the reason.
struct FailedSave {
    std::string what;
    std::function<fs::path(const fs::path& root)> arrange;
    std::string reason;
};

// A template set whose pages show plainly which tag went where, in an application directory of its own.
class SiteTest : public ::testing::Test {
protected:
    SiteTest() {
        // The folder is named Plain while the tournament asks for plain, so the set must be found
        // without regard to case.
        const fs::path set = app_.Path() / "HTML" / "Plain";
        // Each button template is a single letter, so the letters after the title show which
        // buttons a page got, in menu order R, C, V, D, P. The order of play button has no
        // template here.
        const std::map<std::string, std::string> files = {
            {"template-index.html",
             "[<#TITLE>|<#REGISTRATIONBUTTON><#COSTSBUTTON><#VENUESBUTTON><#DRAWSBUTTON>"
             "<#REPORTSBUTTON><#ORDEROFPLAYBUTTON>|<#SUBPAGE>|<#NOSUCHTAG>]"},
            {"template-info.html", "<#DETAILS>|<#REGISTRATIONDEADLINE>|<#STARTDATE><#ORDEROFPLAYBUTTON>"},
            {"template-draws.html", "<#TITLE>:<#DRAWS>"},
            {"template-venues.html", "<#VENUES>"},
            {"template-costs.html", "<#COSTS>"},
            {"template-registration.html", "<#EVENTS>#<#COSTS>#<#TOURCONTACT>"},
            {"template-reports.html", "<#REPORTS>"},
            {"template-report.html", "<#TITLE>/<#INFO>"},
            {"template-registrationbutton.html", "R"},
            {"template-costsbutton.html", "C"},
            {"template-venuesbutton.html", "V"},
            {"template-drawsbutton.html", "D"},
            {"template-reportsbutton.html", "P"},
            {"style.css", "body {}"},
        };
        for (const auto& [name, text] : files)
            test::WriteFile(set / name, text);
        // A sub-folder in the set, which the first test expects not to be published.
        fs::create_directories(set / "images");
        SetApplicationDirectory(app_.Path());
        t_.Name = "Club Open";
        t_.WebTemplate = "plain";
    }
    ~SiteTest() override { SetApplicationDirectory({}); }

    void Save(const fs::path& folder = {}) {
        // A new WebSite for each save, logging every line into log_.
        WebSite site(t_, progress_, [this](const std::string& line) { log_.push_back(line); });
        site.SaveSiteToDirectory((folder.empty() ? out_.Path() : folder).string());
    }

    // Saves a site with one draw and adds the organiser's own file beside it; then, with a draw more,
    // a save that fails must leave everything under root as it was.
    void ExpectTheEarlierSiteKept(const fs::path& root, const FailedSave& failure) {
        Event& event = t_.AddEvent("Men", t_.StartDate, 0, 0, 1);
        event.AddDraw("Main", 0, 0, 1);
        t_.Description = "before";
        // The first save makes the earlier site; notes.txt then stands for a file the organiser
        // added, which the failed save must keep.
        Save(root / "site");
        test::WriteFile(root / "site" / "notes.txt", "the organiser's own");
        t_.Description = "after";
        // The second draw adds a page the earlier site lacks, Club Open-Men-Plate.html, which one
        // failure case blocks.
        event.AddDraw("Plate", 0, 0, 1);
        const fs::path target = failure.arrange(root);
        // The snapshot is taken after arrange, so what arrange created is part of the state that
        // must survive.
        const auto before = Snapshot(root);
        try {
            Save(target);
            ADD_FAILURE() << failure.what << ": saved";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            // rfind at position 0 checks that the message starts with this prefix.
            EXPECT_EQ(message.rfind("Error saving files to local directory:\r\n", 0), 0u) << message;
            EXPECT_NE(message.find(failure.reason), std::string::npos) << failure.what << ": " << message;
        }
        EXPECT_EQ(Snapshot(root), before) << failure.what;
        // Removes the added event and turns the cancel off, so the next failure case starts from
        // the same tournament.
        t_.Events.Delete(t_.Events.size() - 1);
        progress_.CancelAfter = -1;
    }
    std::string Page(const std::string& name) const { return test::ReadFile(out_.Path() / name); }

    test::TempFolder app_;
    test::TempFolder out_;
    Tournament t_;
    test::RecordingProgress progress_;
    std::vector<std::string> log_;
};

TEST_F(SiteTest, WritesEveryPageWithTheButtonsThatAreTicked) {
    t_.WebShowOnlineRegistration = false;
    t_.WebShowVenues = false;
    Event& event = t_.AddEvent("Men", t_.StartDate, 0, 0, 1);
    event.AddDraw("Main", 0, 0, 1);
    // An earlier site's page and a file of the organiser's: the first must be replaced, the second
    // kept.
    test::WriteFile(out_.Path() / "index.html", "an earlier site's");
    test::WriteFile(out_.Path() / "notes.txt", "the organiser's own");
    Save();
    // The set's own files are not published; its support files are, sub-folders are not. The earlier
    // page is replaced, the organiser's file stays, and nothing is left beside them.
    EXPECT_EQ(out_.Entries(),
              (std::vector<std::string>{"Club Open-Men-Main.html", "costs.html", "draws.html", "index.html",
                                        "info.html", "notes.txt", "registration.html", "reports.html",
                                        "style.css", "venues.html"}));
    EXPECT_EQ(Page("notes.txt"), "the organiser's own");
    // With registration and venues off, only the C and D buttons follow the title.
    EXPECT_EQ(Page("costs.html").substr(0, 16), "[Club Open|CD|<D");
    EXPECT_EQ(Page("index.html"), Page("info.html"));
    EXPECT_NE(std::find(log_.begin(), log_.end(), "Saving index.html file"), log_.end());
}

TEST_F(SiteTest, NoBoxTickedStillWritesTheSevenPages) {
    // The chained assignment sets all four boxes to false.
    t_.WebShowOnlineRegistration = t_.WebShowCosts = t_.WebShowVenues = t_.WebShowDraws = false;
    Save();
    // Each page starts with the title and then an empty button run.
    for (const char* page : {"index.html", "info.html", "draws.html", "venues.html", "costs.html",
                             "registration.html", "reports.html"})
        EXPECT_EQ(Page(page).substr(0, 12), "[Club Open||") << page;
    // No report ticked: no button, an empty list.
    EXPECT_EQ(Page("reports.html"),
              "[Club Open||<form name=\"jumpopt\"><select name=\"myjumpbox\" size=\"5\"></select><br><input "
              "value=\"View\" type=\"button\" "
              "OnClick=\"location.href=jumpopt.myjumpbox.options[jumpopt.myjumpbox.selectedIndex].value\"></"
              "form>|]");
}

TEST_F(SiteTest, TickedReportsAreListedAndWritten) {
    // Three report numbers are ticked, but the list below shows two reports, so one number gives
    // no entry and no error.
    t_.WebReports = {8, 0, 99};
    Save();
    const std::string reports = Page("reports.html");
    EXPECT_NE(reports.find("<option value=\"Report_Venue_Details.html\">Venue Details Report<option "
                           "value=\"Report_Matches_Completed.html\">Matches Completed Report</select>"),
              std::string::npos);
    // Report pages also go through the index template, so they carry the title and all five
    // buttons, P included now that reports are ticked.
    EXPECT_EQ(Page("Report_Venue_Details.html").substr(0, 42), "[Club Open|RCVDP|Venue Details Report/<tr>");
    EXPECT_TRUE(fs::exists(out_.Path() / "Report_Matches_Completed.html"));
}

TEST_F(SiteTest, HomeVenuesAndCostsFragments) {
    t_.Description = "Line one\nLine <two>";
    Venue& venue = t_.AddVenue("Park & Lake", "Gate A\nBring water");
    venue.AddCourt();
    venue.AddCourt(Court::NextAvailable);
    t_.AddVenue("Hall", "");
    t_.AddCost("Entry", 25, 1, false, false);
    t_.AddCost("Levy", 12.5, 0, false, true);
    t_.AddCost("Dinner", 30, 0, true, false);
    Save();
    // A newline becomes \n<BR>, and < and > are escaped, as the next line checks.
    EXPECT_EQ(Page("index.html").substr(0, 33), "[Club Open|RCVD|Line one\n<BR>Line");
    EXPECT_NE(Page("index.html").find("Line &lt;two&gt;|"), std::string::npos);
    const std::string block = "<DIV STYLE=\"position:absolute;top:%px;left:200px;width:500px;height:10px; "
                              "font-size:14; font-weight:500; text-align:left; border-bottom-width: 2px;\">";
    // at(top) puts a position into the block. Venue blocks are expected 60 pixels apart and cost
    // rows 30 apart, both starting at 150. Of the two courts added, the one added as
    // Court::NextAvailable is not counted, so Park & Lake shows (1).
    auto at = [&](int top) { return std::string(block).replace(block.find('%'), 1, std::to_string(top)); };
    EXPECT_EQ(Page("venues.html"),
              "[Club Open|RCVD|<DIV STYLE=\"height=90;\">\r\n" + at(150) +
                  "<U>Park &amp; Lake</U> (1) courts<br>\r\nGate A\n<BR>Bring water<br>\r\n"
                  "</DIV>\r\n" +
                  at(210) + "<U>Hall</U> (0) courts<br>\r\n<br>\r\n</DIV>\r\n</DIV>\r\n|]");
    // Levy's fifth argument gives "this cost is required" and Dinner's fourth gives "Per"; 12.5
    // prints without trailing zeros.
    EXPECT_EQ(Page("costs.html"), "[Club Open|RCVD|<DIV STYLE=\"height=90;\">\r\n" + at(150) +
                                      "Entry $25</DIV>\r\n" + at(180) +
                                      "Levy $12.5 this cost is required.</DIV>\r\n" + at(210) +
                                      "Dinner $30 Per</DIV>\r\n</DIV>\r\n|]");
}

TEST_F(SiteTest, RegistrationFormRows) {
    t_.RegistrationEmail = "entries@club.example.org";
    t_.AddEvent("Singles", t_.StartDate, 0, 0, 1);
    t_.AddEvent("Mixed \"A\"", t_.StartDate, 0, 0, 5);
    t_.AddCost("Entry", 25, 1, false, false);
    t_.AddCost("Levy", 10, 0, false, true);
    t_.AddCost("Dinner", 30, 0, true, false);
    t_.AddCost("Shirt", 15, 0, false, false);
    Save();
    const std::string page = Page("registration.html");
    // Events are numbered from 1, the quote in an event name becomes &quot;, and only the event
    // added with 5 as its last argument gets a Partner field. Costs are numbered too: Entry gets a
    // hidden costforevent, Levy a hidden requiredcost, Dinner a checkbox and a quantity box, and
    // Shirt a plain checkbox. The registration email fills the contact tag after the second #.
    const std::string expected =
        "<tr>\r\n<td width=\"200\"><INPUT TYPE=\"CHECKBOX\" onclick=\"updatecost(document, this)\" "
        "name=\"event1\" "
        "value=\"1\">Singles</td>\r\n<input type=\"HIDDEN\" name=\"edesc1\" value=\"Singles\">\r\n</tr>\r\n"
        "<tr>\r\n<td width=\"200\"><INPUT TYPE=\"CHECKBOX\" onclick=\"updatecost(document, this)\" "
        "name=\"event2\" "
        "value=\"2\">Mixed &quot;A&quot;</td>\r\n<td><B>Partner</b> <INPUT TYPE=\"TEXT\" size=\"30\" "
        "name=\"partner2\" value=\"\"></td>\r\n<input type=\"HIDDEN\" name=\"edesc2\" value=\"Mixed "
        "&quot;A&quot;\">\r\n</tr>\r\n#"
        "<tr><td colspan=\"2\">Entry <B>$25</B>\r\n<input type=\"hidden\" name=\"costforevent1\" "
        "value=\"25\">\r\n"
        "<input type=\"HIDDEN\" name=\"cdesc1\" value=\"Entry\">\r\n</td></tr>\r\n"
        "<tr><td colspan=\"2\"><input type=\"HIDDEN\" name=\"requiredcost2\" value=\"10\"><B>Required</b> "
        "\r\n"
        "Levy <B>$10</B>\r\n<input type=\"HIDDEN\" name=\"cdesc2\" value=\"Levy\">\r\n</td></tr>\r\n"
        "<tr><td colspan=\"2\"><input type=\"checkbox\" onclick=\"updatecost(document, this)\" "
        "name=\"multicheckcost3\" value=\"30\">\r\n<input type=\"text\" onChange=\"updatecost(document, "
        "null)\" "
        "size=\"2\" name=\"textmulticost3\" value=\"1\">\r\nDinner <B>$30</B>\r\n<input type=\"HIDDEN\" "
        "name=\"cdesc3\" value=\"Dinner\">\r\n</td></tr>\r\n"
        "<tr><td colspan=\"2\"><input type=\"checkbox\" onclick=\"updatecost(document, this)\" "
        "name=\"checkcost4\" "
        "value=\"15\">\r\nShirt <B>$15</B>\r\n<input type=\"HIDDEN\" name=\"cdesc4\" value=\"Shirt\">\r\n"
        "</td></tr>\r\n#entries@club.example.org";
    EXPECT_EQ(page, "[Club Open|RCVD|" + expected + "|]");
}

TEST_F(SiteTest, NamesCannotEscapeTheFolderOrTheMarkup) {
    t_.Name = "<script>alert(1)</script>";
    Event& event = t_.AddEvent("../../up", t_.StartDate, 0, 0, 1);
    event.AddDraw("A/B \"x\"", 0, 0, 1);
    Save();
    // Every written file must sit directly in the output folder, so neither a separator nor .. in
    // a name can reach another folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out_.Path()))
        EXPECT_EQ(entry.path().parent_path(), out_.Path()) << entry.path();
    EXPECT_EQ(Page("index.html").find("<script>"), std::string::npos);
    EXPECT_NE(Page("index.html").find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

TEST_F(SiteTest, EveryDrawGetsAPageOfItsOwnAndTheIndexLinksExactlyThose) {
    Event& open = t_.AddEvent("Open", t_.StartDate, 0, 0, 1);
    // A/B and A?B must not collide with a_b or with each other, and the right-to-left override
    // must not survive into a file name.
    for (const char* name : {"A/B", "A?B", "a_b", "\u202Eexe.lmth"})
        open.AddDraw(name, 0, 0, 1);
    std::string longName;
    // Twenty copies of a twelve-letter Cyrillic word give 240 letters, or 480 bytes in UTF-8: too
    // long to use whole as a file name.
    for (int i = 0; i < 20; ++i)
        longName += "Соревнование";
    Event& longEvent = t_.AddEvent(longName, t_.StartDate, 0, 0, 1);
    longEvent.AddDraw("Основная", 0, 0, 1);
    longEvent.AddDraw("Утешительная", 0, 0, 1);
    Save();

    std::set<std::string> linked;
    const std::string index = Page("draws.html");
    // Every href target on the draws page is collected. It must equal the set of draw pages
    // exactly, so no link dangles and no page is left unlinked.
    const std::regex link("href=\"([^\"]+)\"");
    for (auto at = std::sregex_iterator(index.begin(), index.end(), link); at != std::sregex_iterator(); ++at)
        linked.insert((*at)[1]);
    std::set<std::string> pages;
    for (const std::string& name : out_.Entries())
        if (name.rfind("Club Open-", 0) == 0)
            pages.insert(name);
    // Four draws in Open plus two in the long event make six pages.
    EXPECT_EQ(pages.size(), 6u);
    EXPECT_EQ(linked, pages);
    for (const std::string& name : pages) {
        // Each name must stay under 255 bytes, a common file name limit.
        EXPECT_LT(name.size(), 255u) << name;
        EXPECT_EQ(name.find("\u202E"), std::string::npos) << name;
    }
}

// Once a match is in play the order of play has its page, linked from every page's menu and from the
// home page; a template set made before it has no templates for it and gets the plain page.
TEST_F(SiteTest, TheOrderOfPlayIsPublishedOnceMatchesAreInPlay) {
    Event& event = t_.AddEvent("Men", t_.StartDate, 0, 0, 1);
    Draw& draw = event.AddDraw("Main", 0, 0, 1);
    Save();
    EXPECT_FALSE(fs::exists(out_.Path() / "orderofplay.html"));
    EXPECT_EQ(Page("index.html").find("orderofplay.html"), std::string::npos);

    Venue& venue = t_.AddVenue("Park", "");
    Court& court = venue.AddCourt();
    court.Name = "East";
    // A match given a venue, a court and a start time is what the second save needs to publish the
    // order of play.
    Match& match = draw.Matches.Add(std::make_unique<Match>(draw, 1, 0, 0));
    match.VenueID = venue.VenueID;
    match.CourtID = court.CourtID;
    match.StartTime = DateTime::FromCalendar(2027, 6, 5, 9, 30);
    Save();
    const std::string page = Page("orderofplay.html");
    EXPECT_NE(page.find("<h1>Order of Play</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("Park - East"), std::string::npos) << page;
    // The start time is shown in 12-hour form with am.
    EXPECT_NE(page.find("<td>9:30 am</td>"), std::string::npos) << page;
    for (const char* name : {"index.html", "draws.html", "orderofplay.html", "Club Open-Men-Main.html"}) {
        const std::string linking = Page(name);
        const size_t link = linking.find("href=\"orderofplay.html\"");
        EXPECT_NE(link, std::string::npos) << name;
    }
    // The home page links it twice: in the menu and in its body.
    const std::string home = Page("index.html");
    // A second search, starting one past the first hit, finds the second link.
    EXPECT_NE(home.find("orderofplay.html", home.find("orderofplay.html") + 1), std::string::npos);
}

// The pages come from SitePages, which reads and writes nothing itself: given the set's templates it
// makes exactly the pages the site writer puts in the folder.
TEST_F(SiteTest, PagesMadeAwayFromTheDiskAreThePagesTheSiteWrites) {
    Event& event = t_.AddEvent("Men", t_.StartDate, 0, 0, 1);
    event.AddDraw("Main", 0, 0, 1);
    event.AddDraw("Plate", 0, 0, 1);
    t_.WebReports = {0, 4};
    Save();
    // style.css is a copy from the set, not a page SitePages makes, so it is removed from the
    // snapshot before comparing.
    auto written = Snapshot(out_.Path());
    ASSERT_EQ(written.erase("style.css"), 1u);

    const fs::path set = app_.Path() / "HTML" / "Plain";
    std::map<std::string, std::string> made;
    // Takes the tournament, the progress, a log that discards its lines, a reader for the set's
    // template files, a sink that stores each page by name, and a list holding style.css and
    // FtpUpload::ListFileName.
    SitePages pages(
        t_, progress_, [](const std::string&) {},
        [&set](const std::string& name) { return test::ReadFile(set / name); },
        [&made](const std::string& name, const std::string& page) { made[name] = page; },
        {"style.css", FtpUpload::ListFileName});
    pages.MakeAll();
    EXPECT_EQ(made, written);
}

TEST_F(SiteTest, ASaveThatFailsPartWayLeavesTheEarlierSiteAsItWas) {
    const std::vector<FailedSave> failures = {
        {"a folder where a new page must go",
         [](const fs::path& root) {
             // A folder with the name of the page the second save adds, so putting that page in
             // place fails.
             fs::create_directory(root / "site" / "Club Open-Men-Plate.html");
             return root / "site";
         },
         "Cannot put Club Open-Men-Plate.html in place"},
        {"a file where the site's folder must go",
         [](const fs::path& root) {
             // The site's folder would have to go under a regular file, so creating it fails with
             // ENOTDIR.
             test::WriteFile(root / "file", "in the way");
             return root / "file" / "site";
         },
         "Not a directory"},
        {"Cancel after some pages",
         [this](const fs::path& root) {
             // Cancels three steps after the current count, so some pages are already made when
             // the save stops.
             progress_.CancelAfter = progress_.Steps + 3;
             return root / "site";
         },
         "User Cancelled"},
    };
    for (const FailedSave& failure : failures) {
        // A fresh root for each case, because each case saves its own earlier site first.
        const test::TempFolder root;
        ExpectTheEarlierSiteKept(root.Path(), failure);
    }
}

TEST_F(SiteTest, AFullDiskLeavesTheEarlierSiteAsItWas) {
    const SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    ExpectTheEarlierSiteKept(disk.Path(), {"a full disk",
                                           [this](const fs::path& root) {
                                               // A 256 KiB description cannot fit in the 128 KiB
                                               // file system, so writing fails with ENOSPC.
                                               t_.Description = std::string(256 * 1024, 'x');
                                               return root / "site";
                                           },
                                           "No space left on device"});
}

TEST_F(SiteTest, FailuresAndCancelAreReportedWithTheMessage) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"a set outside HTML", [this] { t_.WebTemplate = "../Plain"; },
         "Error saving files to local directory:\r\nThe web template set \"../Plain\" is not installed."},
        {"a missing template file",
         [this] { fs::remove(app_.Path() / "HTML" / "Plain" / "template-costs.html"); },
         "Error saving files to local directory:\r\nThe web template set has no file template-costs.html"},
        {"Cancel", [this] { progress_.CancelAfter = 0; },
         "Error saving files to local directory:\r\nUser Cancelled"},
    };
    for (const Case& c : cases) {
        c.Arrange();
        try {
            Save();
            ADD_FAILURE() << c.Name << ": no failure";
        } catch (const std::exception& failure) {
            EXPECT_EQ(failure.what(), c.Message) << c.Name;
        }
        // Restored after each case, so a later case is not failed by an earlier case's setting.
        t_.WebTemplate = "Plain";
        progress_.CancelAfter = -1;
    }
}

TEST_F(SiteTest, SendSiteByFtpUploadsTheSiteAndLeavesNoTemporaryFolder) {
    const test::FtpServer server;
    t_.FTPAddress = "127.0.0.1";
    t_.FTPPort = server.Port();
    t_.FTPUsername = test::FtpServer::User;
    t_.FTPPassword = test::FtpServer::Password;
    t_.FTPDirectory = "";
    // Counts folders in the system temp folder whose names start with matchwright-site-. Equal
    // counts before and after show the upload removed its own.
    auto temporaryFolders = [] {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path()))
            count += entry.path().filename().string().rfind("matchwright-site-", 0) == 0 ? 1 : 0;
        return count;
    };
    const int before = temporaryFolders();
    WebSite site(t_, progress_, [this](const std::string& line) { log_.push_back(line); });
    // Any warning fails the test.
    site.SendSiteByFTP([](const std::string& warning) { ADD_FAILURE() << warning; });
    EXPECT_EQ(test::ReadFile(server.Root() / "index.html").substr(0, 11), "[Club Open|");
    EXPECT_TRUE(fs::exists(server.Root() / "style.css"));
    EXPECT_EQ(temporaryFolders(), before);
    // The pages that link the others went live after them, the home page last.
    const std::vector<std::string> renamed = server.Renamed();
    // At least eight renames are required; only the last eight are checked for order.
    ASSERT_GE(renamed.size(), 8u);
    EXPECT_EQ(
        std::vector<std::string>(renamed.end() - 8, renamed.end()),
        (std::vector<std::string>{"draws.html", "reports.html", "venues.html", "costs.html",
                                  "registration.html", "info.html", "index.html", FtpUpload::ListFileName}));
    // No name on the server may keep the temporary prefix, so every uploaded file was renamed into
    // place.
    for (const std::string& name : server.Names())
        EXPECT_NE(name.rfind(FtpUpload::TemporaryPrefix, 0), 0u) << name;
    // The test server offers no TLS, and the log must say so.
    EXPECT_NE(
        std::find(log_.begin(), log_.end(), "The server does not offer TLS: the password was sent in clear"),
        log_.end());

    // A failed upload carries the advice and the reason, and cleans up too.
    t_.FTPPassword = "not-the-password";
    try {
        site.SendSiteByFTP([](const std::string&) {});
        ADD_FAILURE() << "the upload went through";
    } catch (const std::exception& failure) {
        const std::string message = failure.what();
        EXPECT_EQ(
            message.rfind("Error uploading files to the ftp server\r\nPlease check your upload settings", 0),
            0u);
        // The wrong password must not appear in the message.
        EXPECT_EQ(message.find("not-the-password"), std::string::npos);
    }
    // The failed upload must also remove its temporary folder.
    EXPECT_EQ(temporaryFolders(), before);
}

} // namespace
} // namespace mw
