/*
 * An editor for a draw placement layout (classDrawTemplate). A DesignCanvas draws the layout and
 * handles selecting, dragging and double-clicking objects; menus add, delete, reorder and edit
 * objects; files load from the allowed folders and save only to the user's folder. The dialog owns
 * the layout through a unique pointer, and edit() replaces it and points the canvas at the new one
 * with Show. Every edit ends in changed(), which enables the commands to suit the selection, syncs
 * the anchor boxes and refreshes the canvas; the canvas calls changed() back through its Changed
 * handler.
 */
#include "ui/DrawPlacementTemplateDialog.h"

#include "model/ApplicationDirectory.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "painter/PicturePainter.h"
#include "painter/QtFontMetrics.h"
#include "presentation/DrawTemplateDesignPicture.h"
#include "presentation/DrawTemplateFile.h"
#include "presentation/DrawTemplateFitting.h"
#include "ui/WindowDialogs.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace mw {

using Object = classDrawTemplateObject;

// The layout drawn as designed. A press selects the object under the mouse, dragging moves it, and
// the object under a moving mouse becomes the layout's Current.
class DesignCanvas : public QWidget {
public:
    // The three handlers are called without checks, so each must be set: Changed after a selection
    // change or a move, DoubleClicked on the selected object, and ContextMenu with the global
    // position.
    struct Handlers {
        std::function<void()> Changed;
        std::function<void()> DoubleClicked;
        std::function<void(const QPoint& global)> ContextMenu;
    };

    DesignCanvas(Handlers handlers, QWidget* parent = nullptr)
        : QWidget(parent), handlers_(std::move(handlers)) {
        setObjectName("pbTemplate");
        setMouseTracking(true);
        // paintEvent fills the whole widget white itself, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }

    void Show(classDrawTemplate& layout) {
        // The canvas keeps a pointer to the layout without owning it; any pending drag is dropped.
        layout_ = &layout;
        dragFrom_.reset();
        Refresh();
    }

    // The canvas reaches a little beyond the layout, and further up or left only for objects a file
    // placed there. The origin holds during a drag, so the dragged object stays under the mouse.
    void Refresh() {
        // Example: with everything inside 0..500, the origin is (-8, -8) and the minimum width is
        // 500 + 8 + 8 = 516. An object a file placed at left -30 moves the origin x to -38.
        const Rect bounds = DesignBounds(*layout_);
        if (!dragFrom_)
            origin_ = QPoint(std::min(0, bounds.Left) - Border, std::min(0, bounds.Top) - Border);
        setMinimumSize(bounds.Right - origin_.x() + Border, bounds.Bottom - origin_.y() + Border);
        update();
    }

    QPoint ToCanvas(int32_t x, int32_t y) const { return QPoint(x, y) - origin_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!layout_)
            return;
        // After this translation, design coordinates can be painted as they are.
        painter.translate(-origin_);
        const QtFontMetrics metrics(*this);
        PicturePainter(painter).Paint(DrawTemplateDesignPicture(*layout_, metrics));
    }

    // A press inside the selection keeps it, so an object others cover (a new one is added behind
    // them all) can still be dragged out from under them.
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = toDesign(*event);
        Object* under = layout_->ObjectAt(at.x(), at.y());
        if (!layout_->Selected || !layout_->Selected->Contains(at.x(), at.y()))
            layout_->Selected = under;
        // Only a left press with something selected arms a drag; a right press selects and then
        // leads to the context menu.
        if (event->button() == Qt::LeftButton && layout_->Selected)
            dragFrom_ = at;
        else
            dragFrom_.reset();
        handlers_.Changed();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = toDesign(*event);
        if (dragFrom_ && layout_->Selected) {
            drag(*layout_->Selected, at);
            return;
        }
        // Repaints only when the object under the pointer differs from the layout's Current.
        const Object* before = layout_->Current;
        if (layout_->ObjectAt(at.x(), at.y()) != before)
            update();
    }

    void leaveEvent(QEvent*) override {
        // Clears Current when the pointer leaves, so no object stays highlighted.
        layout_->Current = nullptr;
        update();
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        // The origin was held during the drag; Refresh now recomputes it, so the canvas may shift
        // if bounds changed.
        dragFrom_.reset();
        Refresh();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPoint at = toDesign(*event);
        // Acts only on the selected object under the pointer; the press just before the
        // double-click has already selected it.
        if (event->button() == Qt::LeftButton && layout_->Selected &&
            layout_->Selected->Contains(at.x(), at.y()))
            handlers_.DoubleClicked();
    }

    void contextMenuEvent(QContextMenuEvent* event) override { handlers_.ContextMenu(event->globalPos()); }

