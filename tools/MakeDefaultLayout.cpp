// Writes the shipped draw placement layout: the title across the top, the ranked entries on the left
// below it and the draw area below them at its usual place. Usage: mw-make-default-layout OUTPUT
// Regenerate the shipped file from the source tree with
//   cmake --build BUILD --target mw-make-default-layout && BUILD/bin/mw-make-default-layout data/kvt.TDT

#include "model/Rect.h"
#include "model/classDrawTemplate.h"
#include "presentation/DrawTemplateFile.h"

#include <iostream>
#include <string>

namespace {

using mw::classDrawTemplateObject;

// The title and the rankings sit above the draw area, so they are anchored: a larger draw grows away
// from them instead of pushing them down onto itself.
void AddAnchored(mw::classDrawTemplate& layout, int32_t objectType, mw::Rect design) {
    classDrawTemplateObject& object = layout.AddObject(objectType, design);
    object.AnchorLeft = 1;
    object.AnchorTop = 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mw-make-default-layout OUTPUT\n";
        return 2;
    }
    // A new layout already holds the draw area at 120, 200, 720, 445.
    mw::classDrawTemplate layout;
    AddAnchored(layout, classDrawTemplateObject::TypeTitle, mw::Rect{10, 10, 720, 40});
    AddAnchored(layout, classDrawTemplateObject::TypeRankings, mw::Rect{10, 50, 210, 190});
    const std::string error = mw::SaveToFile(layout, argv[1]);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}
