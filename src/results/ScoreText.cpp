/*
 * Reads and writes the score text of a match. ReadScoreText splits the text on blanks and turns
 * each word into an ending keyword or, through readSet and readGames, a set; any word after the
 * ending, or any word that is neither, means the text is no score. WriteScoreText prints a score
 * in one fixed form. NormalScoreText and ScoreWithOutcome pass text through both, and keep the
 * words as typed when they do not read as a score.
 */
#include "results/ScoreText.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>

namespace mw {

namespace {

// Games of one side: one to three digits, so a typing slip cannot make a score of millions.
std::optional<int> readGames(std::string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int games = 0;
    // The number must fill the whole text: "6a" stops from_chars at the letter and is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), games);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return games;
}

// "6-4", or "7-6(5)" with the tie-break's points, which decide nothing here.
std::optional<ScoreText::Set> readSet(std::string_view word) {
    std::optional<int> tieBreak;
    // For "7-6(5)" the bracket is at index 3, the points are the single character "5" before the
    // closing bracket, and "7-6" is left to read.
    if (const size_t bracket = word.find('('); bracket != std::string_view::npos) {
        if (word.back() != ')' ||
            !(tieBreak = readGames(word.substr(bracket + 1, word.size() - bracket - 2))))
            return std::nullopt;
        word = word.substr(0, bracket);
    }
    const size_t dash = word.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto winner = readGames(word.substr(0, dash));
    // The word is split at its first dash, so "6-4-2" leaves "4-2" for the loser's side, which is
    // refused.
    const auto loser = readGames(word.substr(dash + 1));
    if (!winner || !loser)
        return std::nullopt;
    return ScoreText::Set{*winner, *loser, tieBreak};
}

std::string lowered(std::string word) {
    // Cast to unsigned char first, because tolower on a negative char is undefined.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

std::optional<ScoreText> ReadScoreText(const std::string& text) {
    ScoreText score;
    bool ended = false;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // Nothing follows the outcome.
        if (ended)
            return std::nullopt;
        // Only the keywords are matched regardless of case; a set is read from the word as typed.
        const std::string name = lowered(word);
        if (name == "ret." || name == "ret" || name == "retired") {
            score.Ending = ScoreText::Outcome::Retired;
            ended = true;
        } else if (name == "w/o" || name == "walkover") {
            score.Ending = ScoreText::Outcome::Walkover;
            ended = true;
        } else if (const auto set = readSet(word)) {
            score.Sets.push_back(*set);
        } else {
            return std::nullopt;
        }
    }
    // A walkover, or a retirement before a set was finished, may have no sets.
    if (score.Sets.empty() && score.Ending == ScoreText::Outcome::Played)
        return std::nullopt;
    return score;
}

std::string WriteScoreText(const ScoreText& score) {
    std::string text;
    const auto append = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    for (const ScoreText::Set& set : score.Sets) {
        std::string word = std::to_string(set.WinnerGames) + "-" + std::to_string(set.LoserGames);
        if (set.TieBreak)
            word += "(" + std::to_string(*set.TieBreak) + ")";
        append(word);
    }
    if (score.Ending == ScoreText::Outcome::Retired)
        append("ret.");
    if (score.Ending == ScoreText::Outcome::Walkover)
        append("w/o");
    return text;
}

std::string NormalScoreText(const std::string& typed) {
    const std::optional<ScoreText> score = ReadScoreText(typed);
    return score ? WriteScoreText(*score) : typed;
}

std::string ScoreWithOutcome(const std::string& sets, ScoreText::Outcome outcome) {
    std::optional<ScoreText> score = ReadScoreText(sets);
    if (!score) {
        std::istringstream words(sets);
        std::string word;
        // Blank text with a retirement or walkover starts from a score with no sets, so it is
        // written as "ret." or "w/o".
        if (!(words >> word) && outcome != ScoreText::Outcome::Played)
            score = ScoreText{};
    }
    if (score) {
        score->Ending = outcome;
        if (!score->Sets.empty() || outcome != ScoreText::Outcome::Played)
            return WriteScoreText(*score);
        return "";
    }
    // Trailing blanks and tabs are dropped. For all-blank text, npos plus one wraps to 0 and the
    // note is empty. "bye" with Walkover gives "bye w/o".
    const std::string note = sets.substr(0, sets.find_last_not_of(" \t") + 1);
    switch (outcome) {
    case ScoreText::Outcome::Retired:
        return note + " ret.";
    case ScoreText::Outcome::Walkover:
        return note + " w/o";
    case ScoreText::Outcome::Played:
        break;
    }
    return note;
}

} // namespace mw
