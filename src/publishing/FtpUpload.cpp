#include "publishing/FtpUpload.h"

#include "model/Error.h"
#include "model/Progress.h"
#include "publishing/CurlHandle.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace mw {

namespace fs = std::filesystem;

namespace {

constexpr const char* CancelledText = "User Cancelled";
constexpr const char* DeleteFailedText = "KVT could not delete files from your ftp server.\r\n"
                                         "Please make sure you have permission to do so and try again.\r\n"
                                         "Error: ";
constexpr const char* ClearTextText = "The server does not offer TLS: the password was sent in clear";
// A dead server must not hang the upload for ever; a slow one may still take its time.
constexpr long ConnectTimeoutSeconds = 30;
constexpr long ResponseTimeoutSeconds = 60;
constexpr long StalledSeconds = 60;
// Tidying up after a failure is worth a short wait only.
constexpr long TidyTimeoutSeconds = 10;
// The old list is a few names; anything far larger is not ours.
constexpr size_t MaxListBytes = 1 << 20;

struct LocalFile {
    std::string name;
    fs::path path;
    uintmax_t size = 0;
};

// A failed libcurl transfer; the code tells a missing file from the other failures.
class CurlFailure : public Error {
public:
    CurlFailure(CURLcode code, const std::string& reason) : Error(reason), code_(code) {}
    CURLcode Code() const { return code_; }

private:
    CURLcode code_;
};

// ASCII's control characters, and U+0080 to U+009F as UTF-8 writes them.
bool HasControlCharacter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f || (c == 0xc2 && next >= 0x80 && next <= 0x9f))
            return true;
    }
    return false;
}

// Every field ends up in an FTP command line, where a line break would start a command of its own.
// The message names the field, never its value.
void RefuseControlCharacters(const FtpSettings& settings) {
    const std::pair<const char*, const std::string*> fields[] = {{"address", &settings.Address},
                                                                 {"user name", &settings.Username},
                                                                 {"password", &settings.Password},
                                                                 {"folder", &settings.Directory}};
    for (const auto& [field, value] : fields)
        if (HasControlCharacter(*value))
            throw Error(std::string("The FTP ") + field +
                        " contains a control character such as a line break; please correct it in the "
                        "tournament's FTP settings.");
}

using CommandList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

CommandList Commands(std::initializer_list<std::string> lines) {
    CommandList list(nullptr, &curl_slist_free_all);
    for (const std::string& line : lines) {
        // The list's head changes with the first item only; on failure the list stays as it was.
        curl_slist* longer = curl_slist_append(list.get(), line.c_str());
        if (!longer)
            throw Error("Out of memory");
        list.release();
        list.reset(longer);
    }
    return list;
}

// The upload's names come from local files and the old ones from the server's own list; only a bare
// file name may ever reach a DELE, so nothing outside the remote folder can be named.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::istringstream in(path);
    for (std::string segment; std::getline(in, segment, '/');)
        if (!segment.empty())
            segments.push_back(segment);
    return segments;
}

// The host as typed, tolerating a leading "ftp://" and trailing slashes; anything that would let the
// address add a user, a path or a query to the URL is refused.
std::string UrlHost(std::string address) {
    if (address.size() >= 6) {
        std::string scheme = address.substr(0, 6);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme == "ftp://")
            address.erase(0, 6);
    }
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    const bool bad = address.empty() || std::any_of(address.begin(), address.end(), [](char c) {
                         const auto u = static_cast<unsigned char>(c);
                         return u <= 0x20 || u == 0x7f || std::string("/\\@?#").find(c) != std::string::npos;
                     });
    if (bad)
        throw Error("The FTP address is not valid");
    if (std::count(address.begin(), address.end(), ':') > 1 && address.front() != '[')
        return "[" + address + "]";
    return address;
}

// Steps the bar by the bytes sent; bytes are counted in units large enough for the maximum to fit
// an int, and never beyond it.
class ByteSteps {
public:
    ByteSteps(Progress& progress, uintmax_t total) : progress_(progress) {
        while ((total / unit_) + (total / unit_) / 10 > static_cast<uintmax_t>(INT_MAX))
            unit_ *= 1024;
        const uintmax_t scaled = total / unit_;
        maximum_ = scaled + scaled / 10;
        progress_.SetMaximum(static_cast<int>(maximum_));
    }

    void Add(uintmax_t bytes) {
        bytes_ += bytes;
        const uintmax_t due = std::min(bytes_ / unit_, maximum_);
        for (; stepped_ < due; ++stepped_)
            progress_.Step();
    }

private:
    Progress& progress_;
    uintmax_t unit_ = 1;
    uintmax_t maximum_ = 0;
    uintmax_t bytes_ = 0;
    uintmax_t stepped_ = 0;
};