private:
    static constexpr int Border = 8;

    // The reverse of ToCanvas: canvas point plus origin gives the design point.
    QPoint toDesign(const QMouseEvent& event) const { return event.position().toPoint() + origin_; }

    // Nothing is dragged above or left of the design's (0, 0), where it would leave the canvas; an
    // object a file placed there can still be dragged back.
    void drag(Object& object, const QPoint& at) {
        // The lower limit is -Left while Left ≥ 0, so Left never goes below 0; once Left is
        // negative, the limit is 0 and the object only moves right. Example: Left 5 and a pointer
        // move of -12 give dx = -5, so Left becomes 0.
        const int32_t dx = std::max(at.x() - dragFrom_->x(), std::min(0, -object.Design.Left));
        const int32_t dy = std::max(at.y() - dragFrom_->y(), std::min(0, -object.Design.Top));
        if (dx == 0 && dy == 0)
            return;
        layout_->MoveObject(object, dx, dy);
        *dragFrom_ += QPoint(dx, dy);
        handlers_.Changed();
    }

    Handlers handlers_;
    classDrawTemplate* layout_ = nullptr;
    // The design point at the canvas's top-left corner.
    QPoint origin_;
    std::optional<QPoint> dragFrom_;
};

namespace {

const std::string LayoutFilter = "Draw Placement Templates (*.TDT *.tdt)";
const std::string ImageFilter = "Images (*.bmp *.png *.jpg *.jpeg)";
const std::string LayoutExtension = ".TDT";
// Default design rects as left, top, right, bottom: a new rankings object is 200 × 90 at (10, 10).
const Rect NewRankings{10, 10, 210, 100};
const Rect NewTitle{10, 10, 400, 30};
const Rect NewText{10, 10, 210, 40};
constexpr int32_t NewImageLeft = 10;
constexpr int32_t NewImageTop = 10;

// A picture as the layout file keeps it: a Windows bitmap stream, transparent parts made white.
struct Picture {
    std::vector<uint8_t> Bytes;
    int32_t Width = 0;
    int32_t Height = 0;
};

std::optional<Picture> pictureOf(const std::string& fileName) {
    const QImage image(QString::fromStdString(fileName));
    // Fails when the file cannot be read as an image or the BMP encoding fails.
    if (image.isNull())
        return std::nullopt;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // Painting over white flattens any alpha into an opaque RGB32 image.
    QPainter(&flat).drawImage(0, 0, image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !flat.save(&buffer, "BMP"))
        return std::nullopt;
    return Picture{std::vector<uint8_t>(bytes.begin(), bytes.end()), flat.width(), flat.height()};
}

// Asks for a picture file, starting where the last one was found.
std::optional<Picture> choosePicture(WindowDialogs& dialogs, std::string& folder) {
    const auto chosen = dialogs.ChooseFileOfTypeToOpen("Load Image", ImageFilter, {folder});
    if (!chosen)
        return std::nullopt;
    // The folder is remembered even when the picture then fails to load.
    folder = std::filesystem::path(*chosen).parent_path().string();
    std::optional<Picture> picture = pictureOf(*chosen);
    if (!picture)
        dialogs.ShowMessage("The picture could not be read from " + *chosen + ".");
    return picture;
}

// Whether the file lies directly in the folder, however either is spelt (links, "..", a last "/").
bool inFolder(const std::string& file, const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form does not throw: a missing path or any error counts as not in the folder.
    return std::filesystem::equivalent(std::filesystem::path(file).parent_path(), folder, error);
}

bool hasLayoutExtension(const std::string& file) {
    // The comparison ignores case, so ".tdt" matches; a file without an extension gives an empty
    // string and fails.
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == LayoutExtension;
}

// The user's folder first: it holds the layouts that can be saved again.
std::vector<std::filesystem::path> layoutFolders() {
    std::vector<std::filesystem::path> folders = ApplicationDirectories();
    // The user's data folder is placed before the application folders.
    folders.insert(folders.begin(), UserDataDirectory());
    return folders;
}

} // namespace

