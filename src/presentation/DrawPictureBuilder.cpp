/*
 * Turns a draw and its placement layout into a DrawPicture. Build lends the requested zoom to the
 * draw through ScaleLoan and has Painter size the boxes and measure the draw area and the
 * rankings. It then lets FitDrawTemplate place the layout objects and paints them back to front,
 * so later primitives cover earlier ones. Painter also writes into the draw as it goes: box sizes,
 * origin and each match's Display, alongside the picture's match areas. All geometry is done in
 * 64-bit Pixels and clamped into 32-bit coordinates only when a point or box is made.
 */
#include "presentation/DrawPictureBuilder.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "presentation/DrawTemplateFitting.h"
#include "presentation/FontMetrics.h"
#include "presentation/MatchTexts.h"
#include "results/Standings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mw {

namespace {

using Object = classDrawTemplateObject;

// Geometry runs in 64 bits and is clamped into the picture's 32-bit pixels, since a damaged round
// number doubles the box height far beyond them.
using Pixels = int64_t;

// Saturates instead of wrapping: a value of 3000000000 becomes 2147483647.
int32_t pixel(Pixels value) {
    return static_cast<int32_t>(
        std::clamp<Pixels>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Pixels doubled(Pixels value, int32_t times) {
    // Multiplies by two to the power of times, with negative counts taken as 0 and the shift
    // capped at 24. A 70-pixel row at round 3 gives 560, and even the largest 32-bit row height
    // shifted by 24 still fits in 64 bits.
    return value << std::clamp(times, 0, 24);
}

Point at(Pixels x, Pixels y) {
    return {pixel(x), pixel(y)};
}

Rect box(Pixels left, Pixels top, Pixels right, Pixels bottom) {
    return {pixel(left), pixel(top), pixel(right), pixel(bottom)};
}

// A zoom of at least 1 percent, so that every box keeps a size.
int32_t scaleOf(double zoom) {
    // The negated comparison also sends NaN to 1; larger values are capped at 100000 before the
    // cast truncates, so 150.7 becomes 150.
    if (!(zoom >= 1.0))
        return 1;
    return static_cast<int32_t>(std::min(zoom, 100000.0));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at each newline: text ending in a newline yields a final empty line, and empty text
    // yields one empty line.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The draw's zoom holds only while its picture is being made.
class ScaleLoan {
public:
    // Saves the draw's scales and installs the lent ones; the destructor puts them back when Build
    // returns, also by exception, and copying is deleted so the restore happens once.
    ScaleLoan(Draw& draw, int32_t scaleX, int32_t scaleY)
        : draw_(draw), previousX_(draw.ScaleX), previousY_(draw.ScaleY) {
        draw.ScaleX = scaleX;
        draw.ScaleY = scaleY;
    }
    ScaleLoan(const ScaleLoan&) = delete;
    ScaleLoan& operator=(const ScaleLoan&) = delete;
    ~ScaleLoan() {
        draw_.ScaleX = previousX_;
        draw_.ScaleY = previousY_;
    }

private:
    Draw& draw_;
    const int32_t previousX_;
    const int32_t previousY_;
};

class Painter {
public:
    Painter(const FontMetrics& metrics, Draw& draw, int32_t fontSize)
        : metrics_(metrics), draw_(draw), event_(*draw.Owner), tournament_(*event_.Owner) {
        plain_.Size = fontSize;
        bold_ = plain_;
        bold_.Bold = true;
        // Gaps follow the mean zoom: at 100 percent both ways textGap_ is 3 and outerGap_ is 2
        // pixels, and textStep_ is one line's height plus that gap.
        textGap_ = (draw.ScaleX + draw.ScaleY) * 3 / 200;
        outerGap_ = (draw.ScaleX + draw.ScaleY) * 2 / 200;
        charHeight_ = metrics.TextHeight(plain_);
        textStep_ = textGap_ + charHeight_;
    }

    const TextStyle& Font() const { return plain_; }
    // Any draw type other than RoundRobin is drawn as a bracket.
    bool KnockOut() const { return draw_.DrawType != Draw::RoundRobin; }

    void SetBoxSize() {
        // At 100 percent a box is 200 wide and a row 70 high for a bracket or 200 for a
        // round-robin cell. This must run before DrawAreaSize or any painting, which read these
        // sizes.
        draw_.BoxWidth = 200 * draw_.ScaleX / 100;
        draw_.RowHeight = (KnockOut() ? 70 : 200) * draw_.ScaleY / 100;
    }

    Size DrawAreaSize() const {
        const Pixels w = draw_.BoxWidth;
        const Pixels r = draw_.RowHeight;
        const auto matches = static_cast<Pixels>(draw_.Matches.size());
        // An empty draw reserves three boxes by three rows. A bracket takes one column per round
        // plus the winner's column and one row per match plus one, so 7 matches in 3 rounds give 4
        // widths by 8 rows.
        if (matches == 0)
            return {pixel(3 * w), pixel(3 * r)};
        if (KnockOut())
            return {pixel((Pixels{draw_.NumberOfRounds} + 1) * w), pixel((matches + 1) * r)};
        // Truncating square root: both 16 and 20 matches give a side of 4 cells.
        const auto side = static_cast<Pixels>(std::sqrt(static_cast<double>(matches)));
        // The group's standings stand beside its grid, inside the draw area.
        const Size standings = standingsSize();
        const Pixels beside = standings.Width > 0 ? standingsGap() + standings.Width : 0;
        return {pixel(side * w + beside), pixel(std::max<Pixels>(side * r, standings.Height))};
    }

    Size RankingsSize() const {
        Size size;
        // The width of the widest ranked team name by one text step per ranked team; teams with
        // Rank 0 are left out.
        for (const Team* team : rankedTeams()) {
            size.Width =
                std::max(size.Width, metrics_.TextWidth(plain_, event_.TeamDisplayName(team, false)));
            size.Height += textGap_ + charHeight_;
        }
        return size;
    }

    void Paint(const Object& object) {
        // Object kinds not listed are ignored, and an image with no data adds nothing.
        switch (object.ObjectType) {
        case Object::TypeDrawArea:
            PaintDrawArea(object.Display.Left, object.Display.Top);
            break;
        case Object::TypeRankings:
            paintRankings(object.Display);
            break;
        case Object::TypeTitle:
            text(object.Display.Left, object.Display.Top, object.Display.Right, titleText(), plain_);
            break;
        case Object::TypeImage:
            if (!object.ImageData.empty())
                picture_.AddImage(object.Display, object.ImageData);
            break;
        case Object::TypeText:
            paintText(object.TextRect, object.Text);
            break;
        default:
            break;
        }
    }

    void PaintDrawArea(int32_t x0, int32_t y0) {
        // The origin is stored first, because every match position below is computed from OriginX
        // and OriginY.
        draw_.OriginX = x0;
        draw_.OriginY = y0;
        for (Match& match : draw_.Matches) {
            if (KnockOut())
                paintKnockOutMatch(match);
            else
                paintRoundRobinMatch(match);
        }
        // Knock-out draws end with the winner's line. Round robins place their standings right of
        // the grid, one standingsGap past its last column.
        if (KnockOut()) {
            paintWinner();
            return;
        }
        const auto side = static_cast<Pixels>(std::sqrt(static_cast<double>(draw_.Matches.size())));
        paintStandings(x0 + side * draw_.BoxWidth + standingsGap(), y0);
    }

    DrawPicture Take() { return std::move(picture_); }

private:
    std::vector<const Team*> rankedTeams() const {
        std::vector<const Team*> teams;
        for (const Team& team : event_.Teams) {
            if (team.Rank != 0)
                teams.push_back(&team);
        }
        return teams;
    }

    std::string titleText() const { return tournament_.Name + " - " + event_.Name + " - " + draw_.Name; }

    Colour penOf(const Match& match) const {
        // A match that is both selected and marked is drawn red.
        if (&match == draw_.SelectedMatch)
            return RedColour;
        if (&match == draw_.MarkedMatch)
            return BlueColour;
        return BlackColour;
    }

    // One line of text at (x, y) in a box reaching to `right`, as high as the font's characters.
    void text(Pixels x, Pixels y, Pixels right, const std::string& content, const TextStyle& style) {
        textIn(box(x, y, right, y + metrics_.TextHeight(style)), content, style);
    }

    void textIn(const Rect& area, const std::string& content, const TextStyle& style) {
        // Empty content adds no primitive. Otherwise the whole text is kept for the tooltip and
        // the shown form is elided to the area's width.
        if (content.empty())
            return;
        std::string shown = ElideText(metrics_, style, content, area.Right - area.Left);
        picture_.AddText({area, style, TextAlignment::Left, content, std::move(shown)});
    }

    void line(Pixels x1, Pixels y1, Pixels x2, Pixels y2, Colour pen) {
        picture_.AddLine(at(x1, y1), at(x2, y2), pen);
    }

    void keepArea(Match& match, const Rect& area) {
        // Stored both on the match, for the draw's view, and in the picture, for MatchAt.
        match.Display = area;
        picture_.MatchAreas.push_back({match.MatchID, area});
    }

    // A bracket open on the left whose right edge leads on to the next round; the third-place match
    // is open on the right and points back towards the semi-finals instead.
    void paintKnockOutMatch(Match& match) {
        const bool third = match.ThirdPlaceMatch;
        const Pixels w = draw_.BoxWidth;
        // Box height doubles each round, so a box's top and bottom lines meet the middles of its
        // two feeders. Round 0 boxes at positions 0 and 1 have their right edges' middles at r and
        // 3r, exactly the lines of the round 1 box at position 0. The third-place match keeps a
        // single row.
        const Pixels h = doubled(draw_.RowHeight, third ? 0 : match.Round);
        // Each round sits one box width further right. The third-place match is shifted one extra
        // column and raised by two of its heights.
        const Pixels xl = draw_.OriginX + w * match.Round + (third ? w : 0);
        const Pixels y = draw_.OriginY + 2 * match.Position * h + h / 2 - (third ? 2 * h : 0);
        const Colour pen = penOf(match);
        const Pixels g = textGap_;
        const Pixels t = textStep_;

        // The clickable area runs from the team text above the top line to a gap below the bottom
        // line, leaving out the left line.
        keepArea(match, box(xl + 1, y - t - outerGap_, xl + w, y + h + outerGap_));
        line(xl, y, xl + w, y, pen);
        if (third) {
            line(xl + w, y + h, xl, y + h, pen);
            line(xl, y, xl, y + h, pen);
            line(xl, y + h / 2, xl - w + 10, y + h / 2, pen);
        } else {
            line(xl + w, y, xl + w, y + h, pen);
            line(xl + w, y + h, xl, y + h, pen);
        }

        const Pixels x = xl + g;
        const Pixels right = xl + w - g;
        // Result lines sit just under each horizontal line and team names just above it, in bold
        // for the winning side.
        text(x, y + g, right, MatchResultLine(match, match.Team1ID, match.FeederMatch1ID), bold_);
        text(x, y - t - g, right, MatchTeamText(match, match.Team1ID, match.FeederMatch1ID, false),
             WonBy(match, match.Team1ID) ? bold_ : plain_);
        text(x, y + h + g, right, MatchResultLine(match, match.Team2ID, match.FeederMatch2ID), bold_);
        text(x, y + h - t - g, right, MatchTeamText(match, match.Team2ID, match.FeederMatch2ID, false),
             WonBy(match, match.Team2ID) ? bold_ : plain_);
        // The information line is centred in the box, or placed just above the middle line for the
        // third-place match, with the venue near it when shown.
        text(x, third ? y + h / 2 - t : y + h / 2 - t / 2, right, MatchInformationLine(match), plain_);
        if (tournament_.ShowVenue)
            text(x, third ? y + h / 2 : y + h / 2 - t - g - 5, right, match.GetVenueName(), plain_);
        if (third && !match.Scores.empty())
            paintThirdPlaceResult(match, xl, y + h / 2);
    }

    // Written along the line that leads from the third-place match towards the semi-finals.
    void paintThirdPlaceResult(const Match& match, Pixels xl, Pixels middle) {
        // Uses the connector that runs from 10 pixels into the column before the box up to the
        // box: the score goes just below the line and the winner's name just above it.
        const Pixels left = xl - draw_.BoxWidth + 10;
        const Pixels height = metrics_.TextHeight(bold_);
        textIn(box(left, middle + 1, xl - 1, middle + height + 1), match.Scores, bold_);
        textIn(box(left, middle - height + 1, xl - 1, middle - 1),
               event_.TeamDisplayNameByID(match.WinnerTeamID, false), bold_);
    }

    void paintWinner() {
        const int32_t rounds = draw_.NumberOfRounds;
        const Pixels w = draw_.BoxWidth;
        // The winner's line stands in the column after the last round, at half a last-round box
        // height doubled once more, which is level with the final's middle.
        const Pixels xw = draw_.OriginX + w * rounds;
        const Pixels yw = draw_.OriginY + doubled(draw_.RowHeight, rounds) / 2;
        line(xw, yw, xw + w, yw, BlackColour);
        const Match* final = draw_.FindMatchAt(rounds - 1, 0);
        // Without a winner, or without a match at round rounds-1 and position 0, only the bare
        // line is drawn.
        if (draw_.WinnerTeamID == 0 || !final)
            return;
        const Pixels x = xw + textGap_;
        text(x, yw - textStep_ - textGap_, xw + w - textGap_,
             event_.TeamDisplayNameByID(draw_.WinnerTeamID, false), bold_);
        text(x, yw + textGap_, xw + w - textGap_, MatchScoreText(*final), plain_);
    }

    // Rows are rounds and columns positions; a cell that is never played is crossed out.
    void paintRoundRobinMatch(Match& match) {
        const Pixels w = draw_.BoxWidth;
        const Pixels r = draw_.RowHeight;
        // Each cell is placed one box width per position across and one row height per round down.
        const Pixels xl = draw_.OriginX + w * match.Position;
        const Pixels yt = draw_.OriginY + r * match.Round;
        const Colour pen = penOf(match);
        const Rect cell = box(xl, yt, xl + w, yt + r);
        picture_.AddRectangle(cell, pen);
        keepArea(match, cell);
        // A match without a start time gets only the crossed-out cell and no text.
        if (!HasStartTime(match)) {
            line(xl, yt, xl + w, yt + r, pen);
            line(xl, yt + r, xl + w, yt, pen);
            return;
        }

        const Pixels x = xl + textGap_;
        const Pixels right = xl + w - textGap_;
        // Lines in a cell are spaced by textStep_ plus a further gap. Team 1 starts at the top,
        // and if it won its score goes two steps below the cell's top.
        const Pixels step = textStep_ + textGap_;
        paintCellTeam(match, match.Team1ID, match.FeederMatch1ID, x, right, yt + textGap_, step);
        if (WonBy(match, match.Team1ID))
            text(x, yt + 2 * step, right, MatchScoreText(match), bold_);
        // Team 2 sits at the bottom of the cell, its further lines stacked upwards.
        paintCellTeam(match, match.Team2ID, match.FeederMatch2ID, x, right, yt + r - textStep_ - textGap_,
                      -step);
        // Team 2's score goes three steps above the cell's bottom.
        if (WonBy(match, match.Team2ID))
            text(x, yt + r - 3 * step, right, MatchScoreText(match), bold_);
        text(x, yt + r / 2 - textStep_, right, MatchInformationLine(match), plain_);
        if (tournament_.ShowVenue)
            text(x, yt + r / 2, right, match.GetVenueName(), plain_);
    }

    void paintCellTeam(const Match& match, int32_t teamID, int32_t feederID, Pixels x, Pixels right, Pixels y,
                       Pixels step) {
        TextStyle style = plain_;
        // The winner's lines are bold and underlined. Each further line moves by step, which is
        // negative for team 2, so its lines grow upward.
        if (WonBy(match, teamID)) {
            style.Bold = true;
            style.Underline = true;
        }
        for (const std::string& teamLine : linesOf(MatchTeamText(match, teamID, feederID, true))) {
            text(x, y, right, teamLine, style);
            y += step;
        }
    }

    // The standings as a table: a header line, then one line per team in standing order.
    std::vector<std::vector<std::string>> standingsRows() const {
        // Knock-out draws, and groups with no standings rows, give an empty table; standingsSize
        // is then zero and nothing is painted.
        const std::vector<StandingRow> rows = KnockOut() ? std::vector<StandingRow>{} : Standings(draw_);
        if (rows.empty())
            return {};
        std::vector<std::vector<std::string>> table = {
            {"#", "Team", "Played", "Won", "Lost", "Sets", "Games"}};
        for (const StandingRow& row : rows)
            table.push_back({std::to_string(table.size()), event_.TeamDisplayNameByID(row.TeamID, false),
                             std::to_string(row.Played), std::to_string(row.Won), std::to_string(row.Lost),
                             std::to_string(row.SetsFor) + "-" + std::to_string(row.SetsAgainst),
                             std::to_string(row.GamesFor) + "-" + std::to_string(row.GamesAgainst)});
        return table;
    }

    Pixels standingsGap() const { return 2 * textGap_ + outerGap_; }

    std::vector<Pixels> standingsColumns(const std::vector<std::vector<std::string>>& table) const {
        // Each column is as wide as its widest cell, with the header measured in bold.
        std::vector<Pixels> widths(table.empty() ? 0 : table.front().size(), 0);
        for (size_t r = 0; r < table.size(); ++r)
            for (size_t c = 0; c < table[r].size(); ++c)
                widths[c] =
                    std::max<Pixels>(widths[c], metrics_.TextWidth(r == 0 ? bold_ : plain_, table[r][c]));
        return widths;
    }

    Size standingsSize() const {
        const auto table = standingsRows();
        if (table.empty())
            return {};
        Pixels width = 0;
        // Every column adds two gaps; the height is one text step per row, header included.
        for (const Pixels column : standingsColumns(table))
            width += column + 2 * textGap_;
        return {pixel(width), pixel(static_cast<Pixels>(table.size()) * textStep_)};
    }

    void paintStandings(Pixels x, Pixels y) {
        const auto table = standingsRows();
        const std::vector<Pixels> widths = standingsColumns(table);
        for (size_t r = 0; r < table.size(); ++r) {
            Pixels left = x;
            for (size_t c = 0; c < table[r].size(); ++c) {
                // A cell may use its column width plus one gap before it is elided; the next
                // column begins after two gaps.
                text(left, y, left + widths[c] + textGap_, table[r][c], r == 0 ? bold_ : plain_);
                left += widths[c] + 2 * textGap_;
            }
            y += textStep_;
            if (r == 0)
                line(x, y - textGap_ / 2, left, y - textGap_ / 2, BlackColour);
        }
    }

    void paintRankings(const Rect& area) {
        // Rankings are painted only for a draw with no parent draw ID that has matches.
        if (draw_.ParentDrawID != 0 || draw_.Matches.empty())
            return;
        Pixels y = area.Top;
        for (const Team* team : rankedTeams()) {
            // Each ranked team gets its name, then a line one box width long under it, then an
            // extra gap.
            text(area.Left, y, area.Right, event_.TeamDisplayName(team, false), plain_);
            y += textGap_ + charHeight_;
            line(area.Left, y, Pixels{area.Left} + draw_.BoxWidth, y, BlackColour);
            y += textGap_;
        }
    }

    void paintText(const Rect& area, const std::string& content) {
        Pixels y = area.Top;
        // Wrapped lines are stacked one character height apart, without the text gap.
        for (const std::string& textLine : WrapText(metrics_, plain_, content, area.Right - area.Left)) {
            text(area.Left, y, area.Right, textLine, plain_);
            y += charHeight_;
        }
    }

    const FontMetrics& metrics_;
    Draw& draw_;
    const Event& event_;
    const Tournament& tournament_;
    TextStyle plain_;
    TextStyle bold_;
    int32_t textGap_ = 0;
    int32_t outerGap_ = 0;
    int32_t charHeight_ = 0;
    int32_t textStep_ = 0;
    DrawPicture picture_;
};

// Points: a tenth of the font zoom, at least 1.
int32_t fontSizeOf(double fontZoom) {
    // A font zoom of 100 gives 10 points. NaN and anything under 10 give 1, and results are capped
    // at 10000 points.
    const double points = fontZoom * 10.0 / 100.0;
    if (!(points >= 1.0))
        return 1;
    return static_cast<int32_t>(std::min(points, 10000.0));
}

} // namespace

DrawPicture DrawPictureBuilder::Build(Draw& draw, classDrawTemplate& layout,
                                      const PictureSettings& settings) const {
    // The loan must outlive the painter's use, because the Painter constructor and SetBoxSize read
    // the lent scales.
    const ScaleLoan loan(draw, scaleOf(settings.ZoomX), scaleOf(settings.ZoomY));
    Painter painter(metrics_, draw, fontSizeOf(settings.FontZoom));
    painter.SetBoxSize();
    // Fitting needs the measured draw-area and rankings sizes, so SetBoxSize runs first. Fitting
    // sets the objects' Display and TextRect that Paint then reads.
    FitDrawTemplate(layout, {settings.Origin, painter.DrawAreaSize(), painter.RankingsSize(), painter.Font()},
                    metrics_);

    // The first object of the list is the front one, so painting runs from the last.
    bool drawAreaPainted = false;
    // Walks backwards by index. Only the first draw area met, the backmost, is painted, so a
    // repeated draw area cannot paint the matches twice.
    for (size_t i = layout.Objects.size(); i-- > 0;) {
        const Object& object = layout.Objects[i];
        const bool drawArea = object.ObjectType == Object::TypeDrawArea;
        if (drawArea && drawAreaPainted)
            continue;
        drawAreaPainted = drawAreaPainted || drawArea;
        painter.Paint(object);
    }
    // A layout that lost its draw area (a damaged file) still shows the draw, at the picture's origin.
    if (!drawAreaPainted)
        painter.PaintDrawArea(settings.Origin.X, settings.Origin.Y);

    DrawPicture picture = painter.Take();
    // The bounds come from the layout as fitted, not from the primitives.
    picture.Bounds = DisplayBounds(layout);
    return picture;
}

} // namespace mw
