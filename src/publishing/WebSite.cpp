#include "publishing/WebSite.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "persistence/AtomicFile.h"
#include "persistence/TemporaryFiles.h"
#include "persistence/WholeFile.h"
#include "presentation/DrawHTML.h"
#include "presentation/HtmlText.h"
#include "publishing/FtpUpload.h"
#include "publishing/Reports.h"
#include "publishing/StagedFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace mw {

namespace fs = std::filesystem;

namespace {

constexpr const char* CancelledText = "User Cancelled";
constexpr const char* LocalSaveText = "Saving html files to local directory";
// The registration form posts nowhere by itself; the set's script may name a mail host.
constexpr const char* PlaceholderSmtpHost = "mail.example.invalid";
constexpr int SiteTop = 150;
constexpr int LineStep = 30;

// The pages every site has, in the order they go live: the ones that link the rest come after the
// pages they link, the home page last of all.
const std::vector<std::string>& TopPages() {
    static const std::vector<std::string> pages = {"draws.html", "reports.html",      "venues.html",
                                                   "costs.html", "registration.html", "info.html",
                                                   "index.html"};
    return pages;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Template sets and their files are matched without regard to case. The set is only ever a folder
// found in the listing, so the name stored in a tournament file cannot point anywhere else.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name, bool directory) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    const std::string wanted = Lower(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const bool kindMatches = directory ? entry.is_directory(error) : entry.is_regular_file(error);
        if (kindMatches && Lower(entry.path().filename().string()) == wanted)
            return entry.path();
    }
    return std::nullopt;
}

fs::path TemplateSetFolder(const std::string& setName) {
    for (const fs::path& folder : ApplicationDirectories()) {
        const auto html = FindEntry(folder, "HTML", true);
        if (!html)
            continue;
        if (const auto set = FindEntry(*html, setName, true))
            return *set;
    }
    throw Error("The web template set \"" + setName + "\" is not installed.");
}

// Replaces every "<#NAME>" by what the handler gives for NAME; a tag it does not know becomes nothing.
template <typename Handler> std::string FillTags(const std::string& text, const Handler& handler) {
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t open = text.find("<#", from);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('>', open + 2);
        if (close == std::string::npos)
            break;
        const std::string name = text.substr(open + 2, close - open - 2);
        const bool isTag = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_';
        });
        out.append(text, from, open - from);
        if (isTag)
            out += handler(name);
        else
            out.append(text, open, close + 1 - open);
        from = close + 1;
    }
    out.append(text, from);
    return out;
}

bool IsLineBreak(const std::string& text, size_t i) {
    return text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
}

// Escaped text with "<BR>" after every line break; the count of breaks tells the caller how far the next
// block moves down.
std::string WithBreaks(const std::string& text, int* breaks = nullptr) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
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
    return "<DIV STYLE=\"height=" + std::to_string(top - SiteTop) + ";\">\r\n" + blocks + "</DIV>\r\n";
}

bool IsDoubles(const Event& event) {
    return event.EventType >= 3 && event.EventType <= 5;
}