// One control connection kept open across the requests: libcurl reuses it as long as the handle
// lives, so the server sees a single login.
class Session {
public:
    Session(const FtpSettings& settings, Progress& progress, const FtpUpload::Log& log, ByteSteps& steps)
        : settings_(settings), progress_(progress), log_(log), steps_(steps), curl_(curl_easy_init()) {
        if (!curl_)
            throw Error("Could not start the FTP transfer");
        host_ = UrlHost(settings_.Address);
        const std::vector<std::string> segments = Segments(FtpUpload::RemoteDirectory(settings_.Directory));
        enterFolder_ = !settings_.Directory.empty();
        for (const std::string& segment : segments) {
            urlDirectory_ += Escape(segment) + "/";
            remotePrefix_ += segment + "/";
        }
        if (enterFolder_)
            remotePrefix_ = "/" + remotePrefix_;
    }

    // Logs in and enters the remote folder without transferring anything.
    void Connect() {
        Begin("");
        curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
        Perform();
    }

    // The remote file's contents, or nothing when it does not exist.
    std::optional<std::string> Download(const std::string& name) {
        std::string contents;
        Begin(Escape(name));
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &Session::OnWrite);
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &contents);
        try {
            Perform();
        } catch (const CurlFailure& failure) {
            if (failure.Code() == CURLE_REMOTE_FILE_NOT_FOUND)
                return std::nullopt;
            throw;
        }
        return contents;
    }

    std::vector<std::string> ListNames() {
        std::string listing;
        Begin("");
        curl_easy_setopt(curl_.get(), CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &Session::OnWrite);
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &listing);
        Perform();
        return Lines(listing);
    }

    void Delete(const std::string& name) { Quote(Commands({"DELE " + path(name)})); }

    // The file arrives under a temporary name and is renamed over the old one only when complete; on
    // any failure the temporary file is deleted again where the server still answers.
    void Upload(std::istream& in, uintmax_t size, const std::string& name) {
        if (!IsPlainName(name))
            throw Error("Refusing to send a file whose name holds a path or a control character");
        const std::string temporary = FtpUpload::TemporaryPrefix + name;
        try {
            sendAs(in, size, temporary, name);
        } catch (...) {
            discard(temporary);
            throw;
        }
    }

    void ThrowIfCancelled() {
        progress_.ProcessEvents();
        if (progress_.Cancelled())
            throw Error(CancelledText);
    }

