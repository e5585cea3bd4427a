/*
 * Writes the draw pictures. In builds with the painter, the tournament is opened and the folder
 * checked and made. SaveDrawImages then paints every picture while an OffscreenApplication lives,
 * and each written file is printed on out. Builds without the painter keep the same signature and
 * only refuse.
 */
#include "cli/ImagesCommand.h"

#include "cli/CliCommands.h"

#include <ostream>

#if MW_HAS_PAINTER
#include "cli/CommandSession.h"
#include "cli/OffscreenApplication.h"
#include "model/Tournament.h"
#include "painter/DrawImage.h"

#include <exception>
#include <filesystem>
#endif

namespace mw {

#if MW_HAS_PAINTER

namespace {

bool makeFolder(const std::string& folder, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder counts as made whenever it exists afterwards, also when it was there before; the
    // error text is added only when create_directories set one.
    if (std::filesystem::is_directory(folder))
        return true;
    err << "The folder " << folder << " could not be made";
    err << (error ? ": " + error.message() : std::string()) << ".\n";
    return false;
}

int writeImages(Tournament& tournament, const std::string& folder, const ImagesOptions& options,
                std::ostream& out) {
    // Any format other than "bmp" gives PNG.
    const ImageFormat format = options.Format == "bmp" ? ImageFormat::Bmp : ImageFormat::Png;
    SaveDrawImages(tournament, folder, format, options.Zoom,
                   [&out](const std::string& file) { out << file << '\n'; });
    return ExitSuccess;
}

} // namespace

int ImagesCommand(const std::string& fileName, const std::string& folder, const ImagesOptions& options,
                  std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName) || RefuseTournamentTarget(folder, fileName, err) || !makeFolder(folder, err))
        return ExitFailure;
    // Kept alive for the whole painting; any std::exception thrown while painting fails the
    // command with its message.
    const OffscreenApplication application;
    try {
        return writeImages(run.Current(), folder, options, out);
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
}

#else

int ImagesCommand(const std::string&, const std::string&, const ImagesOptions&, std::ostream&,
                  std::ostream& err) {
    err << "This build of matchwright-cli has no picture support (built without Qt).\n";
    return ExitFailure;
}

#endif

} // namespace mw
