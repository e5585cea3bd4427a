#include "fuzz/FuzzSupport.h"
#include "fuzz/WebTemplateInput.h"
#include "generation/EventGenerator.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "presentation/HtmlText.h"
#include "publishing/FtpUpload.h"
#include "publishing/Reports.h"
#include "publishing/SitePages.h"
#include "publishing/TemplateTags.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using mw::fuzz::Require;

// Every fixed hostile name carries one of these; no page may hold them as markup unless a template does.
constexpr std::array<std::string_view, 2> HostileMarkup = {"<hostile", "<HOSTILE"};

// The tags of the text as the engine's rule defines them, found without the engine: "<#", a name of
// letters, digits and "_", and ">".
size_t CountTags(std::string_view text) {
    size_t count = 0;
    for (size_t open = text.find("<#"); open != std::string_view::npos; open = text.find("<#", open + 2)) {
        size_t end = open + 2;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        if (end > open + 2 && end < text.size() && text[end] == '>')
            ++count;
    }
    return count;
}

// A value that gives each tag back as it is written leaves any text as it was, and the engine asks
// for exactly the tags of the text.
void CheckTagEngine(const std::string& text) {
    size_t asked = 0;
    const std::string same = mw::FillTags(text, [&asked](const std::string& tag) {
        ++asked;
        return "<#" + tag + ">";
    });
    Require(same == text, "tags given back as written leave the text as it was");
    Require(asked == CountTags(text), "the engine fills every tag and nothing else");
}

mw::Player& AddPlayer(mw::Tournament& t, int32_t number, const std::string& text) {
    mw::Player& player = t.AddPlayer("<hostile first=\"" + std::to_string(number) + "\">", text);
    player.Club = "'); DROP TABLE clubs; --";
    return player;
}

void AddEvent(mw::Tournament& t, const std::string& name, int32_t type, int32_t teams,
              const std::string& text) {
    mw::Event& event = t.AddEvent(name, t.StartDate, 0, 0, type);
    for (int32_t rank = 1; rank <= teams; ++rank) {
        const int32_t first = AddPlayer(t, rank, text).PlayerID;
        const int32_t second = mw::Event::IsSinglesType(type) ? 0 : AddPlayer(t, -rank, text).PlayerID;
        event.AddTeam(0, first, second).AutoRank = rank;
    }
    const mw::Draw& main = event.AddDraw("<hostile draw>/../Main", 0, 0, mw::Draw::KnockOut);
    event.AddDraw("..\\" + text, 1, main.DrawID, mw::Draw::KnockOut);
}

// A small tournament whose every text is hostile markup, a path, a tag or the input's text, with names
// that differ only in case, amounts no form expects, every report ticked (and numbers that are none),
// and generated draws.
std::unique_ptr<mw::Tournament> HostileTournament(const std::string& text) {
    auto t = std::make_unique<mw::Tournament>();
    t->Name = "<hostile name><#SUBPAGE></title><script>x()</script>../../" + text;
    t->Description = "one\r\n<hostile details>\ntwo\rthree\n\r" + text;
    t->RegistrationEmail = "\"><hostile mail>@example.invalid";
    t->WebReports = {12, -1, 0, 13, 5, 5, 99};
    for (int32_t report = 0; report < mw::ReportCount; ++report)
        t->WebReports.push_back(report);
    t->TemplateTable = {{4, {1, 4, 3, 2}}, {8, {1, 8, 5, 4, 3, 6, 7, 2}}};
    t->Generate34Match = true;

    mw::Venue& venue = t->AddVenue("<hostile venue>", "Hall\r\n<hostile info>\n" + text);
    venue.AddCourt();
    venue.AddCourt(mw::Court::NextAvailable);
    t->AddVenue(text, text).AddCourt();
    t->AddCost("<hostile cost>", 12.5, 1, false, false);
    t->AddCost(text, 1e308, 0, true, false);
    t->AddCost("\"Dinner\"", -0.0, 0, false, true);
    t->AddCost("=cmd|' /C calc'!A0", std::numeric_limits<double>::quiet_NaN(), 0, false, false);
    t->AddCost("-Infinity", -std::numeric_limits<double>::infinity(), 2, true, true);

    AddEvent(*t, "Open/Singles <hostile event>", mw::Event::MensSingles, 5, text);
    AddEvent(*t, "open/singles <HOSTILE event>", mw::Event::WomansSingles, 3, text);
    AddEvent(*t, "Mixed \"Doubles\" <#TITLE>", mw::Event::MixedDoubles, 4, text);
    AddEvent(*t, text, mw::Event::MensDoubles, 2, text);
    mw::ScriptedGenerationPrompts prompts;
    mw::MissingPartnerMemory memory;
    mw::EventGenerator(*t, prompts, memory).GenerateAllEvents();
    return t;
}

// What the site sends to its folder: every page under a safe name that no other page shares, also when
// case is ignored; a page made twice is made the same.
class PageCheck {
public:
    explicit PageCheck(bool checkMarkup) : checkMarkup_(checkMarkup) {}

    void operator()(const std::string& name, const std::string& page) {
        Require(mw::SafeFileName(name) == name, "a page's name is a safe file name");
        const auto [known, added] = names_.emplace(mw::FileNameKey(name), name);
        Require(known->second == name, "no two pages share a name when case is ignored");
        const auto [before, first] = pages_.emplace(name, page);
        Require(first || before->second == page, "a page made twice is made the same");
        for (const std::string_view markup : HostileMarkup)
            Require(!checkMarkup_ || page.find(markup) == std::string::npos,
                    "no tournament text reaches a page as markup");
    }

private:
    bool checkMarkup_;
    std::map<std::wstring, std::string> names_;
    std::map<std::string, std::string> pages_;
};

} // namespace

// Any bytes are a web template set and a text (see WebTemplateInput.h). The tag engine is checked on
// each template, then the site's pages are made from the set for a small tournament with hostile names:
// they are made or refused with mw::Error, and every page's name and text is checked (PageCheck).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2024, 6, 1, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = mw::fuzz::WebInputParts(input);
    std::map<std::string, std::string> templates;
    for (size_t i = 0; i < parts.size() && i < mw::fuzz::WebTemplateNames.size(); ++i) {
        templates[mw::fuzz::WebTemplateNames[i]] = std::string(parts[i]);
        CheckTagEngine(std::string(parts[i]));
    }
    const size_t textPart = mw::fuzz::WebTemplateNames.size();
    const std::string text = parts.size() > textPart ? std::string(parts[textPart]) : std::string();

    const auto tournament = HostileTournament(text);
    mw::Progress progress;
    // A template may write the markup itself; the input's text only ever reaches names.
    PageCheck check(input.find("hostile") == std::string_view::npos &&
                    input.find("HOSTILE") == std::string_view::npos);
    const auto read = [&templates](const std::string& name) {
        const auto found = templates.find(name);
        if (found == templates.end())
            throw mw::Error("The web template set has no file " + name);
        return found->second;
    };
    const std::set<std::string> supportFiles = {"site.js", "style.css", mw::FtpUpload::ListFileName};
    try {
        mw::SitePages(
            *tournament, progress, [](const std::string&) {}, read, std::ref(check), supportFiles)
            .MakeAll();
    } catch (const mw::Error&) {
        // A set without one of the templates is refused.
    }
    return 0;
}
