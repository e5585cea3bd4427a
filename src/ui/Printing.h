#pragma once

#ifndef Q_MOC_RUN
#include "painter/PagePrinting.h"
#endif

#include <QString>

#include <vector>

class QPrinter;
class QWidget;

namespace mw {

class WindowDialogs;

// The printer every print of the window goes to, at 96 dots per inch so that the pages print as they
// were laid out; "Setup Printer" chooses it.
QPrinter& SharedPrinter();
// The platform's page set-up for the shared printer.
void SetUpPrinter(QWidget* parent);
// Prints the pages on the shared printer as one job of that name.
void PrintPages(const QString& jobName, const std::vector<PrintedPage>& pages);
// The same, a failure shown through the dialogs.
void PrintPagesOrSay(const QString& jobName, const std::vector<PrintedPage>& pages, WindowDialogs& dialogs);
// Asks for a PDF file and writes the pages into it (Cancel writes nothing); a failure is shown.
void SavePagesAsPdf(const QString& title, const std::vector<PrintedPage>& pages, WindowDialogs& dialogs);
// The pages in Qt's print preview window, from which they can also be printed.
void PreviewPages(QWidget* parent, const QString& title, const std::vector<PrintedPage>& pages);

} // namespace mw
