#pragma once

#include "ui/PageBase.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace mw {

class Court;
class Venue;

// The Venues page: the venues with their name and information, and the courts of the chosen venue with
// their name and type.
class VenuesPage : public PageBase {
    Q_OBJECT
public:
    explicit VenuesPage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;
    void RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) override;

private:
    Venue* venue() const;
    Court* court() const;
    void fillVenues();
    void showVenue();
    void fillCourts();
    void showCourt();

    int32_t venueID_ = 0;
    int32_t courtID_ = 0;
    bool loading_ = false;

    QListWidget* lstVenues;
    QPushButton* btnNewVenue;
    QPushButton* btnDeleteVenue;
    QLineEdit* edtVenueName;
    QPlainTextEdit* edtVenueInformation;
    QListWidget* lstCourts;
    QPushButton* btnNewCourt;
    QPushButton* btnDeleteCourt;
    QLineEdit* edtCourtName;
    QComboBox* cboCourtType;
};

} // namespace mw