std::vector<int32_t> TickedReports(const Tournament& t) {
    std::vector<int32_t> ticked;
    for (const int32_t number : t.WebReports)
        if (number >= 0 && number < ReportCount &&
            std::find(ticked.begin(), ticked.end(), number) == ticked.end())
            ticked.push_back(number);
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

// Removes the temporary upload folder however the upload ends.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(create()), claim_(path_) {}
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    static fs::path create() {
        std::string pattern = (fs::temp_directory_path() / "matchwright-site-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw Error("Cannot create a temporary folder for the upload");
        return pattern;
    }

    fs::path path_;
    // An interrupted command removes the folder with the site in it.
    TemporaryClaim claim_;
};

// One run of the site generator over one folder.
class SiteWriter {
public:
    SiteWriter(Tournament& tournament, Progress& progress, const WebSite::Log& log, fs::path folder)
        : t_(tournament), progress_(progress), log_(log), folder_(std::move(folder)),
          set_(TemplateSetFolder(tournament.WebTemplate)), pageNames_(DrawPageFileNames(t_, otherNames())) {}

    void WriteAll() {
        progress_.SetMaximum(static_cast<int>(drawCount() + ReportCount + 10));
        progress_.SetStatus(LocalSaveText);
        for (Event& event : t_.Events)
            for (Draw& draw : event.Draws) {
                checkCancel();
                write(pageNames_.at(&draw), DrawHTML(draw));
            }
        checkCancel();
        const std::string home = fill("template-info.html");
        write("index.html", home);
        write("info.html", home);
        write("draws.html", fill("template-draws.html"));
        write("venues.html", fill("template-venues.html"));
        write("costs.html", fill("template-costs.html"));
        write("registration.html", fill("template-registration.html"));
        write("reports.html", fill("template-reports.html"));
        copySupportFiles();
    }

    // Every file written, each once, the top pages last in the order they go live.
    std::vector<std::string> PublishingOrder() const {
        std::vector<std::string> order;
        for (const std::string& name : written_)
            if (std::find(TopPages().begin(), TopPages().end(), name) == TopPages().end())
                order.push_back(name);
        for (const std::string& page : TopPages())
            if (std::find(written_.begin(), written_.end(), page) != written_.end())
                order.push_back(page);
        return order;
    }

private:
    // The names of the site's own pages, its reports and the set's support files, which no draw page
    // may take.
    std::set<std::string> otherNames() const {
        std::set<std::string> names(TopPages().begin(), TopPages().end());
        for (const ReportInfo& report : Reports())
            names.insert(report.SiteFile);
        for (const fs::path& file : supportFiles())
            names.insert(file.filename().string());
        names.insert(FtpUpload::ListFileName);
        return names;
    }

    // The set's files that are published as they are: all but the templates and the sub-folders.
    std::vector<fs::path> supportFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(set_, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(error) && Lower(name).rfind("template-", 0) != 0)
                files.push_back(entry.path());
        }
        if (error)
            throw Error("Cannot read the web template set: " + error.message());
        return files;
    }

    size_t drawCount() const {
        size_t count = 0;
        for (const Event& event : t_.Events)
            count += event.Draws.size();
        return count;
    }

    void checkCancel() const {
        progress_.ProcessEvents();
        if (progress_.Cancelled())
            throw Error(CancelledText);
    }

    std::string templateText(const std::string& name) {
        const auto cached = templates_.find(name);
        if (cached != templates_.end())
            return cached->second;
        const auto file = FindEntry(set_, name, false);
        if (!file)
            throw Error("The web template set has no file " + name);
        return templates_[name] = ReadWholeFile(file->string());
    }

    std::string fill(const std::string& templateName) {
        // COSTS is the list of costs on the costs page and the form's cost rows on the registration page.
        const bool registration = templateName == "template-registration.html";
        return FillTags(templateText(templateName),
                        [this, registration](const std::string& tag) { return bodyTag(tag, registration); });
    }

    // Writes one page: the frame with the body in it.
    void write(const std::string& fileName, const std::string& body) {
        progress_.SetStatus("Saving " + fileName + " file");
        log_("Saving " + fileName + " file");
        const std::string page = FillTags(templateText("template-index.html"),
                                          [&](const std::string& tag) { return frameTag(tag, body); });
        writeFile(SafeFileName(fileName), page);
        progress_.Step();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        const fs::path target = folder_ / name;
        // A safe name has no separator, so the page lands in the folder itself.
        if (target.parent_path() != folder_)
            throw Error("Refusing to write " + name + " outside the site's folder");
        WriteFileAtomically(target.string(), bytes);
        if (std::find(written_.begin(), written_.end(), name) == written_.end())
            written_.push_back(name);
    }

    std::string button(const std::string& name) {
        return FillTags(templateText(name), [this](const std::string& tag) {
            if (tag == "TITLE")
                return EscapeHtml(t_.Name);
            if (tag == "DRAWS")
                return EventsIndexHTML(t_, pageNames_);
            return std::string();
        });
    }

    std::string frameTag(const std::string& tag, const std::string& body) {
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
        if (tag == "REPORTSBUTTON")
            return TickedReports(t_).empty() ? std::string() : button("template-reportsbutton.html");
        return {};
    }

    std::string bodyTag(const std::string& tag, bool registration) {
        if (tag == "TITLE")
            return EscapeHtml(t_.Name);
        if (tag == "DETAILS")
            return WithBreaks(t_.Description);
        if (tag == "REGISTRATIONDEADLINE")
            return dateAndTime(t_.EntryDeadline);
        if (tag == "STARTDATE")
            return dateAndTime(t_.StartDate);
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
        return {};
    }

    static std::string dateAndTime(DateTime value) {
        return value.Format("mmm dd, yyyy") + " " + value.Format("t");
    }

    std::string venues() const {
        std::string blocks;
        int top = SiteTop;
        for (const Venue& venue : t_.Venues) {
            const auto courts = std::count_if(venue.Courts.begin(), venue.Courts.end(), [](const Court& c) {
                return c.CourtType != Court::NextAvailable;
            });
            int breaks = 0;
            const std::string information = WithBreaks(venue.Information, &breaks);
            blocks += Block(top, "<U>" + EscapeHtml(venue.Name) + "</U> (" + std::to_string(courts) +
                                     ") courts<br>\r\n" + information + "<br>\r\n");
            top += LineStep * breaks + LineStep;
        }
        return HeightWrapper(top, blocks);
    }

    std::string costs() const {
        std::string blocks;
        int top = SiteTop;
        for (const Cost& cost : t_.Costs) {
            std::string text = EscapeHtml(cost.Name) + " $" + AmountText(cost.Amount);
            if (cost.Multiple)
                text += " Per";
            if (cost.Required)
                text += " this cost is required.";
            blocks += Block(top, text);
            top += LineStep;
        }
        return HeightWrapper(top, blocks);
    }

    std::string registrationEvents() const {
        std::string rows;
        for (const Event& event : t_.Events) {
            const std::string id = std::to_string(event.EventID);
            const std::string name = EscapeHtml(event.Name);
            rows +=
                "<tr>\r\n<td width=\"200\"><INPUT TYPE=\"CHECKBOX\" onclick=\"updatecost(document, this)\" "
                "name=\"event" +
                id + "\" value=\"" + id + "\">" + name + "</td>\r\n";
            if (IsDoubles(event))
                rows += "<td><B>Partner</b> <INPUT TYPE=\"TEXT\" size=\"30\" name=\"partner" + id +
                        "\" value=\"\"></td>\r\n";
            rows += "<input type=\"HIDDEN\" name=\"edesc" + id + "\" value=\"" + name + "\">\r\n</tr>\r\n";
        }
        return rows;
    }

    std::string registrationCosts() const {
        std::string rows;
        for (const Cost& cost : t_.Costs) {
            const std::string id = std::to_string(cost.CostID);
            const std::string amount = AmountText(cost.Amount);
            const std::string name = EscapeHtml(cost.Name);
            rows += "<tr><td colspan=\"2\">";
            if (cost.EventNumber != 0) {
                rows += name + " <B>$" + amount + "</B>\r\n<input type=\"hidden\" name=\"costforevent" +
                        std::to_string(cost.EventNumber) + "\" value=\"" + amount + "\">\r\n";
            } else {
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
                    rows +=
                        "<input type=\"checkbox\" onclick=\"updatecost(document, this)\" name=\"checkcost" +
                        id + "\" value=\"" + amount + "\">\r\n";
                rows += name + " <B>$" + amount + "</B>\r\n";
            }
            rows +=
                "<input type=\"HIDDEN\" name=\"cdesc" + id + "\" value=\"" + name + "\">\r\n</td></tr>\r\n";
        }
        return rows;
    }

    // The reports page's list; writes each ticked report's page on the way.
    std::string reports() {
        std::string list = "<form name=\"jumpopt\"><select name=\"myjumpbox\" size=\"5\">";
        for (const int32_t number : TickedReports(t_)) {
            const ReportInfo& info = ReportByNumber(number);
            const std::string rows = ReportInfoHTML(t_, info.Kind, info.Title);
            const std::string body =
                FillTags(templateText("template-report.html"), [&](const std::string& tag) {
                    if (tag == "TITLE")
                        return std::string(info.Title);
                    if (tag == "INFO")
                        return rows;
                    return std::string();
                });
            write(info.SiteFile, body);
            list += "<option value=\"" + std::string(info.SiteFile) + "\">" + info.SiteOption;
        }
        return list +
               "</select><br><input value=\"View\" type=\"button\" "
               "OnClick=\"location.href=jumpopt.myjumpbox.options[jumpopt.myjumpbox.selectedIndex].value\">"
               "</form>";
    }

    void copySupportFiles() {
        log_("Saving support files");
        progress_.SetStatus("Saving support files");
        for (const fs::path& file : supportFiles()) {
            checkCancel();
            writeFile(file.filename().string(), ReadWholeFile(file.string()));
        }
        progress_.Step();
    }

    Tournament& t_;
    Progress& progress_;
    const WebSite::Log& log_;
    fs::path folder_;
    fs::path set_;
    DrawPageNames pageNames_;
    std::map<std::string, std::string> templates_;
    std::vector<std::string> written_;
};

