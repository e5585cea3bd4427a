#pragma once

#ifndef Q_MOC_RUN
#include "model/Draw.h"
#include "painter/PagePrinting.h"
#include "ui/PageView.h"
#endif

#include <QDialog>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace mw {

class Tournament;
class WindowDialogs;

// "Print Preview" of draws: each draw spread over its pages as its print settings say. Every change of
// a setting is kept on the draw (through `store`) and the pages are made again.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // A draw as its event's and its own number.
    using DrawKey = std::pair<int32_t, int32_t>;
    using Store = std::function<void(DrawKey draw, const DrawPrintSettings& settings)>;

    PrintPreviewDialog(Tournament& tournament, std::vector<DrawKey> draws, Store store,
                       WindowDialogs& dialogs, QWidget* parent);

    QListWidget* lstDraws;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QCheckBox* chkAutoScale;
    QSpinBox* edtPagesAcross;
    QSpinBox* edtPagesDown;
    QSpinBox* edtStartX;
    QSpinBox* edtStartY;
    QSpinBox* edtScaleX;
    QSpinBox* edtScaleY;
    QPushButton* btnClose;
    QPushButton* btnHelp;
    // The page label and the previous, next, printer set-up and print buttons.
    PageButtons Turn;
    PageView* pbPage;

    const std::vector<PrintedPage>& Pages() const { return pages_; }
    int CurrentPage() const { return current_; }

private:
    QWidget* newSettings();
    Draw* selectedDraw() const;
    void selectDraw();
    void settingsChanged();
    void rebuild();
    void showSettings(const DrawPrintSettings& settings);
    void showPage(int index);
    void print();

    Tournament& tournament_;
    std::vector<DrawKey> draws_;
    Store store_;
    WindowDialogs& dialogs_;
    std::vector<PrintedPage> pages_;
    int current_ = 0;
    bool loading_ = false;
};

} // namespace mw
