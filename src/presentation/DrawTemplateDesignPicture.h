#pragma once

#include "presentation/DrawPicture.h"

namespace mw {

class FontMetrics;
class classDrawTemplate;

// The layout as the editor shows it, in design coordinates (the picture's Bounds are the layout's
// DesignBounds): each object framed at its Design rectangle, painted from the last to the first with
// stand-ins for what a draw brings (a captioned draw area, "Player Rank" lines, "Title of the draw"),
// its image or its wrapped text. The Current object is framed in blue and the Selected one in red with
// handles at its corners, over everything, so a hidden object still shows where it is.
DrawPicture DrawTemplateDesignPicture(const classDrawTemplate& layout, const FontMetrics& metrics);

} // namespace mw