private:
    // Quote commands run before libcurl enters the URL's folder, so names go with their full path.
    std::string path(const std::string& name) const { return remotePrefix_ + name; }

    void Quote(const CommandList& commands) {
        Begin("");
        curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, commands.get());
        Perform();
    }

    void sendAs(std::istream& in, uintmax_t size, const std::string& temporary, const std::string& name) {
        const CommandList rename = Commands({"RNFR " + path(temporary), "RNTO " + path(name)});
        Begin(Escape(temporary));
        curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, &Session::OnRead);
        curl_easy_setopt(curl_.get(), CURLOPT_READDATA, &in);
        curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(curl_.get(), CURLOPT_POSTQUOTE, rename.get());
        try {
            Perform();
        } catch (const CurlFailure& failure) {
            if (failure.Code() != CURLE_QUOTE_ERROR)
                throw;
            replaceAside(temporary, name);
        }
    }

    // Some servers (IIS among them) will not rename onto an existing file: the old one is renamed
    // aside first and deleted once the new one is in place, or put back when that fails.
    void replaceAside(const std::string& temporary, const std::string& name) {
        const std::string old = FtpUpload::TemporaryPrefix + std::string("old-") + name;
        Quote(Commands({"*DELE " + path(old), "RNFR " + path(name), "RNTO " + path(old)}));
        try {
            Quote(Commands({"RNFR " + path(temporary), "RNTO " + path(name)}));
        } catch (...) {
            tidy(Commands({"RNFR " + path(old), "RNTO " + path(name)}));
            throw;
        }
        tidy(Commands({"DELE " + path(old)}));
    }

    void discard(const std::string& temporary) { tidy(Commands({"DELE " + path(temporary)})); }

    // Tidying up goes on after Cancel and never raises: the failure that led here is the one to report.
    void tidy(const CommandList& commands) noexcept {
        tidying_ = true;
        try {
            Quote(commands);
        } catch (...) {
        }
        tidying_ = false;
    }

    std::string Escape(const std::string& text) {
        std::unique_ptr<char, decltype(&curl_free)> escaped(
            curl_easy_escape(curl_.get(), text.c_str(), static_cast<int>(text.size())), &curl_free);
        if (!escaped)
            throw Error("Out of memory");
        return escaped.get();
    }

    // Every request starts from the same options; resetting keeps the open connection.
    void Begin(const std::string& file) {
        CURL* curl = curl_.get();
        curl_easy_reset(curl);
        error_.fill('\0');
        sentInTransfer_ = 0;
        // An absolute folder is written with an extra slash ("ftp://host//web/"), which makes libcurl
        // enter it from the root; an empty one leaves the login folder as it is.
        const std::string url = "ftp://" + host_ + ":" + std::to_string(settings_.Port) + "/" +
                                (enterFolder_ ? "/" : "") + urlDirectory_ + file;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.Username.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.Password.c_str());
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        if (!settings_.Passive)
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, tidying_ ? TidyTimeoutSeconds : ConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         tidying_ ? TidyTimeoutSeconds : ResponseTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, ResponseTimeoutSeconds * 1000);
        // The server's replies (never our commands, which carry the password) tell when the
        // connection and the login succeed.
        WatchTransfers(curl, {error_.data(), &Session::OnProgress, &Session::OnDebug, this, StalledSeconds});
    }

    void Perform() {
        if (!tidying_)
            ThrowIfCancelled();
        const CURLcode code = curl_easy_perform(curl_.get());
        if (callbackFailure_)
            std::rethrow_exception(std::exchange(callbackFailure_, nullptr));
        if (code == CURLE_OK)
            return;
        if (code == CURLE_ABORTED_BY_CALLBACK && cancelled_)
            throw Error(CancelledText);
        std::string reason = error_[0] != '\0' ? error_.data() : curl_easy_strerror(code);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
            reason.pop_back();
        throw CurlFailure(code, Scrubbed(reason));
    }

    // libcurl's messages should never hold the password, but they quote server replies.
    std::string Scrubbed(std::string text) const {
        const std::string& secret = settings_.Password;
        const std::string mask = "*****";
        if (secret.empty())
            return text;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
            text.replace(at, secret.size(), mask);
        return text;
    }

    // Exceptions must not cross libcurl's C frames: the first one is kept and the transfer aborted.
    template <typename Work> int Guarded(Work&& work, int failed) {
        try {
            return work();
        } catch (...) {
            callbackFailure_ = std::current_exception();
            return failed;
        }
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sentNow) {
        auto* self = static_cast<Session*>(user);
        return self->Guarded(
            [self, sentNow] {
                if (sentNow > self->sentInTransfer_) {
                    self->steps_.Add(static_cast<uintmax_t>(sentNow - self->sentInTransfer_));
                    self->sentInTransfer_ = sentNow;
                }
                self->progress_.ProcessEvents();
                self->cancelled_ = !self->tidying_ && self->progress_.Cancelled();
                return self->cancelled_ ? 1 : 0;
            },
            1);
    }

    static int OnDebug(CURL* curl, curl_infotype type, char* data, size_t size, void* user) {
        auto* self = static_cast<Session*>(user);
        if (type != CURLINFO_HEADER_IN || size < 4)
            return 0;
        return self->Guarded(
            [self, curl, data] {
                const std::string reply(data, 4);
                if (reply == "220 ")
                    self->Log("Connected");
                else if (reply == "331 " && !UsesTls(curl))
                    self->Log(ClearTextText);
                else if (reply == "230 ")
                    self->Log("Logged Into FTP Server");
                return 0;
            },
            0);
    }

    // Asked while the connection is attached to the handle, which is only so inside the transfer: the
    // reply that asks for the password comes after libcurl tried AUTH TLS, so the answer is final.
    static bool UsesTls(CURL* curl) {
        curl_tlssessioninfo* session = nullptr;
        return curl_easy_getinfo(curl, CURLINFO_TLS_SSL_PTR, &session) == CURLE_OK && session &&
               session->internals;
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* target = static_cast<std::string*>(user);
        const size_t bytes = size * count;
        if (target->size() + bytes > MaxListBytes)
            return 0;
        target->append(data, bytes);
        return bytes;
    }

    static size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
        auto* in = static_cast<std::istream*>(user);
        in->read(buffer, static_cast<std::streamsize>(size * count));
        if (in->bad())
            return CURL_READFUNC_ABORT;
        return static_cast<size_t>(in->gcount());
    }

    void Log(const std::string& line) const {
        if (log_)
            log_(line);
    }

    const FtpSettings& settings_;
    Progress& progress_;
    const FtpUpload::Log& log_;
    ByteSteps& steps_;
    std::unique_ptr<CURL, CurlDeleter> curl_;
    std::array<char, CURL_ERROR_SIZE> error_{};
    std::string host_;
    bool enterFolder_ = false;
    std::string urlDirectory_;
    std::string remotePrefix_;
    curl_off_t sentInTransfer_ = 0;
    bool cancelled_ = false;
    bool tidying_ = false;
    std::exception_ptr callbackFailure_;
};

