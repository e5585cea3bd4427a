/*
 * Drives DrawPlacementTemplateDialog through its actions, its right-click menu and mouse events on
 * its canvas, while ScriptedWindowDialogs answers each file, text or message prompt from queues
 * and records what was asked and where each file dialog started. init and cleanup bracket every
 * test: init sets a fresh XDG_DATA_HOME and points the application directory at the source data,
 * and cleanup fails a test that left a prompt without a scripted answer. Positions are checked as
 * rectangles in layout coordinates, and CanvasPoint turns them into canvas pixels for the mouse.
 */
#include "GuiTestMain.h"
#include "ScriptedWindowDialogs.h"

#include "model/ApplicationDirectory.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "presentation/DrawTemplateFile.h"
#include "presentation/DrawTemplateFitting.h"
#include "ui/DrawPlacementTemplateDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw::test {

using Object = classDrawTemplateObject;

// The layout editor's wiring: the menus and the mouse reach the layout, files stay in their folders,
// and what it saves is the layout the tournament then loads. The shipped layout is the one in data/
// (a draw area, a title over it at (10, 10, 720, 40) and rankings at (10, 50, 210, 190)); the user's
// folder is a fresh one for every test.
class DrawPlacementTemplateDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dataHome_;
    // Holds the queues the dialog consumes in order (FilesToOpen, FilesToSave, Texts) and the
    // records of what it asked (Messages, FileDialogStarts, Unexpected).
    std::unique_ptr<ScriptedWindowDialogs> dialogs_;
    // Kept across tests as a member; init only resets its DrawPlacementTemplate name, and
    // LoadPlacementTemplate fills its DrawTemplate.
    Tournament tournament_;

    // The path the editor reports for the shipped layout, built from the same source data
    // directory that init makes the application directory.
    static std::string shippedLayout() { return std::string(MW_SOURCE_DATA_DIR) + "/kvt.TDT"; }
    // UserDataDirectory lies under the XDG_DATA_HOME set in init, so these paths land in this
    // test's temporary folder.
    static std::string inUserFolder(const std::string& name) { return (UserDataDirectory() / name).string(); }

    // Waits for exposure so the canvas has its geometry before mouse events are mapped through
    // CanvasPoint; a window that never appears stops the whole run with qFatal.
    std::unique_ptr<DrawPlacementTemplateDialog> openDialog() {
        auto dialog = std::make_unique<DrawPlacementTemplateDialog>(tournament_, *dialogs_);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qFatal("the editor was not shown");
        return dialog;
    }

    // Looked up by object name, so every mouse helper here depends on the canvas keeping the name
    // pbTemplate.
    static QWidget* canvas(DrawPlacementTemplateDialog& dialog) {
        return dialog.findChild<QWidget*>("pbTemplate");
    }

    // Press, one move to the midpoint, a move to the end and release, so the dialog gets motion
    // events between press and release; from (20, 20) to (120, 70) passes through (70, 45).
    static void drag(DrawPlacementTemplateDialog& dialog, QPoint from, QPoint to) {
        QWidget* target = canvas(dialog);
        QTest::mousePress(target, Qt::LeftButton, {}, dialog.CanvasPoint(from.x(), from.y()));
        QTest::mouseMove(target, dialog.CanvasPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(target, dialog.CanvasPoint(to.x(), to.y()));
        QTest::mouseRelease(target, Qt::LeftButton, {}, dialog.CanvasPoint(to.x(), to.y()));
    }

    static void click(DrawPlacementTemplateDialog& dialog, int x, int y) {
        QTest::mouseClick(canvas(dialog), Qt::LeftButton, {}, dialog.CanvasPoint(x, y));
    }

    // Matches the entry by its caption; a missing entry stops the run with qFatal, so the return
    // after it is never reached.
    static QAction* popupAction(DrawPlacementTemplateDialog& dialog, const QString& caption) {
        for (QAction* action : dialog.pmObjects->actions())
            if (action->text() == caption)
                return action;
        qFatal("no right-click command %s", qPrintable(caption));
        return nullptr;
    }

private slots:
    // Runs before each test, so every test starts with an empty user folder and with kvt.TDT
    // resolving to the shipped file in the source data.
    void init() {
        dataHome_ = std::make_unique<QTemporaryDir>();
        setenv("XDG_DATA_HOME", dataHome_->path().toLocal8Bit().constData(), 1);
        SetApplicationDirectory(MW_SOURCE_DATA_DIR);
        dialogs_ = std::make_unique<ScriptedWindowDialogs>();
        tournament_.DrawPlacementTemplate = "kvt.TDT";
    }

    // Reports the first prompt the dialog raised that no script answered; the steps after it undo
    // init's settings.
    void cleanup() {
        if (!dialogs_->Unexpected.empty())
            QFAIL(("unanswered: " + dialogs_->Unexpected.front()).c_str());
        SetApplicationDirectory({});
        unsetenv("XDG_DATA_HOME");
        dataHome_.reset();
    }

    void aTextAddedDraggedAnchoredAndSavedIsTheLayoutTheTournamentLoadsNext() {
        auto dialog = openDialog();
        QCOMPARE(dialog->FileName(), shippedLayout());
        QCOMPARE(dialog->Layout().Objects.size(), size_t(3));

        dialog->actText->trigger();
        const Object& text = dialog->Layout().Objects.back();
        QCOMPARE(text.ObjectType, Object::TypeText);
        // A new text starts at (10, 10, 210, 40), as left, top, right and bottom.
        QCOMPARE(text.Design, (Rect{10, 10, 210, 40}));
        // It is added behind the shipped title that covers it, and the press inside it keeps it selected.
        drag(*dialog, {20, 20}, {120, 70});
        // The drag moved by (100, 50): (10, 10, 210, 40) becomes (110, 60, 310, 90).
        QCOMPARE(text.Design, (Rect{110, 60, 310, 90}));
        QCOMPARE(dialog->Layout().Selected, &text);

        // The anchor box acts on the selected text, which is why the saved object reads AnchorLeft
        // 1 and AnchorTop 0.
        QTest::mouseClick(dialog->chkAnchorLeft, Qt::LeftButton);
        dialogs_->Texts = {"First line\nsecond line"};
        // (300, 80) lies inside the moved text, x 110 to 310 and y 60 to 90, so the double click
        // opens the text prompt, answered from Texts.
        QTest::mouseDClick(canvas(*dialog), Qt::LeftButton, {}, dialog->CanvasPoint(300, 80));
        QCOMPARE(text.Text, std::string("First line\nsecond line"));

        // Answered without an extension; the editor adds .TDT, and its save dialog started on the
        // current name in the user folder.
        dialogs_->FilesToSave = {inUserFolder("kvt")};
        dialog->actSave->trigger();
        QCOMPARE(dialogs_->FileDialogStarts, std::vector<std::string>{inUserFolder("kvt.TDT")});
        QCOMPARE(dialog->FileName(), inUserFolder("kvt.TDT"));
        QVERIFY(dialogs_->Messages.empty());

        classDrawTemplate saved;
        QCOMPARE(LoadFromFile(saved, inUserFolder("kvt.TDT")), std::string());
        QCOMPARE(saved.Objects.size(), size_t(4));
        const Object& reloaded = saved.Objects.back();
        QCOMPARE(reloaded.ObjectType, Object::TypeText);
        QCOMPARE(reloaded.Design, (Rect{110, 60, 310, 90}));
        QCOMPARE(reloaded.AnchorLeft, 1);
        QCOMPARE(reloaded.AnchorTop, 0);
        QCOMPARE(reloaded.Text, std::string("First line\nsecond line"));
        // Index 1 is the shipped title, saved unchanged next to the new text.
        QCOMPARE(saved.Objects[1].Design, (Rect{10, 10, 720, 40}));

        // The user's layout stands in front of the shipped one of the same name.
        LoadPlacementTemplate(tournament_);
        // Four objects rather than the shipped three show that the user's copy was the one loaded.
        QCOMPARE(tournament_.DrawTemplate.Objects.size(), size_t(4));
    }

    void filesOutsideTheirFolderAreRefusedAndTheDialogAsksAgainThere() {
        std::filesystem::create_directories(UserDataDirectory());
        QTemporaryDir elsewhere;
        const std::string stray = (elsewhere.path() + "/stray.TDT").toStdString();
        const std::string mine = inUserFolder("mine.TDT");
        classDrawTemplate small;
        // A default template holds just one object, so both files differ from the three-object
        // shipped layout.
        small.Objects[0].Design = {0, 0, 100, 100};
        QCOMPARE(SaveToFile(small, stray), std::string());
        QCOMPARE(SaveToFile(small, mine), std::string());
        // The member pointers let one loop body trigger either the open or the save action and
        // fill the matching answer queue.
        struct Case {
            const char* name;
            QAction* DrawPlacementTemplateDialog::*command;
            std::deque<std::optional<std::string>> ScriptedWindowDialogs::*answers;
            std::string message;
            std::string start;
        };
        const std::vector<Case> cases = {
            {"open", &DrawPlacementTemplateDialog::actOpen, &ScriptedWindowDialogs::FilesToOpen,
             "Please open a file from the application directory only!", UserDataDirectory().string()},
            {"save", &DrawPlacementTemplateDialog::actSave, &ScriptedWindowDialogs::FilesToSave,
             "Please save to the file in the application directory only!", inUserFolder("kvt.TDT")},
        };
        for (const Case& c : cases) {
            // A fresh script per case keeps the open case's messages and start folders out of the
            // save case.
            dialogs_ = std::make_unique<ScriptedWindowDialogs>();
            auto dialog = openDialog();
            (*dialogs_).*c.answers = {stray, mine};
            ((*dialog).*c.command)->trigger();
            QVERIFY2(dialogs_->Messages == std::vector<std::string>{c.message}, c.name);
            // Only the second start is checked: the user folder for open, and the current file's
            // name there for save.
            QVERIFY2(dialogs_->FileDialogStarts.size() == 2 && dialogs_->FileDialogStarts[1] == c.start,
                     c.name);
            QVERIFY2(dialog->FileName() == mine, c.name);
            QVERIFY2(dialogs_->Unexpected.empty(), c.name);
        }
        // The file opened was the user's, and the one saved over it the shipped layout it was opened on.
        classDrawTemplate saved;
        QCOMPARE(LoadFromFile(saved, mine), std::string());
        QCOMPARE(saved.Objects.size(), size_t(3));
    }

    void theDrawAreaCannotBeDeletedButAnAddedObjectCan() {
        auto dialog = openDialog();
        // (400, 300) lies outside the title (10, 10, 720, 40) and the rankings (10, 50, 210, 190),
        // so the draw area is selected.
        click(*dialog, 400, 300);
        QCOMPARE(dialog->Layout().Selected, &dialog->Layout().Objects[0]);
        QVERIFY(!dialog->actDelete->isEnabled());
        dialog->actDelete->trigger();
        popupAction(*dialog, "Delete Object")->trigger();
        // The count staying at three shows that neither the disabled action nor the popup entry
        // removed the draw area.
        QCOMPARE(dialog->Layout().Objects.size(), size_t(3));

        // (100, 150) lies inside the rankings rectangle.
        click(*dialog, 100, 150);
        QCOMPARE(dialog->Layout().Selected->ObjectType, Object::TypeRankings);
        QVERIFY(popupAction(*dialog, "Delete Object")->isEnabled());
        popupAction(*dialog, "Delete Object")->trigger();
        QCOMPARE(dialog->Layout().Objects.size(), size_t(2));
        // Deleting clears the selection, which disables Delete again.
        QCOMPARE(dialog->Layout().Selected, nullptr);
        QVERIFY(!dialog->actDelete->isEnabled());
    }

    void aPictureOfAnyKindIsKeptAsABitmapOfItsSize() {
        QTemporaryDir pictures;
        const QString png = pictures.path() + "/logo.png";
        // A fully transparent 30 by 20 picture in a format other than bitmap.
        QImage logo(30, 20, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QVERIFY(logo.save(png));
        auto dialog = openDialog();
        dialogs_->FilesToOpen = {png.toStdString(), (pictures.path() + "/missing.png").toStdString()};

        dialog->actImage->trigger();
        const Object& image = dialog->Layout().Objects.back();
        QCOMPARE(image.ObjectType, Object::TypeImage);
        // Placed at (10, 10) with its pixel size, which gives right 40 and bottom 30.
        QCOMPARE(image.Design, (Rect{10, 10, 40, 30}));
        QVERIFY(BitmapSize(image.ImageData) == (Size{30, 20}));
        const QImage kept = QImage::fromData(image.ImageData.data(), int(image.ImageData.size()), "BMP");
        // Decoding the kept bytes as BMP shows the transparent pixels were stored as white.
        QCOMPARE(kept.pixelColor(5, 5), QColor(Qt::white));

        // The second queued file does not exist: one message, no object added, and this dialog
        // starts in the folder of the picture loaded before.
        popupAction(*dialog, "Load New Image")->trigger();
        QCOMPARE(dialogs_->Messages.size(), size_t(1));
        QCOMPARE(dialog->Layout().Objects.size(), size_t(4));
        QCOMPARE(dialogs_->FileDialogStarts[1], pictures.path().toStdString());
    }

    void theTournamentPageOpensTheEditorAndLoadsWhatItSaved() {
        // Clears the stored settings so the window starts from its defaults.
        QSettings("Galewood", "kvt").clear();
        auto owned = std::make_unique<ScriptedWindowDialogs>();
        ScriptedWindowDialogs& dialogs = *owned;
        // The window takes ownership of the script; the reference is kept to fill and inspect it.
        MainWindow window(std::move(owned));
        window.OpenAtStart();
        QVERIFY(window.ShowTournamentPage());
        Tournament& tournament = window.CurrentTournament();
        // Runs in place of the editor and writes a layout of the default draw area plus a title
        // into the user folder, so the two objects checked below come from this file.
        dialogs.OnEditDrawPlacementTemplate = [](Tournament&) {
            classDrawTemplate edited;
            edited.AddObject(Object::TypeTitle, {0, 0, 50, 20});
            std::filesystem::create_directories(UserDataDirectory());
            SaveToFile(edited, inUserFolder("kvt.TDT"));
        };

        window.CurrentPage()->findChild<QPushButton*>("btnEditDrawPlacementTemplate")->click();
        // Exactly one edit was requested, for the tournament the page shows.
        QCOMPARE(dialogs.EditedPlacementTemplates, std::vector<const Tournament*>{&tournament});
        QCOMPARE(tournament.DrawTemplate.Objects.size(), size_t(2));
        QVERIFY(dialogs.Messages.empty());
        QVERIFY(dialogs.Unexpected.empty());
    }
};

} // namespace mw::test

// MW_GUI_TEST_MAIN supplies main, and the moc include compiles the meta-object code for the
// Q_OBJECT class declared in this file.
MW_GUI_TEST_MAIN(mw::test::DrawPlacementTemplateDialogTest)
#include "DrawPlacementTemplateDialogTest.moc"
