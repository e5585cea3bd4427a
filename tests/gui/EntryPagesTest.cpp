#include "GuiTestMain.h"
#include "ScriptedWindowDialogs.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/TempFolder.h"
#include "ui/EventsPage.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace mw::test {

// The entry pages' wiring: a widget found by its name reaches its command, a refused question changes
// nothing, and what is typed reaches the file.
class EntryPagesTest : public QObject {
    Q_OBJECT

    ScriptedWindowDialogs* dialogs_ = nullptr;
    std::unique_ptr<MainWindow> window_;

    MainWindow& window() {
        if (!window_) {
            auto dialogs = std::make_unique<ScriptedWindowDialogs>();
            dialogs_ = dialogs.get();
            window_ = std::make_unique<MainWindow>(std::move(dialogs));
            window_->OpenAtStart();
        }
        return *window_;
    }

    template <typename Widget> Widget* find(const char* name) {
        Widget* widget = window().CurrentPage()->findChild<Widget*>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    void init() { QSettings("Galewood", "kvt").clear(); }

    void cleanup() {
        if (dialogs_ && !dialogs_->Unexpected.empty())
            QFAIL(("unanswered: " + dialogs_->Unexpected.front()).c_str());
        window_.reset();
        dialogs_ = nullptr;
    }

    void theEventsPageEditsEventsAndDrawsThatReachTheFile() {
        MainWindow& w = window();
        QVERIFY(w.ShowPageNamed("Events"));
        find<QPushButton>("btnNew")->click();
        typeInto(find<QLineEdit>("edtDesc"), "Open Singles");
        Tournament& t = w.CurrentTournament();
        QCOMPARE(t.Events.size(), size_t(1));
        QCOMPARE(t.Events[0].Name, std::string("Open Singles"));
        QCOMPARE(find<QComboBox>("cboEvents")->currentText(), QString("Open Singles"));

        find<QPushButton>("btnNewDraw")->click();
        typeInto(find<QLineEdit>("edtDrawDesc"), "Main");
        find<QPushButton>("btnNewDraw")->click();
        typeInto(find<QLineEdit>("edtDrawDesc"), "Plate");
        find<QComboBox>("cboParentDraw")->setCurrentIndex(1);
        const Draw& plate = t.Events[0].Draws[1];
        QCOMPARE(plate.ParentDrawID, t.Events[0].Draws[0].DrawID);
        QCOMPARE(plate.RoundDrop, 1);
        QCOMPARE(find<QListWidget>("lstDraws")->count(), 2);

        // A type change asks first; No changes nothing.
        t.Events[0].AddTeam(0, t.AddPlayer("Ann", "Lee").PlayerID, 0);
        dialogs_->YesNo = {false};
        find<QComboBox>("cboType")->setCurrentIndex(4);
        QCOMPARE(t.Events[0].EventType, int32_t(Event::MensSingles));
        QCOMPARE(find<QComboBox>("cboType")->currentIndex(), 0);
        QCOMPARE(t.Events[0].Draws.size(), size_t(2));

        // A second event copies the first one's draws.
        find<QPushButton>("btnNew")->click();
        typeInto(find<QLineEdit>("edtDesc"), "Ladies Singles");
        dialogs_->EventsToCopy = {t.Events[0].EventID};
        find<QPushButton>("btnCloneDraws")->click();
        QCOMPARE(t.Events[1].Draws.size(), size_t(2));
        QCOMPARE(find<QListWidget>("lstDraws")->count(), 2);

        TempFolder folder;
        const std::string file = folder.File("club.kvt");
        dialogs_->FilesToSave = {file};
        QVERIFY(w.SaveAs());
        Tournament saved;
        LoadFromFile(saved, file);
        QCOMPARE(saved.Events.size(), size_t(2));
        QCOMPARE(saved.Events[1].Name, std::string("Ladies Singles"));
        QCOMPARE(saved.Events[1].Draws[1].Name, std::string("Plate"));
    }
};

} // namespace mw::test

MW_GUI_TEST_MAIN(mw::test::EntryPagesTest)
#include "EntryPagesTest.moc"
