/*
 * Builds the Security options dialog from a Security record and writes its edits back through
 * ApplyTo once the dialog is accepted. A list on the left drives a QTabWidget whose tab bar is
 * hidden: page 0 holds the password, the time-out and three flags, and the other twelve pages hold
 * one check box per right, placed by the prefix rules below. The right boxes are kept in
 * rightBoxes_ in the same order as Security::Rights(), and ApplyTo relies on that order to write
 * each box back to its field. The password fields start empty, clearPassword only records a
 * request, and accept refuses to close while the two fields differ.
 */
#include "ui/SecurityDialog.h"

#include "model/Prompts.h"
#include "model/Security.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string_view>

namespace mw {

namespace {

// Index 0 is the Setup page and each later index is the page number that PageRules uses, so this
// order must match the tab order built in the constructor and in buildRightPages.
const char* const PageCaptions[] = {"Setup",     "Tournament",   "Costs",   "Venues", "Events",
                                    "Players",   "Availability", "Teams",   "Draws",  "Auto Scheduler",
                                    "Scheduler", "Check In",     "Web Page"};

// Each right goes to the page of the tab or records it guards; the first matching prefix wins, so the
// draw rights of the events page come before the draw page's.
struct PageRule {
    std::string_view prefix;
    int page;
};

// Scanned from the top, so a longer prefix that shares a start with a shorter one must come first.
// For example, a right named "EventEdit" stops at {"Event", 4} and lands on the Events page.
constexpr PageRule PageRules[] = {
    {"TournamentTab", 1}, {"Cost", 2},         {"Venue", 3},
    {"Court", 3},         {"Event", 4},        {"DrawNew", 4},
    {"DrawDelete", 4},    {"Player", 5},       {"Availability", 6},
    {"Teams", 7},         {"DrawTab", 8},      {"GenerateDraws", 8},
    {"DrawSetWinner", 8}, {"AutoSchedule", 9}, {"GenerateSchedule", 9},
    {"Scheduler", 10},    {"CheckIn", 11},     {"WebPage", 12},
};

// Returns the page of the first rule whose prefix starts the name, or -1 when no rule matches; it
// never returns 0, so no right is placed on the Setup page.
int pageOf(std::string_view rightName) {
    for (const PageRule& rule : PageRules) {
        if (rightName.starts_with(rule.prefix))
            return rule.page;
    }
    return -1;
}

QCheckBox* checkBox(const QString& caption, const QString& name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The note is rebuilt when "Clear Password" is pressed. A pending clear replaces the has/has-no
// password sentence, because that sentence would no longer be true after OK.
QString passwordNote(bool hasPassword, bool clearRequested) {
    QString note = "The password cannot be shown. Leave both fields empty to keep it, type a new password "
                   "in both fields to change it, or press \"Clear Password\" to remove it.\n\n";
    if (clearRequested)
        return note + "The password will be removed when you press OK.";
    return note + (hasPassword ? "This tournament has a password." : "This tournament has no password.");
}

} // namespace

SecurityDialog::SecurityDialog(const Security& security, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), hasPassword_(security.HasPassword()) {
    setWindowTitle("Security");

    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    // Thirteen pages do not fit one row of tabs: the list on the left picks the page instead.
    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);

    lstPages = new QListWidget(this);
    lstPages->setObjectName("lstPages");
    for (const char* caption : PageCaptions)
        lstPages->addItem(caption);
    lstPages->setSpacing(2);
    lstPages->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The width is the widest caption plus the list's frame on both sides and a 16-pixel margin,
    // so each caption shows whole and the tab area takes the rest of the row.
    lstPages->setFixedWidth(lstPages->sizeHintForColumn(0) + 4 * lstPages->frameWidth() + 16);
    // The list and the tabs follow each other both ways. The loop stops because Qt emits no change
    // signal when the row or index is already current.
    connect(lstPages, &QListWidget::currentRowChanged, tabs, &QTabWidget::setCurrentIndex);
    connect(tabs, &QTabWidget::currentChanged, lstPages, qOverload<int>(&QListWidget::setCurrentRow));