DrawPlacementTemplateDialog::DrawPlacementTemplateDialog(Tournament& tournament, WindowDialogs& dialogs,
                                                         QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), layout_(std::make_unique<classDrawTemplate>()),
      imageFolder_(QDir::homePath().toStdString()) {
    setObjectName("frmDrawPlacementTemplate");
    setWindowTitle("Draw Placement Template Creator");
    auto* rows = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    rows->setMenuBar(menuBar);
    buildMenus(menuBar);

    auto* anchors = new QHBoxLayout();
    chkAnchorLeft = new QCheckBox("Anchor &Left Corner", this);
    chkAnchorLeft->setObjectName("chkAnchorLeft");
    chkAnchorTop = new QCheckBox("Anchor To&p Corner", this);
    chkAnchorTop->setObjectName("chkAnchorTop");
    anchors->addWidget(chkAnchorLeft);
    anchors->addWidget(chkAnchorTop);
    anchors->addStretch(1);
    rows->addLayout(anchors);

    // buildMenus has already run, so pmObjects and the actions that changed() touches exist before
    // the canvas can call back.
    pbTemplate = new DesignCanvas({[this] { changed(); }, [this] { editSelected(); },
                                   [this](const QPoint& global) { pmObjects->popup(global); }});
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("sbTemplate");
    // The canvas can grow with the scroll area, and its minimum size from Refresh drives the
    // scroll bars.
    scroll->setWidgetResizable(true);
    scroll->setWidget(pbTemplate);
    rows->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout();
    lblFile = new QLabel(this);
    lblFile->setObjectName("lblFile");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    bottom->addWidget(lblFile, 1);
    bottom->addWidget(buttons);
    rows->addLayout(bottom);
    resize(900, 640);

    // The anchor boxes write directly to the selected object; changed() blocks these signals while
    // it syncs the boxes.
    connect(chkAnchorLeft, &QCheckBox::toggled, this,
            [this](bool on) { setAnchor(&Object::AnchorLeft, on); });
    connect(chkAnchorTop, &QCheckBox::toggled, this, [this](bool on) { setAnchor(&Object::AnchorTop, on); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // FindTemplateFile resolves the tournament's template name; an empty result starts a new
    // layout.
    startOn(FindTemplateFile(tournament.DrawPlacementTemplate));
}

DrawPlacementTemplateDialog::~DrawPlacementTemplateDialog() = default;

QPoint DrawPlacementTemplateDialog::CanvasPoint(int32_t x, int32_t y) const {
    return pbTemplate->ToCanvas(x, y);
}

void DrawPlacementTemplateDialog::buildMenus(QMenuBar* menuBar) {
    QMenu* templates = menuBar->addMenu("&Templates");
    templates->setObjectName("mnuTemplates");
    actNew = templates->addAction("&New", this, &DrawPlacementTemplateDialog::newLayout);
    actNew->setObjectName("actNew");
    actOpen = templates->addAction("&Open", this, &DrawPlacementTemplateDialog::openLayout);
    actOpen->setObjectName("actOpen");
    actSave = templates->addAction("&Save", this, &DrawPlacementTemplateDialog::saveLayout);
    actSave->setObjectName("actSave");
    actSave->setShortcut(QKeySequence::Save);

    QMenu* objects = menuBar->addMenu("&Objects");
    objects->setObjectName("mnuObjects");
    // The pop-up menu mirrors the Objects menu, with separators in the same places.
    pmObjects = new QMenu(this);
    pmObjects->setObjectName("pmObjects");
    using Self = DrawPlacementTemplateDialog;
    actRankings = addCommand(objects, "actRankings", "&Rankings", "New Rankings Object", &Self::addRankings);
    actTitle = addCommand(objects, "actTitle", "Tit&le", "New Title Object", &Self::addTitle);
    actImage = addCommand(objects, "actImage", "&Image", "New Image Object", &Self::addImage);
    actText = addCommand(objects, "actText", "&Text", "New Text Object", &Self::addText);
    objects->addSeparator();
    pmObjects->addSeparator();
    actDelete = addCommand(objects, "actDelete", "&Delete", "Delete Object", &Self::deleteObject);
    actDelete->setShortcut(QKeySequence::Delete);
    actSendToBack = addCommand(objects, "actSendToBack", "Send To &Back", "Send To Back", &Self::sendToBack);
    objects->addSeparator();
    pmObjects->addSeparator();
    actLoadNewImage =
        addCommand(objects, "actLoadNewImage", "Load &New Image", "Load New Image", &Self::loadNewImage);
    actEditText = addCommand(objects, "actEditText", "&Edit Text", "Edit Text", &Self::editText);
}

// Each command gets a menu action with an object name and a pop-up twin with its own caption, both
// calling the same handler. Enabling or disabling the menu action passes to the twin in one
// direction only. The menu action is returned.
QAction* DrawPlacementTemplateDialog::addCommand(QMenu* menu, const char* name, const char* caption,
                                                 const char* popupCaption,
                                                 void (DrawPlacementTemplateDialog::*handler)()) {
    QAction* action = menu->addAction(caption, this, handler);
    action->setObjectName(name);
    QAction* popup = pmObjects->addAction(popupCaption, this, handler);
    connect(action, &QAction::enabledChanged, popup, &QAction::setEnabled);
    return action;
}

void DrawPlacementTemplateDialog::startOn(const std::string& fileName) {
    if (fileName.empty()) {
        edit(std::make_unique<classDrawTemplate>(), "");
        return;
    }
    auto layout = std::make_unique<classDrawTemplate>();
    const std::string error = LoadFromFile(*layout, fileName);
    // A load failure shows the message and falls back to a new, unnamed layout.
    if (!error.empty()) {
        dialogs_.ShowMessage(error);
        edit(std::make_unique<classDrawTemplate>(), "");
        return;
    }
    edit(std::move(layout), fileName);
}

void DrawPlacementTemplateDialog::edit(std::unique_ptr<classDrawTemplate> layout, std::string fileName) {
    layout_ = std::move(layout);
    // A freshly shown layout starts with nothing hovered and nothing selected.
    layout_->Current = nullptr;
    layout_->Selected = nullptr;
    fileName_ = std::move(fileName);
    pbTemplate->Show(*layout_);
    changed();
}

// Everything that shows the layout or the selection follows the change.
void DrawPlacementTemplateDialog::changed() {
    const Object* selected = layout_->Selected;
    // Any object except the draw area can be deleted or anchored; any selected object, the draw
    // area included, can be sent to back.
    const bool addedObject = selected && selected->ObjectType != Object::TypeDrawArea;
    actDelete->setEnabled(addedObject);
    actSendToBack->setEnabled(selected != nullptr);
    actLoadNewImage->setEnabled(selected && selected->ObjectType == Object::TypeImage);
    actEditText->setEnabled(selected && selected->ObjectType == Object::TypeText);
    {
        // The draw area is never shifted by its own growth, so its anchors would mean nothing.
        const QSignalBlocker quietLeft(chkAnchorLeft);
        const QSignalBlocker quietTop(chkAnchorTop);
        chkAnchorLeft->setEnabled(addedObject);
        chkAnchorTop->setEnabled(addedObject);
        chkAnchorLeft->setChecked(addedObject && selected->AnchorLeft != 0);
        chkAnchorTop->setChecked(addedObject && selected->AnchorTop != 0);
    }
    lblFile->setText(QString::fromStdString(fileName_));
    pbTemplate->Refresh();
}

void DrawPlacementTemplateDialog::newLayout() {
    edit(std::make_unique<classDrawTemplate>(), "");
}

void DrawPlacementTemplateDialog::openLayout() {
    const std::vector<std::filesystem::path> allowed = layoutFolders();
    std::vector<std::string> offered;
    // Only existing folders are offered to start in, but the chosen file is checked against all
    // allowed folders.
    for (const std::filesystem::path& folder : allowed) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            offered.push_back(folder.string());
    }
    for (;;) {
        const auto chosen = dialogs_.ChooseFileOfTypeToOpen("Open", LayoutFilter, offered);
        if (!chosen)
            return;
        // A file outside every allowed folder is refused and the dialog reopens. A load error ends
        // without replacing the current layout.
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const std::filesystem::path& folder) { return inFolder(*chosen, folder); })) {
            dialogs_.ShowMessage("Please open a file from the application directory only!");
            continue;
        }
        auto layout = std::make_unique<classDrawTemplate>();
        const std::string error = LoadFromFile(*layout, *chosen);
        if (!error.empty()) {
            dialogs_.ShowMessage(error);
            return;
        }
        edit(std::move(layout), *chosen);
        return;
    }
}

