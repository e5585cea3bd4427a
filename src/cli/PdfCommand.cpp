/*
 * Writes one PDF from the tournament: score cards, draws, order of play or a numbered report. The
 * options are checked in that order, so the first one set wins. Each builder returns a title with
 * painted pages; when it fails it tells why on err and returns no pages, and an empty page list
 * makes the command fail without writing anything. Painting runs while an OffscreenApplication
 * lives, and any std::exception raised by building or writing becomes a message and a failure
 * status. A build without the painter keeps the same entry point but only refuses.
 */
#include "cli/PdfCommand.h"

#include "cli/CliCommands.h"

#include <ostream>

#if MW_HAS_PAINTER
#include "cli/CommandSession.h"
#include "cli/FieldValues.h"
#include "cli/OffscreenApplication.h"
#include "model/Clock.h"
#include "model/Tournament.h"
#include "painter/PagePrinting.h"
#include "publishing/OrderOfPlay.h"
#include "publishing/Reports.h"
#include "publishing/ScoreCards.h"
#include "scheduling/MatchList.h"

#include <exception>
#endif

namespace mw {

#if MW_HAS_PAINTER

namespace {

std::string printedNow() {
    return Clock::Current().Now().Format("dd-mm-yyyy hh:mm am/pm");
}

struct Document {
    std::string Title;
    std::vector<PrintedPage> Pages;
};

Document drawsDocument(Tournament& tournament, int32_t eventID, std::ostream& err) {
    // Event 0 stands for all events, so only a nonzero identifier has to name an event.
    if (eventID != 0 && !tournament.FindEvent(eventID)) {
        err << "There is no event with the identifier " << eventID << ".\n";
        return {};
    }
    Document document{tournament.Name + " - Draws", DrawPages(tournament, eventID)};
    // When the event is valid but no pages come back, no draw has matches yet. The caller then
    // fails on the empty document.
    if (document.Pages.empty())
        err << "No draw has matches yet: generate the draws first.\n";
    return document;
}

Document orderOfPlayDocument(const Tournament& tournament, const std::string& day, std::ostream& err) {
    std::optional<DateTime> chosen;
    // An empty day means every day: chosen stays empty, so no day is added to the title.
    if (!day.empty()) {
        chosen = ParseDate(day);
        if (!chosen) {
            err << "--day needs a date written YYYY-MM-DD, not " << day << ".\n";
            return {};
        }
    }
    // The title is set after the table is built, so it is the title the pages print.
    PrintedTable table = PrintedOrderOfPlay(BuildOrderOfPlay(tournament, chosen));
    table.Title =
        tournament.Name + " - Order of Play" + (chosen ? " - " + chosen->Format("dddd d mmmm yyyy") : "");
    return {table.Title, TablePages(table, printedNow())};
}

Document reportDocument(const Tournament& tournament, int32_t number) {
    // The report number is used directly as the ReportKind value.
    const PrintedTable table = PrintedReport(tournament, static_cast<ReportKind>(number));
    return {table.Title, TablePages(table, printedNow())};
}

// Without numbers, the cards of the matches still to play that the court board lists.
std::vector<int32_t> boardMatches(const Tournament& tournament) {
    MatchList list(tournament);
    std::vector<int32_t> ids;
    for (const Match* match : list.Build())
        ids.push_back(match->MatchID);
    return ids;
}

Document scoreCardsDocument(const Tournament& tournament, const PdfOptions& options, std::ostream& err) {
    // Every named match is checked before any card is made, so one unknown number refuses the
    // whole document.
    for (const int32_t id : options.Matches) {
        if (!tournament.FindMatch(id)) {
            err << "There is no match with the number " << id << ".\n";
            return {};
        }
    }
    const ScoreCardOptions cardOptions{options.Games, options.Blank};
    // For blank cards no match is looked up. The layout gets an empty list along with the Blank
    // option.
    const std::vector<ScoreCard> cards =
        options.Blank
            ? std::vector<ScoreCard>{}
            : ScoreCardsFor(tournament, options.Matches.empty() ? boardMatches(tournament) : options.Matches);
    // Non-blank cards need at least one match. For example, a board with nothing left to play
    // gives no card and no document.
    if (cards.empty() && !options.Blank) {
        err << "There must be at least one match displayed to print score cards\n";
        return {};
    }
    const PageGeometry page = PageGeometry::A4Portrait();
    Document document{tournament.Name + " - Score Cards", {}};
    // Each laid-out picture becomes one A4 portrait page.
    for (DrawPicture& picture : LayoutScoreCards(cards, cardOptions, page, PageFontMetrics()))
        document.Pages.push_back({std::move(picture), page, {}});
    return document;
}

Document document(Tournament& tournament, const PdfOptions& options, std::ostream& err) {
    // The options are checked in this order, so score cards win over draws, and draws win over the
    // order of play.
    if (options.ScoreCards)
        return scoreCardsDocument(tournament, options, err);
    if (options.Draws)
        return drawsDocument(tournament, options.EventID, err);
    if (options.OrderOfPlay)
        return orderOfPlayDocument(tournament, options.Day, err);
    // Report is dereferenced here, so a caller must set one of the four choices.
    return reportDocument(tournament, *options.Report);
}

} // namespace

int PdfCommand(const std::string& fileName, const std::string& pdfFile, const PdfOptions& options,
               std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    // The PDF target is checked against the tournament file before any painting starts.
    if (!run.Open(fileName) || RefuseTournamentTarget(pdfFile, fileName, err))
        return ExitFailure;
    // The application lives through both building and writing, since fonts and painting need it.
    // It is destroyed when the command returns.
    const OffscreenApplication application;
    try {
        const Document pages = document(run.Current(), options, err);
        // The builders have already told the reason on err, so nothing more is printed here.
        if (pages.Pages.empty())
            return ExitFailure;
        WritePdf(pdfFile, pages.Title, pages.Pages);
        out << "Wrote " << pages.Pages.size() << (pages.Pages.size() == 1 ? " page" : " pages") << " to "
            << pdfFile << ".\n";
        return ExitSuccess;
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        return ExitFailure;
    }
}

#else

int PdfCommand(const std::string&, const std::string&, const PdfOptions&, std::ostream&, std::ostream& err) {
    err << "This build of matchwright-cli has no picture support (built without Qt).\n";
    return ExitFailure;
}

#endif

} // namespace mw
