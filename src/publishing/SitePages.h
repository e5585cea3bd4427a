#pragma once

#include "presentation/DrawHTML.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mw {

class Progress;
struct OrderOfPlay;
class Tournament;

// The pages of the web site made from a template set, away from the disk: the set's templates come from
// one function and every page goes to another, so the site writer, its tests and the fuzzers run the
// same code. Every tournament text is HTML-escaped and every page's name is a safe file name.
class SitePages {
public:
    // The text of the set's template of that name; raises mw::Error when the set has none.
    using Templates = std::function<std::string(const std::string& name)>;
    // Receives each page whole under its file name.
    using Sink = std::function<void(const std::string& fileName, const std::string& page)>;
    using Log = std::function<void(const std::string& line)>;

    // taken: the names of the site's files that are no page (the set's support files); no page takes
    // one of them, nor one of the site's own pages.
    SitePages(Tournament& tournament, Progress& progress, Log log, Templates templates, Sink sink,
              const std::set<std::string>& taken);

    // The pages every site has, in the order they go live: the ones that link the rest come after the
    // pages they link, the home page last of all.
    static const std::vector<std::string>& TopPages();

    // Lets the user interface handle its events, then raises mw::Error("User Cancelled") after Cancel.
    static void CheckCancel(Progress& progress);

    // Makes every draw's page, the ticked reports' pages and the top pages. Raises mw::Error with the
    // reason, "User Cancelled" on Cancel.
    void MakeAll();

    // The order of play's page, written when any match is in play.
    static constexpr const char* OrderOfPlayPage = "orderofplay.html";

private:
    std::string templateText(const std::string& name);
    std::string fill(const std::string& templateName);
    void write(const std::string& fileName, const std::string& body);
    std::string button(const std::string& name);
    std::string frameTag(const std::string& tag, const std::string& body);
    std::string bodyTag(const std::string& tag, bool registration);
    std::string venues() const;
    std::string costs() const;
    std::string registrationEvents() const;
    std::string registrationCosts() const;
    std::string reports();
    std::string templateOrDefault(const std::string& name, const std::string& fallback);
    std::string orderOfPlayBody(const OrderOfPlay& order);
    std::string orderOfPlayButton();

    Tournament& t_;
    Progress& progress_;
    Log log_;
    Templates templates_;
    Sink sink_;
    DrawPageNames pageNames_;
    // Set by MakeAll: the menu links the order of play only when there is one.
    bool hasOrderOfPlay_ = false;
    // Each template is read once per site.
    std::map<std::string, std::string> read_;
};

} // namespace mw
