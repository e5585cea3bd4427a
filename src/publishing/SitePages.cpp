/*
 * Generates the tournament's web site pages and passes each one, by file name, to a sink. MakeAll
 * settles whether there is an order of play, then writes the draw pages, the order of play and the
 * top pages. Each page body comes from a template whose tags are replaced by bodyTag, and write()
 * puts it into the frame template "template-index.html" through frameTag. Templates are read once
 * through templateText and cached in read_. Filling the reports template also writes every ticked
 * report's own page. CheckCancel between pages lets the user stop the run with an Error.
 */
#include "publishing/SitePages.h"

#include "publishing/OrderOfPlay.h"

#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "presentation/HtmlText.h"
#include "publishing/Reports.h"
#include "publishing/TemplateTags.h"

#include <algorithm>
#include <utility>

namespace mw {

namespace {

// The registration form posts nowhere by itself; the set's script may name a mail host.
constexpr const char* PlaceholderSmtpHost = "mail.example.invalid";
// Pixel top of the first block; HeightWrapper subtracts it to get the height taken by the blocks.
constexpr int SiteTop = 150;
constexpr int LineStep = 30;

bool IsLineBreak(const std::string& text, size_t i) {
    // "\r\n" counts as one break at its '\r'. A lone '\n' or a lone '\r' counts as one too.
    return text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
}

// Escaped text with "<BR>" after every line break; the count of breaks tells the caller how far the next
// block moves down.
std::string WithBreaks(const std::string& text, int* breaks = nullptr) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Escaped one byte at a time so a "<BR>" can follow the exact character that ends a line.
        out += EscapeHtml(std::string_view(&text[i], 1));
        if (IsLineBreak(text, i)) {
            out += "<BR>";
            ++count;
        }
    }
    if (breaks)
        *breaks = count;
    return out;
}

std::string Block(int top, const std::string& content) {
    return "<DIV STYLE=\"position:absolute;top:" + std::to_string(top) +
           "px;left:200px;width:500px;height:10px; font-size:14; font-weight:500; text-align:left; "
           "border-bottom-width: 2px;\">" +
           content + "</DIV>\r\n";
}

std::string HeightWrapper(int top, const std::string& blocks) {
    // Example: two venues with no line breaks move top from 150 to 210, so the wrapper's height is
    // 60.
    return "<DIV STYLE=\"height=" + std::to_string(top - SiteTop) + ";\">\r\n" + blocks + "</DIV>\r\n";
}

bool IsDoubles(const Event& event) {
    // Event types 3 to 5 get a partner field on the registration form.
    return event.EventType >= 3 && event.EventType <= 5;
}

std::vector<int32_t> TickedReports(const Tournament& t) {
    std::vector<int32_t> ticked;
    // Drops numbers outside the report range and repeats, then sorts. For example, {10, 2, 2, 15,
    // -1} becomes {2, 10}.
    for (const int32_t number : t.WebReports)
        if (number >= 0 && number < ReportCount &&
            std::find(ticked.begin(), ticked.end(), number) == ticked.end())
            ticked.push_back(number);
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

std::string DateAndTime(DateTime value) {
    return value.Format("mmm dd, yyyy") + " " + value.Format("t");
}

// The names no draw page may take: the top pages, the report pages and the names given.
std::set<std::string> OtherNames(const std::set<std::string>& taken) {
    std::set<std::string> names(taken);
    // Passed to DrawPageFileNames in the constructor, so no draw page name clashes with a top
    // page, a report page or a name given by the caller.
    names.insert(SitePages::TopPages().begin(), SitePages::TopPages().end());
    for (const ReportInfo& report : Reports())
        names.insert(report.SiteFile);
    return names;
}

} // namespace

SitePages::SitePages(Tournament& tournament, Progress& progress, Log log, Templates templates, Sink sink,
                     const std::set<std::string>& taken)
    : t_(tournament), progress_(progress), log_(std::move(log)), templates_(std::move(templates)),
      sink_(std::move(sink)), pageNames_(DrawPageFileNames(t_, OtherNames(taken))) {}

