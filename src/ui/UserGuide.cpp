/*
 * Finds the user guide as help/index.html in the first application directory that has it, and
 * opens it in the desktop's browser with the topic as the URL fragment.
 */
#include "ui/UserGuide.h"

#include "model/ApplicationDirectory.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>

namespace mw {

std::string UserGuide::GuidePath() {
    // Directories are tried in the order ApplicationDirectories gives; the first match wins.
    for (const auto& folder : ApplicationDirectories()) {
        const auto guide = folder / "help" / "index.html";
        if (std::filesystem::exists(guide))
            return guide.string();
    }
    return {};
}

bool UserGuide::Open(const std::string& topic) {
    const std::string guide = GuidePath();
    if (guide.empty())
        return false;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(guide));
    url.setFragment(QString::fromStdString(topic));
    return QDesktopServices::openUrl(url);
}

} // namespace mw