void DrawPlacementTemplateDialog::saveLayout() {
    const std::filesystem::path folder = UserDataDirectory();
    std::error_code error;
    // Layouts are saved only into the user's data folder, which is created first if needed.
    std::filesystem::create_directories(folder, error);
    if (error) {
        dialogs_.ShowMessage("Error saving file: " + error.message());
        return;
    }
    // A shipped layout is saved under its own name in the user's folder, where it then comes first.
    const std::string start = fileName_.empty()
                                  ? folder.string() + "/"
                                  : (folder / std::filesystem::path(fileName_).filename()).string();
    for (;;) {
        const auto chosen = dialogs_.ChooseFileOfTypeToSave("Save", LayoutFilter, start);
        if (!chosen)
            return;
        // A target outside that folder is refused and the dialog reopens.
        if (!inFolder(*chosen, folder)) {
            dialogs_.ShowMessage("Please save to the file in the application directory only!");
            continue;
        }
        // The extension is added when missing: "Club" becomes "Club.TDT", and "club.tdt" is kept
        // as it is.
        const std::string file = hasLayoutExtension(*chosen) ? *chosen : *chosen + LayoutExtension;
        const std::string failure = SaveToFile(*layout_, file);
        if (!failure.empty()) {
            dialogs_.ShowMessage(failure);
            return;
        }
        // The file name changes only after a successful save.
        fileName_ = file;
        changed();
        return;
    }
}