    tabs->addTab(buildSetupPage(security), PageCaptions[0]);
    buildRightPages(security);
    // Setting row 0 after every page exists brings Setup to the front through the connection
    // above.
    lstPages->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &SecurityDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pages = new QHBoxLayout;
    pages->addWidget(lstPages);
    pages->addWidget(tabs, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addWidget(buttons);

    // Tab order runs from the page list into the Setup fields in the order they appear; the right
    // boxes on the other pages follow their default order.
    setTabOrder(lstPages, chkSecurityEnabled);
    setTabOrder(chkSecurityEnabled, edtPassword);
    setTabOrder(edtPassword, edtConfirmPassword);
    setTabOrder(edtConfirmPassword, btnClearPassword);
    setTabOrder(btnClearPassword, edtTimeOut);
    setTabOrder(edtTimeOut, chkPassRequiredOnTimeOut);
    setTabOrder(chkPassRequiredOnTimeOut, chkPassOnLoad);
    edtPassword->setFocus();
}

QWidget* SecurityDialog::buildSetupPage(const Security& security) {
    auto* page = new QWidget(this);
    page->setObjectName("tabSetup");

    // hasPassword_ is fixed at construction, so the note reports the record as it was when the
    // dialog opened, not as it will be after OK.
    lblPasswordNote = new QLabel(passwordNote(hasPassword_, false), page);
    lblPasswordNote->setObjectName("lblPasswordNote");
    lblPasswordNote->setWordWrap(true);

    edtPassword = new QLineEdit(page);
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtConfirmPassword = new QLineEdit(page);
    edtConfirmPassword->setObjectName("edtConfirmPassword");
    edtConfirmPassword->setEchoMode(QLineEdit::Password);

    btnClearPassword = new QPushButton("Clear Password", page);
    btnClearPassword->setObjectName("btnClearPassword");
    btnClearPassword->setAutoDefault(false);
    connect(btnClearPassword, &QPushButton::clicked, this, &SecurityDialog::clearPassword);

    chkSecurityEnabled = checkBox("Security Enabled", "chkSecurityEnabled", security.SecurityOn != 0, page);

    edtTimeOut = new QSpinBox(page);
    edtTimeOut->setObjectName("edtTimeOut");
    // A value of 0 shows as "Never" through the special value text; the upper limit is 1440
    // minutes, which is one day.
    edtTimeOut->setRange(0, 1440);
    edtTimeOut->setValue(security.TimeOut);
    edtTimeOut->setSuffix(" min");
    edtTimeOut->setSpecialValueText("Never");
    edtTimeOut->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    chkPassRequiredOnTimeOut =
        checkBox("Password is always required for selected options (password time out is not used)",
                 "chkPassRequiredOnTimeOut", security.PassRequiredOnTimeOut != 0, page);
    chkPassOnLoad = checkBox("Password is always required to load a tournament file with a password",
                             "chkPassOnLoad", security.PassOnLoad != 0, page);
    // The time-out means nothing while the password is asked every time.
    edtTimeOut->setEnabled(!chkPassRequiredOnTimeOut->isChecked());
    connect(chkPassRequiredOnTimeOut, &QCheckBox::toggled, edtTimeOut,
            [this](bool always) { edtTimeOut->setEnabled(!always); });

    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(btnClearPassword);
    clearRow->addStretch(1);

    // One form, so that the captions of the password fields and of the time-out line up.
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow("Password", edtPassword);
    form->addRow("Confirm Password", edtConfirmPassword);
    // An empty caption keeps the Clear Password button under the fields rather than under the
    // captions.
    form->addRow("", clearRow);
    form->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    form->addRow("Password time out", edtTimeOut);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkSecurityEnabled);
    layout->addSpacing(12);
    layout->addWidget(lblPasswordNote);
    layout->addLayout(form);
    layout->addWidget(chkPassRequiredOnTimeOut);
    layout->addWidget(chkPassOnLoad);
    layout->addStretch(1);
    return page;
}

// Creates pages 1 to 12 first, one vertical layout each, so that layouts[page - 1] is the layout
// of the tab with index page. For example, a right mapped to page 8 (Draws) goes into layouts[7].
void SecurityDialog::buildRightPages(const Security& security) {
    std::vector<QVBoxLayout*> layouts;
    for (size_t i = 1; i < std::size(PageCaptions); ++i) {
        auto* page = new QWidget(this);
        layouts.push_back(new QVBoxLayout(page));
        tabs->addTab(page, PageCaptions[i]);
    }
    for (const Security::Right& right : Security::Rights()) {
        const int page = pageOf(right.Name);
        // A right no rule knows still gets a box, on the last page, rather than silently staying as it is.
        QVBoxLayout* layout = layouts[page > 0 ? page - 1 : layouts.size() - 1];
        QCheckBox* box =
            checkBox(right.Caption, right.Name, security.*right.Field != 0, layout->parentWidget());
        layout->addWidget(box);
        rightBoxes_.push_back(box);
    }
    // The trailing stretch keeps each page's boxes packed at the top.
    for (QVBoxLayout* layout : layouts)
        layout->addStretch(1);
}

// Only records the request; the record itself changes in ApplyTo. If the user then types a new
// password, ApplyTo uses the typed text, because it is checked before the clear request.
void SecurityDialog::clearPassword() {
    edtPassword->clear();
    edtConfirmPassword->clear();
    clearRequested_ = true;
    lblPasswordNote->setText(passwordNote(hasPassword_, true));
    edtPassword->setFocus();
}

void SecurityDialog::accept() {
    // Two empty fields pass this check and keep the current password. A mismatch brings Setup to
    // the front and selects the first field so the user can retype it at once.
    if (edtPassword->text() != edtConfirmPassword->text()) {
        prompts_.ShowMessage(
            "Please make sure that the password you enter matches the conformation password");
        tabs->setCurrentIndex(0);
        edtPassword->setFocus();
        edtPassword->selectAll();
        return;
    }
    QDialog::accept();
}

// The password is written before the flags. Empty text together with no clear request leaves the
// stored password unchanged.
void SecurityDialog::ApplyTo(Security& security) const {
    const std::string typed = edtPassword->text().toStdString();
    if (!typed.empty())
        security.SetPassword(typed);
    else if (clearRequested_)
        security.SetPassword("");
    security.SecurityOn = chkSecurityEnabled->isChecked() ? 1 : 0;
    security.TimeOut = edtTimeOut->value();
    security.PassRequiredOnTimeOut = chkPassRequiredOnTimeOut->isChecked() ? 1 : 0;
    security.PassOnLoad = chkPassOnLoad->isChecked() ? 1 : 0;
    const auto& rights = Security::Rights();
    // Indexing by i assumes rightBoxes_ was filled from the same Rights() list, in the same order
    // and with one box per right, as buildRightPages does.
    for (size_t i = 0; i < rights.size(); ++i)
        security.*rights[i].Field = rightBoxes_[i]->isChecked() ? 1 : 0;
}

} // namespace mw
