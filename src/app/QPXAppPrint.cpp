// The application's printing services: the print set-up and the print documents.
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "app/QPXApp.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "print/QPXView.h"

int CQPXApp::ShowPrintSetup(QWidget* owner) {
    ProcessObjects& objects = ProcessObjects::Current();
    QPrinter& printer = objects.Printer();
    QPrintDialog dialog(&printer, owner);
    // Set-up only: no page range or selection. Printing into a PDF file stays on offer, since a
    // machine without a printer has no other way to print.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (objects.Modal().RunModal(dialog) != QDialog::Accepted) {
        return msgbox::kIdCancel;
    }
    objects.SetPrinterOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape
                                      ? CQPXView::kLandscape
                                      : CQPXView::kPortrait);
    return msgbox::kIdOk;
}

void CQPXApp::NewDocument() {
    printView_ = std::make_unique<CQPXView>();
}

void CQPXApp::ClosePrintDocument() {
    printView_.reset();
}
