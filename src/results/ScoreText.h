#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mw {

// A match's score as organisers write it in the score text: the sets played with the winner's games
// first ("6-4 3-6 10-8"; a tie-break's points in brackets are ignored, "7-6(5)"), then "ret." when the
// loser retired or "w/o" for a walkover.
struct ScoreText {
    enum class Outcome { Played, Retired, Walkover };

    struct Set {
        int WinnerGames = 0;
        int LoserGames = 0;
        // The tie-break's points as written, kept for the text only.
        std::optional<int> TieBreak;
    };

    std::vector<Set> Sets;
    Outcome Ending = Outcome::Played;
};

// The score read from a match's score text; nothing when the text is not one (a "bye", a note, an
// empty text). Blanks separate the sets; "retired" and "walkover" are read as "ret." and "w/o".
std::optional<ScoreText> ReadScoreText(const std::string& text);

// The score written as it is stored and shown everywhere: "6-4 7-6(5) ret.", "w/o".
std::string WriteScoreText(const ScoreText& score);

// A score text as the organiser typed it, written the one way when it reads as a score ("6-3  2-1
// retired" becomes "6-3 2-1 ret."), else kept as typed (a note, a "bye").
std::string NormalScoreText(const std::string& typed);

// The score text of a result entered as sets played and how the match ended: "6-3 2-1" and Retired
// give "6-3 2-1 ret.", nothing and Walkover "w/o". An outcome typed in the sets is replaced by the one
// chosen; a text that is no score (a note) keeps its words with the outcome after them.
std::string ScoreWithOutcome(const std::string& sets, ScoreText::Outcome outcome);

} // namespace mw