const std::vector<std::string>& SitePages::TopPages() {
    static const std::vector<std::string> pages = {"draws.html",  "orderofplay.html", "reports.html",
                                                   "venues.html", "costs.html",       "registration.html",
                                                   "info.html",   "index.html"};
    return pages;
}

void SitePages::CheckCancel(Progress& progress) {
    // Events are processed first so that a cancel request made during a long step is seen here.
    progress.ProcessEvents();
    // The thrown Error ends MakeAll partway; pages already handed to the sink stay written.
    if (progress.Cancelled())
        throw Error("User Cancelled");
}

void SitePages::MakeAll() {
    // Known before the first page, since every page's menu links it.
    const OrderOfPlay order = BuildOrderOfPlay(t_);
    hasOrderOfPlay_ = !order.Empty();
    for (Event& event : t_.Events)
        for (Draw& draw : event.Draws) {
            CheckCancel(progress_);
            write(pageNames_.at(&draw), DrawHTML(draw));
        }
    CheckCancel(progress_);
    if (hasOrderOfPlay_)
        write(OrderOfPlayPage, orderOfPlayBody(order));
    // The home page body is filled once and written under two names.
    const std::string home = fill("template-info.html");
    write("index.html", home);
    write("info.html", home);
    write("draws.html", fill("template-draws.html"));
    write("venues.html", fill("template-venues.html"));
    write("costs.html", fill("template-costs.html"));
    write("registration.html", fill("template-registration.html"));
    // Filling this template runs reports(), which writes each report page before reports.html
    // itself is written.
    write("reports.html", fill("template-reports.html"));
}

std::string SitePages::templateText(const std::string& name) {
    const auto cached = read_.find(name);
    if (cached != read_.end())
        return cached->second;
    // The loader is called once per name. Later calls, including the frame fill of every page,
    // return the cached text.
    return read_[name] = templates_(name);
}

std::string SitePages::fill(const std::string& templateName) {
    // COSTS is the list of costs on the costs page and the form's cost rows on the registration page.
    const bool registration = templateName == "template-registration.html";
    return FillTags(templateText(templateName),
                    [this, registration](const std::string& tag) { return bodyTag(tag, registration); });
}

// Writes one page: the frame with the body in it.
void SitePages::write(const std::string& fileName, const std::string& body) {
    progress_.SetStatus("Saving " + fileName + " file");
    log_("Saving " + fileName + " file");
    const std::string page = FillTags(templateText("template-index.html"),
                                      [&](const std::string& tag) { return frameTag(tag, body); });
    // The name goes through SafeFileName before the sink sees it. The progress step is taken once
    // per page written.
    sink_(SafeFileName(fileName), page);
    progress_.Step();
}

// A template of the order of play, which sets made before it existed lack: they get the plain one.
std::string SitePages::templateOrDefault(const std::string& name, const std::string& fallback) {
    try {
        return templateText(name);
    } catch (const Error&) {
        // A failed read is replaced by the fallback and cached, so later templateText calls on
        // this name, such as the one in button(), find it without failing.
        return read_[name] = fallback;
    }
}

std::string SitePages::orderOfPlayBody(const OrderOfPlay& order) {
    const std::string rows = OrderOfPlayHTML(order);
    return FillTags(
        templateOrDefault("template-orderofplay.html",
                          "<h1>Order of Play</h1>\r\n<table class=\"report\">\r\n<#INFO>\r\n</table>\r\n"),
        [&](const std::string& tag) {
            if (tag == "TITLE")
                return EscapeHtml(t_.Name);
            if (tag == "INFO")
                return rows;
            return std::string();
        });
}

std::string SitePages::orderOfPlayButton() {
    if (!hasOrderOfPlay_)
        return {};
    // Called only to prime the cache with the fallback; button() then reads the template through
    // templateText.
    templateOrDefault("template-orderofplaybutton.html", "<a href=\"orderofplay.html\">Order of Play</a>");
    return button("template-orderofplaybutton.html");
}

