/*
 * Prints, previews and exports laid-out pages through one printer object that lives for the whole
 * process. Page setup edits that same printer, so its choices carry into every later print and
 * preview. Printing and previewing both follow the same steps: name the job, set 96 dpi, hand the
 * printer and pages to PreparePageDevice, then paint. The wrapper functions catch standard
 * exceptions and show their text in a message instead of letting them propagate.
 */
#include "ui/Printing.h"

#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

namespace mw {

QPrinter& SharedPrinter() {
    // A function-local static, so it is built on the first call only, and that first
    // initialisation is thread-safe under C++11 rules.
    static QPrinter printer(QPrinter::HighResolution);
    // The comma expression runs setResolution once, when the static is first initialised, and then
    // yields true; the flag exists only to carry that one-time call.
    static const bool configured = (printer.setResolution(96), true);
    (void)configured;
    return printer;
}

void SetUpPrinter(QWidget* parent) {
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    dialog.exec();
}

void PrintPages(const QString& jobName, const std::vector<PrintedPage>& pages) {
    QPrinter& printer = SharedPrinter();
    printer.setDocName(jobName);
    // Set again on every print, not only at first use, so the job is at 96 dpi whatever has been
    // done to the shared printer since.
    printer.setResolution(96);
    PreparePageDevice(printer, pages);
    PaintPages(printer, pages);
}

void PrintPagesOrSay(const QString& jobName, const std::vector<PrintedPage>& pages, WindowDialogs& dialogs) {
    try {
        PrintPages(jobName, pages);
    } catch (const std::exception& failure) {
        dialogs.ShowMessage(failure.what());
    }
}

void SavePagesAsPdf(const QString& title, const std::vector<PrintedPage>& pages, WindowDialogs& dialogs) {
    const auto file = dialogs.ChooseFileOfTypeToSave("Save As", "PDF Files (*.pdf)", std::string());
    if (!file)
        return;
    try {
        WritePdf(*file, title.toStdString(), pages);
    } catch (const std::exception& failure) {
        dialogs.ShowMessage(std::string("Error: ") + failure.what());
    }
}

void PreviewPages(QWidget* parent, const QString& title, const std::vector<PrintedPage>& pages) {
    QPrinter& printer = SharedPrinter();
    printer.setDocName(title);
    printer.setResolution(96);
    PreparePageDevice(printer, pages);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // A page at a size that reads, on the screen the window is on.
    SizeToScreen(preview, 0.7, 0.9);
    // The preview emits paintRequested each time it needs the pages drawn. The lambda captures
    // pages and preview by reference, which stays valid because exec below blocks until the window
    // closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        try {
            PaintPages(*target, pages);
        } catch (const std::exception& failure) {
            // Caught inside the slot because the slot runs within the preview's event processing,
            // which the exception must not unwind.
            QMessageBox::warning(&preview, title, QString::fromUtf8(failure.what()));
        }
    });
    preview.exec();
}

} // namespace mw