std::vector<LocalFile> FilesToSend(const std::string& folder) {
    std::error_code error;
    std::vector<LocalFile> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || name == FtpUpload::ListFileName)
            continue;
        files.push_back({name, entry.path(), entry.file_size(error)});
        if (error)
            break;
    }
    if (error)
        throw Error("Could not read the folder " + folder + ": " + error.message());
    std::sort(files.begin(), files.end(),
              [](const LocalFile& a, const LocalFile& b) { return a.name < b.name; });
    return files;
}

// Name order, except that the files named in last follow all others, in that order.
std::vector<LocalFile> InPublishingOrder(std::vector<LocalFile> files, const std::vector<std::string>& last) {
    const auto rank = [&last](const LocalFile& file) -> std::ptrdiff_t {
        const auto at = std::find(last.begin(), last.end(), file.name);
        return at == last.end() ? -1 : at - last.begin();
    };
    const auto ranked = [&](const LocalFile& a, const LocalFile& b) {
        const auto rankA = rank(a), rankB = rank(b);
        return rankA != rankB ? rankA < rankB : a.name < b.name;
    };
    std::sort(files.begin(), files.end(), ranked);
    return files;
}

// The names an earlier upload listed that still lie on the server and are not sent again now.
std::set<std::string> EarlierPublished(Session& session, const std::set<std::string>& sending) {
    std::set<std::string> earlier;
    const std::optional<std::string> oldList = session.Download(FtpUpload::ListFileName);
    if (!oldList)
        return earlier;
    std::set<std::string> listed;
    for (const std::string& name : Lines(*oldList))
        if (IsPlainName(name))
            listed.insert(name);
    const std::string temporary = FtpUpload::TemporaryPrefix;
    for (const std::string& name : session.ListNames()) {
        // A temporary file that an interrupted upload left of a published file is ours too.
        const std::string base = name.rfind(temporary, 0) == 0 ? name.substr(temporary.size()) : name;
        if (listed.count(base) && !sending.count(base) && base != FtpUpload::ListFileName)
            earlier.insert(name);
    }
    return earlier;
}

// Deletes the earlier site's files one by one; what could not be deleted stays in the set, so the new
// list keeps naming it and a later upload tries again.
void DeleteOldFiles(Session& session, std::set<std::string>& earlier, Progress& progress,
                    const FtpUpload::Log& log) {
    for (auto name = earlier.begin(); name != earlier.end();) {
        const std::string line = "Removing old file " + *name;
        progress.SetStatus(line);
        if (log)
            log(line);
        session.Delete(*name);
        name = earlier.erase(name);
    }
}

} // namespace

FtpUpload::FtpUpload(FtpSettings settings, Progress& progress, Log log, Log warn)
    : settings_(std::move(settings)), progress_(progress), log_(std::move(log)), warn_(std::move(warn)) {}

std::string FtpUpload::RemoteDirectory(const std::string& directory) {
    if (directory.empty() || directory.front() == '/')
        return directory;
    return "/" + directory;
}

void FtpUpload::SendFolder(const std::string& folder, const std::vector<std::string>& last) {
    RefuseControlCharacters(settings_);
    EnsureCurlInitialised();
    const std::vector<LocalFile> files = InPublishingOrder(FilesToSend(folder), last);
    uintmax_t total = 0;
    std::set<std::string> sending;
    for (const LocalFile& file : files) {
        total += file.size;
        sending.insert(file.name);
    }
    ByteSteps steps(progress_, total);
    Session session(settings_, progress_, log_, steps);
    session.Connect();
    session.ThrowIfCancelled();

    const auto deletionFailed = [this](const CurlFailure& failure) {
        if (settings_.DeleteOldFiles && warn_)
            warn_(DeleteFailedText + std::string(failure.what()));
    };
    std::set<std::string> earlier;
    try {
        earlier = EarlierPublished(session, sending);
    } catch (const CurlFailure& failure) {
        deletionFailed(failure);
    }

    const auto send = [&](std::istream& in, uintmax_t size, const std::string& name) {
        session.ThrowIfCancelled();
        const std::string line = "Sending " + name + " file";
        progress_.SetStatus(line);
        if (log_)
            log_(line);
        session.Upload(in, size, name);
    };
    for (const LocalFile& file : files) {
        std::ifstream in(file.path, std::ios::binary);
        if (!in)
            throw Error("Could not read " + file.name);
        send(in, file.size, file.name);
    }
    // The old files go only now that no new page links them. Those that stay on the server stay on
    // the list, so that a later upload with deletion on can still remove them.
    try {
        if (settings_.DeleteOldFiles)
            DeleteOldFiles(session, earlier, progress_, log_);
    } catch (const CurlFailure& failure) {
        deletionFailed(failure);
    }
    std::string list;
    for (const std::set<std::string>* names : {&sending, &earlier})
        for (const std::string& name : *names)
            list += name + "\n";
    std::istringstream names(list);
    send(names, list.size(), ListFileName);
}

} // namespace mw