// The folders of the path that did not exist yet: created now, removed again unless the site was
// saved.
class NewFolders {
public:
    explicit NewFolders(const fs::path& target) {
        for (fs::path folder = target; folder.has_relative_path(); folder = folder.parent_path()) {
            std::error_code error;
            // A folder that cannot even be looked at may well exist: it is never removed.
            if (fs::exists(folder, error) || error)
                break;
            missing_.push_back(folder);
        }
        fs::create_directories(target);
    }
    ~NewFolders() {
        std::error_code ignored;
        if (!kept_)
            for (const fs::path& folder : missing_)
                fs::remove(folder, ignored);
    }
    NewFolders(const NewFolders&) = delete;
    NewFolders& operator=(const NewFolders&) = delete;
    void Keep() { kept_ = true; }

private:
    std::vector<fs::path> missing_;
    bool kept_ = false;
};

} // namespace

WebSite::WebSite(Tournament& tournament, Progress& progress, Log log)
    : tournament_(tournament), progress_(progress), log_(std::move(log)) {}

void WebSite::SaveSiteToDirectory(const std::string& folder) {
    log_(LocalSaveText);
    try {
        fs::path target = fs::absolute(folder).lexically_normal();
        if (!target.has_filename())
            target = target.parent_path();
        NewFolders created(target);
        // The whole site is written before any file of the previous one is replaced.
        StagedFolder staged(target);
        SiteWriter writer(tournament_, progress_, log_, staged.Path());
        writer.WriteAll();
        staged.Commit(writer.PublishingOrder());
        created.Keep();
    } catch (const std::exception& failure) {
        throw Error(std::string("Error saving files to local directory:\r\n") + failure.what());
    }
}

void WebSite::SendSiteByFTP(const std::function<void(const std::string&)>& warn) {
    log_("Saving html files to ftp...");
    const TemporaryFolder temporary;
    SaveSiteToDirectory(temporary.Path().string());
    const Tournament& t = tournament_;
    FtpSettings settings{t.FTPAddress,   t.FTPPort,    t.FTPUsername,      t.FTPPassword,
                         t.FTPDirectory, t.FTPPassive, t.WebDeleteOldFiles};
    log_("Saving html files to ftp");
    try {
        FtpUpload(std::move(settings), progress_, log_, warn)
            .SendFolder(temporary.Path().string(), TopPages());
    } catch (const std::exception& failure) {
        log_("Cleaning Temp Files");
        throw Error(std::string("Error uploading files to the ftp server\r\n"
                                "Please check your upload settings in the tournament section.\r\n"
                                "Also make sure the directory actually exists on the server.\r\n"
                                "You may need to turn passive mode on or off for your ftp server.\r\n"
                                "Error:") +
                    failure.what());
    }
    log_("Cleaning up temp files.");
    log_("Done Sending");
}

} // namespace mw
