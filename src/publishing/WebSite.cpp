#include "publishing/WebSite.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "persistence/AtomicFile.h"
#include "persistence/TemporaryFiles.h"
#include "persistence/WholeFile.h"
#include "publishing/FtpUpload.h"
#include "publishing/Reports.h"
#include "publishing/SitePages.h"
#include "publishing/StagedFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace mw {

namespace fs = std::filesystem;

namespace {

constexpr const char* LocalSaveText = "Saving html files to local directory";

const std::vector<std::string>& TopPages() {
    return SitePages::TopPages();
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

// One run of the site generator over one folder: the set's templates are read from its folder and the
// pages written into the folder.
class SiteWriter {
public:
    SiteWriter(Tournament& tournament, Progress& progress, const WebSite::Log& log, fs::path folder)
        : t_(tournament), progress_(progress), log_(log), folder_(std::move(folder)),
          set_(TemplateSetFolder(tournament.WebTemplate)),
          pages_(
              tournament, progress, log, [this](const std::string& name) { return templateText(name); },
              [this](const std::string& name, const std::string& page) { writeFile(name, page); },
              supportNames()) {}

    void WriteAll() {
        progress_.SetMaximum(static_cast<int>(drawCount() + ReportCount + 10));
        progress_.SetStatus(LocalSaveText);
        pages_.MakeAll();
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
    // The names of the set's support files and the upload's list, which no page may take.
    std::set<std::string> supportNames() const {
        std::set<std::string> names;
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

    std::string templateText(const std::string& name) const {
        const auto file = FindEntry(set_, name, false);
        if (!file)
            throw Error("The web template set has no file " + name);
        return ReadWholeFile(file->string());
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        const fs::path target = folder_ / name;
        // A safe name has no separator, so the page lands in the folder itself.
        if (target.parent_path() != folder_)
            throw Error("Refusing to write " + name + " outside the site's folder");
        // The staging folder is the site's own and goes live only whole: one sync before it does
        // (StagedFolder::Commit) instead of two per file.
        WriteFileUnsynced(target.string(), bytes);
        if (std::find(written_.begin(), written_.end(), name) == written_.end())
            written_.push_back(name);
    }

    void copySupportFiles() {
        log_("Saving support files");
        progress_.SetStatus("Saving support files");
        for (const fs::path& file : supportFiles()) {
            SitePages::CheckCancel(progress_);
            writeFile(file.filename().string(), ReadWholeFile(file.string()));
        }
        progress_.Step();
    }

    const Tournament& t_;
    Progress& progress_;
    const WebSite::Log& log_;
    fs::path folder_;
    fs::path set_;
    std::vector<std::string> written_;
    // Last: its functions use the members above.
    SitePages pages_;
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