std::string SitePages::button(const std::string& name) {
    return FillTags(templateText(name), [this](const std::string& tag) {
        if (tag == "TITLE")
            return EscapeHtml(t_.Name);
        if (tag == "DRAWS")
            return EventsIndexHTML(t_, pageNames_);
        return std::string();
    });
}

std::string SitePages::frameTag(const std::string& tag, const std::string& body) {
    if (tag == "TITLE")
        return EscapeHtml(t_.Name);
    if (tag == "SUBPAGE")
        return body;
    if (tag == "REGISTRATIONBUTTON")
        return t_.WebShowOnlineRegistration ? button("template-registrationbutton.html") : std::string();
    if (tag == "COSTSBUTTON")
        return t_.WebShowCosts ? button("template-costsbutton.html") : std::string();
    if (tag == "VENUESBUTTON")
        return t_.WebShowVenues ? button("template-venuesbutton.html") : std::string();
    if (tag == "DRAWSBUTTON")
        return t_.WebShowDraws ? button("template-drawsbutton.html") : std::string();
    // The reports button appears only when at least one valid report number is ticked.
    if (tag == "REPORTSBUTTON")
        return TickedReports(t_).empty() ? std::string() : button("template-reportsbutton.html");
    if (tag == "ORDEROFPLAYBUTTON")
        return orderOfPlayButton();
    // Tags not named here are replaced by nothing.
    return {};
}

std::string SitePages::bodyTag(const std::string& tag, bool registration) {
    if (tag == "TITLE")
        return EscapeHtml(t_.Name);
    if (tag == "DETAILS")
        return WithBreaks(t_.Description);
    if (tag == "REGISTRATIONDEADLINE")
        return DateAndTime(t_.EntryDeadline);
    if (tag == "STARTDATE")
        return DateAndTime(t_.StartDate);
    if (tag == "DRAWS")
        return EventsIndexHTML(t_, pageNames_);
    if (tag == "VENUES")
        return venues();
    if (tag == "COSTS")
        return registration ? registrationCosts() : costs();
    if (tag == "EVENTS")
        return registrationEvents();
    if (tag == "TOURCONTACT")
        return EscapeHtml(t_.RegistrationEmail);
    if (tag == "SMTPSERVER")
        return PlaceholderSmtpHost;
    if (tag == "REPORTS")
        return reports();
    if (tag == "ORDEROFPLAYBUTTON")
        return orderOfPlayButton();
    // The page's script shows totals with the same symbol as the amounts.
    if (tag == "CURRENCY")
        return EscapeHtml(CurrencySymbol());
    // Unknown tags come out empty rather than left in the page.
    return {};
}

std::string SitePages::venues() const {
    std::string blocks;
    int top = SiteTop;
    for (const Venue& venue : t_.Venues) {
        const auto courts = std::count_if(venue.Courts.begin(), venue.Courts.end(),
                                          [](const Court& c) { return c.CourtType != Court::NextAvailable; });
        int breaks = 0;
        const std::string information = WithBreaks(venue.Information, &breaks);
        blocks += Block(top, "<U>" + EscapeHtml(venue.Name) + "</U> (" + std::to_string(courts) +
                                 ") courts<br>\r\n" + information + "<br>\r\n");
        // Each venue moves the next block down one step plus one step per line break: two breaks
        // move it 90 pixels.
        top += LineStep * breaks + LineStep;
    }
    return HeightWrapper(top, blocks);
}

std::string SitePages::costs() const {
    std::string blocks;
    int top = SiteTop;
    for (const Cost& cost : t_.Costs) {
        std::string text =
            EscapeHtml(cost.Name) + " " + EscapeHtml(CurrencySymbol()) + AmountText(cost.Amount);
        if (cost.Multiple)
            text += " Per";
        if (cost.Required)
            text += " this cost is required.";
        blocks += Block(top, text);
        top += LineStep;
    }
    return HeightWrapper(top, blocks);
}

