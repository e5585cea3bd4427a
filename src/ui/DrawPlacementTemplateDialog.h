#pragma once

#include "model/Rect.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;

namespace mw {

class DesignCanvas;
class Tournament;
class WindowDialogs;
class classDrawTemplate;
class classDrawTemplateObject;

// "Draw Placement Template Creator": edits draw placement layout files. The user's own layouts live in
// the user's data folder, the only one saved to; the shipped ones open read-only beside them, and saving
// one puts the user's copy in front of it. The tournament's loaded layout is not touched here.
class DrawPlacementTemplateDialog : public QDialog {
    Q_OBJECT

public:
    // Starts on the tournament's layout file, or on a new layout when there is none.
    DrawPlacementTemplateDialog(Tournament& tournament, WindowDialogs& dialogs, QWidget* parent = nullptr);
    ~DrawPlacementTemplateDialog() override;

    const classDrawTemplate& Layout() const { return *layout_; }
    // The file the layout came from or was last saved to; empty for a new one.
    const std::string& FileName() const { return fileName_; }
    // Where a point of the design lies on the canvas, for the mouse to aim at.
    QPoint CanvasPoint(int32_t x, int32_t y) const;

    QAction* actNew = nullptr;
    QAction* actOpen = nullptr;
    QAction* actSave = nullptr;
    QAction* actRankings = nullptr;
    QAction* actTitle = nullptr;
    QAction* actImage = nullptr;
    QAction* actText = nullptr;
    QAction* actDelete = nullptr;
    QAction* actSendToBack = nullptr;
    QAction* actLoadNewImage = nullptr;
    QAction* actEditText = nullptr;
    // The right-click menu: the same commands under their own captions.
    QMenu* pmObjects = nullptr;
    QCheckBox* chkAnchorLeft = nullptr;
    QCheckBox* chkAnchorTop = nullptr;
    DesignCanvas* pbTemplate = nullptr;

private:
    void buildMenus(QMenuBar* menuBar);
    QAction* addCommand(QMenu* menu, const char* name, const char* caption, const char* popupCaption,
                        void (DrawPlacementTemplateDialog::*handler)());
    void startOn(const std::string& fileName);
    void edit(std::unique_ptr<classDrawTemplate> layout, std::string fileName);
    void changed();
    classDrawTemplateObject& addObject(int32_t objectType, Rect design);

    void newLayout();
    void openLayout();
    void saveLayout();
    void addRankings();
    void addTitle();
    void addImage();
    void addText();
    void deleteObject();
    void sendToBack();
    void loadNewImage();
    void editText();
    void editSelected();
    void setAnchor(int32_t classDrawTemplateObject::*anchor, bool on);

    WindowDialogs& dialogs_;
    std::unique_ptr<classDrawTemplate> layout_;
    std::string fileName_;
    // Where the next picture is looked for: the folder of the last one.
    std::string imageFolder_;
    QLabel* lblFile = nullptr;
};

} // namespace mw