classDrawTemplateObject& DrawPlacementTemplateDialog::addObject(int32_t objectType, Rect design) {
    Object& object = layout_->AddObject(objectType, design);
    // The new object becomes the selection; the reference is returned so callers can set
    // type-specific fields.
    layout_->Selected = &object;
    return object;
}

void DrawPlacementTemplateDialog::addRankings() {
    addObject(Object::TypeRankings, NewRankings);
    changed();
}

void DrawPlacementTemplateDialog::addTitle() {
    addObject(Object::TypeTitle, NewTitle);
    changed();
}

void DrawPlacementTemplateDialog::addImage() {
    const std::optional<Picture> picture = choosePicture(dialogs_, imageFolder_);
    if (!picture)
        return;
    // The object takes the picture's pixel size: a 300 × 200 picture gives {10, 10, 310, 210}.
    addObject(Object::TypeImage,
              {NewImageLeft, NewImageTop, NewImageLeft + picture->Width, NewImageTop + picture->Height})
        .ImageData = picture->Bytes;
    changed();
}

void DrawPlacementTemplateDialog::addText() {
    addObject(Object::TypeText, NewText).Text = "Text";
    changed();
}

void DrawPlacementTemplateDialog::deleteObject() {
    // changed() runs only when the layout reports that the object was removed.
    if (layout_->Selected && layout_->RemoveObject(*layout_->Selected))
        changed();
}

void DrawPlacementTemplateDialog::sendToBack() {
    if (!layout_->Selected)
        return;
    layout_->SendToBack(*layout_->Selected);
    changed();
}

// The new picture keeps the object's top-left corner and gives it its size, as a printed draw will.
void DrawPlacementTemplateDialog::loadNewImage() {
    Object* object = layout_->Selected;
    if (!object || object->ObjectType != Object::TypeImage)
        return;
    const std::optional<Picture> picture = choosePicture(dialogs_, imageFolder_);
    if (!picture)
        return;
    object->ImageData = picture->Bytes;
    object->Design.Right = object->Design.Left + picture->Width;
    object->Design.Bottom = object->Design.Top + picture->Height;
    changed();
}

void DrawPlacementTemplateDialog::editText() {
    Object* object = layout_->Selected;
    if (!object || object->ObjectType != Object::TypeText)
        return;
    const auto text = dialogs_.AskLongText("Edit Text", "Text:", object->Text);
    if (!text)
        return;
    object->Text = *text;
    changed();
}

void DrawPlacementTemplateDialog::editSelected() {
    const Object* object = layout_->Selected;
    // A double-click on an image loads a replacement picture, a double-click on text edits it, and
    // other objects do nothing.
    if (object && object->ObjectType == Object::TypeImage)
        loadNewImage();
    else if (object && object->ObjectType == Object::TypeText)
        editText();
}

void DrawPlacementTemplateDialog::setAnchor(int32_t classDrawTemplateObject::*anchor, bool on) {
    // The pointer-to-member selects which anchor to set, stored as 1 or 0; with no selection, the
    // call does nothing.
    if (layout_->Selected)
        layout_->Selected->*anchor = on ? 1 : 0;
}

} // namespace mw
