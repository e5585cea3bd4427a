/*
 * Exercises the availability page over a sample tournament by giving players known availability
 * ranges, acting on the chart through its buttons or the mouse, and reading the ranges back from
 * the player. Each test gets a fresh sample window and page from init, and cleanup destroys both.
 * Times are stated as whole hours after the chart's display start.
 */
#include "GuiTestMain.h"
#include "SampleWindow.h"

#include "model/Player.h"
#include "model/Tournament.h"
#include "ui/AvailabilityPage.h"
#include "ui/DateRangeChartView.h"
#include "ui/PageWidgets.h"

#include <QPushButton>
#include <QTimeEdit>

#include <memory>
#include <utility>
#include <vector>

namespace mw::test {

// The availability chart over the sample: its buttons and the pointer reach the range editing.
class AvailabilityPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample_;
    // The page is built with the sample window as its host.
    std::unique_ptr<AvailabilityPage> page_;

    Tournament& tournament() { return sample_->Window->CurrentTournament(); }
    Player& player(size_t row) { return tournament().Players[row]; }
    // Converts an hour offset into a moment on the chart. For example, at(9) is nine hours after
    // DisplayStart().
    DateTime at(int hours) { return page_->pbChart->DisplayStart().AddHours(hours); }
    // Gives the player of the row exactly these ranges, hours from the chart's display start (-1: forever).
    void give(size_t row, const std::vector<std::pair<int, int>>& hours) {
        // Replaces the player's availability with a fresh vector, so earlier ranges do not remain.
        // It then refreshes the page so the chart draws the new ranges.
        Player& p = player(row);
        p.Availability = PlayerStartEndDateVector();
        for (const auto& [start, end] : hours)
            p.Availability.Add(std::make_unique<PlayerDateRange>(
                p, at(start), end < 0 ? DateTime::Forever() : at(end), true));
        page_->RefreshView();
    }
    std::vector<std::pair<DateTime, DateTime>> ranges(size_t row) {
        std::vector<std::pair<DateTime, DateTime>> found;
        for (const PlayerDateRange& range : player(row).Availability)
            found.emplace_back(range.Start, range.End);
        return found;
    }

private slots:
    void init() {
        sample_ = std::make_unique<SampleWindow>();
        // The page is not parented to the window, so it is shown and exposed by itself before any
        // test clicks on it.
        page_ = std::make_unique<AvailabilityPage>(*sample_->Window, nullptr);
        page_->resize(1200, 700);
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        // At least two players are needed because the copy test pastes onto row 1.
        QVERIFY(tournament().Players.size() >= 2);
    }

    void cleanup() {
        // The page is destroyed first, because it refers to the sample window it was given as
        // host.
        page_.reset();
        CloseSampleWindow(sample_);
    }

    void theSplitButtonCutsAnHourAfterTheStart() {
        // A single range from hour 9 that never ends. The split keeps 9 to 10 and starts the rest
        // one minute after 10, still going forever.
        give(0, {{9, -1}});
        page_->pbChart->Select(0, 0);
        page_->btnSplit->click();
        const std::vector<std::pair<DateTime, DateTime>> expected = {
            {at(9), at(10)}, {at(10).AddMinutes(1), DateTime::Forever()}};
        QVERIFY(ranges(0) == expected);
    }

    void theRangeGoingForeverIsNotDeleted() {
        give(0, {{9, 12}, {13, -1}});
        // Range 1, from 13 going forever, is the last one that goes forever, so deleting it is
        // refused with a message and both ranges remain.
        page_->pbChart->Select(0, 1);
        page_->btnDelete->click();
        QCOMPARE(
            sample_->Dialogs->Messages.back(),
            std::string("You cannot delete the last date range.\r\nThere must be at least one date range "
                        "that goes forever."));
        QCOMPARE(player(0).Availability.size(), size_t{2});

        // Range 0, from 9 to 12, can be deleted, and the chart then has no selected range.
        page_->pbChart->Select(0, 0);
        page_->btnDelete->click();
        QCOMPARE(player(0).Availability.size(), size_t{1});
        QCOMPARE(page_->pbChart->SelectedRange(), -1);
    }

    void aCopiedRowReplacesTheRangesOfAnother() {
        give(0, {{9, 12}, {13, -1}});
        give(1, {{2, -1}});
        // A range index of -1 selects the whole row, which Copy Row takes.
        page_->pbChart->Select(0, -1);
        page_->btnCopyRow->click();
        page_->pbChart->Select(1, 0);
        page_->btnPasteRow->click();
        // Player 1's single range is replaced by player 0's two ranges, the pasted ranges belong
        // to player 1, and the row selection is cleared.
        QVERIFY(ranges(1) == ranges(0));
        QCOMPARE(player(1).Availability[0].Owner, &player(1));
        QCOMPARE(page_->pbChart->SelectedRow(), -1);
    }

    void draggingTheRightHandleMovesTheEndByWholeHours() {
        give(0, {{9, 12}});
        DateRangeChartView& chart = *page_->pbChart;
        QWidget* surface = chart.viewport();
        const QPoint handle = chart.RangeRect(0, 0, RangePart::RightHandle).center();
        QVERIFY(!handle.isNull());
        QTest::mousePress(surface, Qt::LeftButton, {}, handle);
        QCOMPARE(chart.SelectedRange(), 0);
        // The drag is two hours plus 5 pixels to the right. The end still lands exactly on 14, so
        // moves are rounded to whole hours, and the start stays at 9.
        QTest::mouseMove(surface, handle + QPoint(2 * chart.PixelsPerHour() + 5, 0));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, handle + QPoint(2 * chart.PixelsPerHour() + 5, 0));
        QCOMPARE(player(0).Availability[0].End, at(14));
        QCOMPARE(player(0).Availability[0].Start, at(9));
        // The end-time editor follows the drag.
        QCOMPARE(page_->dtpRangeEndTime->time(), ToQTime(at(14)));
    }
};

} // namespace mw::test

MW_GUI_TEST_MAIN(mw::test::AvailabilityPageTest)
#include "AvailabilityPageTest.moc"
