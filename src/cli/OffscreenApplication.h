#pragma once

#if MW_HAS_PAINTER

#include <QGuiApplication>

#include <optional>

namespace mw {

// Fonts, images and PDF need a GUI application; the offscreen platform needs no display. A platform the
// caller chose is kept, and Qt's notes about its platform do not reach the command's output.
class OffscreenApplication {
public:
    OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;
    ~OffscreenApplication();

private:
    const QtMessageHandler previousHandler_;
    int argc_ = 1;
    char name_[16] = "matchwright-cli";
    char* argv_[2] = {name_, nullptr};
    std::optional<QGuiApplication> app_;
};

} // namespace mw

#endif