std::string SitePages::registrationEvents() const {
    std::string rows;
    for (const Event& event : t_.Events) {
        const std::string id = std::to_string(event.EventID);
        const std::string name = EscapeHtml(event.Name);
        rows += "<tr>\r\n<td width=\"200\"><INPUT TYPE=\"CHECKBOX\" onclick=\"updatecost(document, this)\" "
                "name=\"event" +
                id + "\" value=\"" + id + "\">" + name + "</td>\r\n";
        if (IsDoubles(event))
            rows += "<td><B>Partner</b> <INPUT TYPE=\"TEXT\" size=\"30\" name=\"partner" + id +
                    "\" value=\"\"></td>\r\n";
        // The hidden edesc field carries the event's escaped name alongside the checkbox whose
        // value is its ID.
        rows += "<input type=\"HIDDEN\" name=\"edesc" + id + "\" value=\"" + name + "\">\r\n</tr>\r\n";
    }
    return rows;
}

std::string SitePages::registrationCosts() const {
    const std::string currency = EscapeHtml(CurrencySymbol());
    std::string rows;
    for (const Cost& cost : t_.Costs) {
        const std::string id = std::to_string(cost.CostID);
        const std::string amount = AmountText(cost.Amount);
        const std::string name = EscapeHtml(cost.Name);
        rows += "<tr><td colspan=\"2\">";
        // A cost tied to an event gets no checkbox of its own. It is only shown and posted as
        // costforevent plus the event number.
        if (cost.EventNumber != 0) {
            rows += name + " <B>" + currency + amount + "</B>\r\n<input type=\"hidden\" name=\"costforevent" +
                    std::to_string(cost.EventNumber) + "\" value=\"" + amount + "\">\r\n";
        } else {
            // Required costs go in as hidden fields. Multiple costs get a checkbox plus a quantity
            // box starting at 1. Any other cost gets a plain checkbox.
            if (cost.Required)
                rows += "<input type=\"HIDDEN\" name=\"requiredcost" + id + "\" value=\"" + amount +
                        "\"><B>Required</b> \r\n";
            else if (cost.Multiple)
                rows += "<input type=\"checkbox\" onclick=\"updatecost(document, this)\" "
                        "name=\"multicheckcost" +
                        id + "\" value=\"" + amount +
                        "\">\r\n<input type=\"text\" onChange=\"updatecost(document, null)\" size=\"2\" "
                        "name=\"textmulticost" +
                        id + "\" value=\"1\">\r\n";
            else
                rows += "<input type=\"checkbox\" onclick=\"updatecost(document, this)\" name=\"checkcost" +
                        id + "\" value=\"" + amount + "\">\r\n";
            rows += name + " <B>" + currency + amount + "</B>\r\n";
        }
        rows += "<input type=\"HIDDEN\" name=\"cdesc" + id + "\" value=\"" + name + "\">\r\n</td></tr>\r\n";
    }
    return rows;
}

// The reports page's list; writes each ticked report's page on the way.
std::string SitePages::reports() {
    std::string list = "<form name=\"jumpopt\"><select name=\"myjumpbox\" size=\"5\">";
    for (const int32_t number : TickedReports(t_)) {
        const ReportInfo& info = ReportByNumber(number);
        const std::string rows = ReportInfoHTML(t_, info.Kind, info.Title);
        // Each report page body comes from the one shared template, with the report's title and
        // its rows.
        const std::string body = FillTags(templateText("template-report.html"), [&](const std::string& tag) {
            if (tag == "TITLE")
                return std::string(info.Title);
            if (tag == "INFO")
                return rows;
            return std::string();
        });
        // A side effect of filling the reports list: the page is written once per fill of the
        // reports template.
        write(info.SiteFile, body);
        // Each option's value is the report's page file, which the View button below opens.
        list += "<option value=\"" + std::string(info.SiteFile) + "\">" + info.SiteOption;
    }
    return list +
           "</select><br><input value=\"View\" type=\"button\" "
           "OnClick=\"location.href=jumpopt.myjumpbox.options[jumpopt.myjumpbox.selectedIndex].value\">"
           "</form>";
}

} // namespace mw
