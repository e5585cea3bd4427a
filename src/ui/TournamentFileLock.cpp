#include "ui/TournamentFileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace mw {

namespace {

// The same file however it was named (relative, through a link); a file not yet written by its path.
QString samePath(const std::string& file) {
    const QFileInfo info(QString::fromStdString(file));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString lockPath(const std::string& file) {
    const QFileInfo info(samePath(file));
    return info.dir().filePath("." + info.fileName() + ".lock");
}

} // namespace

TournamentFileLock::TournamentFileLock() = default;

TournamentFileLock::~TournamentFileLock() = default;

bool TournamentFileLock::Holds(const std::string& file) const {
    return lock_ && samePath(file) == samePath(file_);
}

std::optional<TournamentFileLock::Holder> TournamentFileLock::Take(const std::string& file) {
    if (Holds(file))
        return std::nullopt;
    Release();
    auto lock = std::make_unique<QLockFile>(lockPath(file));
    // Held for as long as the window has the file open: only a gone process makes it stale, not its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        file_ = file;
        return std::nullopt;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return std::nullopt;
    Holder holder;
    qint64 pid = 0;
    QString machine;
    QString application;
    if (lock->getLockInfo(&pid, &machine, &application) && !machine.isEmpty() &&
        machine != QSysInfo::machineHostName()) {
        holder.ThisMachine = false;
        holder.Machine = machine.toStdString();
    }
    return holder;
}

void TournamentFileLock::Release() {
    lock_.reset();
    file_.clear();
}

} // namespace mw
