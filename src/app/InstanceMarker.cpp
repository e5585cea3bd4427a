/*
 * Locks the program's marker file in the runtime folder, or in the temporary folder when none is
 * known, trying once without waiting.
 */
#include "app/InstanceMarker.h"

#include <QDir>
#include <QStandardPaths>

namespace mw {

InstanceMarker::InstanceMarker() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath("Matchwright.lock"));
    anotherRunning_ = !lock_->tryLock(0);
}

} // namespace mw
