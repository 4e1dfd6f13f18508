/*
 * Carries a print job from the chosen options to painted pages, on the printer or in a preview. A
 * job entry stores the options record, and RenderJob then opens a painter on the device, lets
 * OnBeginPrinting prepare the job and calls OnPrint for each page. OnBeginPrinting must come
 * first, because OnPrint reads the orientation and the page plan it sets. The preview takes the
 * same path: its paint request ends in RenderJob with the options still held by the view.
 */
#include "print/QPXView.h"

#include <QAction>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "core/Common.h"
#include "core/Language.h"
#include "link/RadioInfo.h"
#include "platform/ProcessObjects.h"
#include "ui/FontTypeface.h"

namespace {

constexpr const char* kJapanese = "Japanese";
const QString kGothicFace = QStringLiteral("MS UI Gothic");
const QString kArialFace = QStringLiteral("Arial");
const QString kCourierFace = QStringLiteral("Courier New");
const QString kMinchoFace = QString::fromUtf8("\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D");

bool IsJapanese() {
    return CLanguage::Instance().GetLanguageName() == kJapanese;
}

constexpr int kPreviewTitleTextNumber = 10008006;

// The application's printer, carrying the job's name.
QPrinter& JobPrinter() {
    // A reference to the process-wide printer, so settings changed on it, such as the orientation,
    // carry over to later jobs.
    QPrinter& printer = ProcessObjects::Current().Printer();
    printer.setDocName(CQPXView::kJobName);
    return printer;
}

// Translates Qt's orientation into the numbers 1 and 2; the page plan tests for 2 to recognise
// landscape.
int OrientationOf(const QPagedPaintDevice& device) {
    return device.pageLayout().orientation() == QPageLayout::Landscape ? CQPXView::kLandscape
                                                                        : CQPXView::kPortrait;
}

}  // namespace

CQPXView::CQPXView() : plan_(std::make_unique<CPrintPlan>()) {
    if (IsJapanese()) {
        face1_ = kGothicFace;
        face2_ = kGothicFace;
    } else {
        face1_ = kArialFace;
        face2_ = kCourierFace;
    }
    face3_ = kCourierFace;
    InitPrintOptions(options_);
}

CQPXView::~CQPXView() = default;

// ---- Job entries.

void CQPXView::PrintRadioInformation(CRadioInfo* dialog) {
    requester_ = dialog;
    // Switches this one page on and leaves the other options as they are, so whatever else is
    // selected in options_ prints too.
    options_[PrintOptions::kRadioInformation] = 1;
    QPrinter& printer = JobPrinter();
    RenderJob(printer, OrientationOf(printer), false);
}

void CQPXView::PrintWithOptions(const PrintOptions& record) {
    options_ = record;
    QPrinter& printer = JobPrinter();
    RenderJob(printer, OrientationOf(printer), false);
}

void CQPXView::PrintPreview(const PrintOptions& record) {
    options_ = record;
    StartPreview();
}

void CQPXView::StartPreview() {
    ProcessObjects& objects = ProcessObjects::Current();
    QPrinter& printer = JobPrinter();
    QPrintPreviewDialog preview(&printer, objects.MainWindow());
    preview.setWindowTitle(CLanguage::Instance().GetUiText(kPreviewTitleTextNumber));
    // The preview emits this signal whenever it needs its pages again. The orientation is read
    // from the target each time, so turning the page in the preview plans the report anew.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { RenderJob(*target, OrientationOf(*target), true); });
    // The preview's own Print asks for the printer through the program's modal presenter, then
    // prints the pages it shows and closes.
    const QString printText = QPrintPreviewDialog::tr("Print");
    // The Print action is recognised by its translated text, so the text compared must come from
    // the dialog's own translation context.
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() != printText) {
            continue;
        }
        // Removes the dialog's built-in handler; otherwise it would run in addition to the one
        // connected below.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, &preview, [&preview, &printer] {
            QPrintDialog dialog(&printer, &preview);
            // Cancelling the printer dialog returns to the open preview without printing. The
            // captured references stay valid because the handler runs while StartPreview is still
            // inside RunModal.
            if (ProcessObjects::Current().Modal().RunModal(dialog) != QDialog::Accepted) {
                return;
            }
            if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
                widget->print();
            }
            preview.accept();
        });
    }
    objects.Modal().RunModal(preview);
}

// ---- The job.

int CQPXView::RenderJob(QPagedPaintDevice& device, int orientation, bool preview) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    CPrintDC dc(painter);
    CPrintInfo info;
    info.preview = preview;
    const int pages = OnBeginPrinting(dc, info, orientation);
    for (int page = 1; page <= pages; ++page) {
        // Beginning the painter already provides the first page, so a new one is requested only
        // from the second on; otherwise the job would start with a blank sheet.
        if (page > 1) {
            device.newPage();
        }
        info.currentPage = page;
        OnPrint(dc, info);
    }
    painter.end();
    return pages;
}

int CQPXView::OnBeginPrinting(CPrintDC& dc, CPrintInfo& info, int orientation) {
    // Taken once per job, so all its pages carry the same time however long printing lasts.
    dateTimeText_ = CCommon::GetLocalDateText() + QLatin1Char(' ') + CCommon::GetLocalTimeText();
    MakePrintFonts(dc);
    orientation_ = orientation;
    info.maxPage = plan_->PlanPages(orientation, options_);
    return info.maxPage;
}

void CQPXView::MakePrintFonts(CPrintDC& dc) {
    // Kinds 0 and 4 are not set below, so their flags stay false and PrintFont answers null for
    // them.
    hasPrintFont_.fill(false);
    auto set = [this](int kind, const QFont& font) {
        printFonts_.at(static_cast<std::size_t>(kind)) = font;
        hasPrintFont_.at(static_cast<std::size_t>(kind)) = true;
    };
    constexpr bool kFixedPitch = true;
    set(kFontKindValue, dc.MakeFont(face2_, kPrintFontHeight, CPrintDC::kNormalWeight, false,
                                    kFixedPitch));
    QFont display;
    if (const util::CFontTypeface typeface;
        !typeface.CreateFont(display, util::CFontTypeface::kRoleLcdSymbol)) {
        display = dc.MakeFont(face3_, kPrintFontHeight, CPrintDC::kNormalWeight, false,
                              kFixedPitch);
    } else {
        // Only the family and the height of the created font are kept; the font itself is made
        // again through the print DC. Qt reports a pixel size of -1 for a font sized in points,
        // and the standard print height then takes over.
        const int height = display.pixelSize() > 0 ? display.pixelSize() : kPrintFontHeight;
        display = dc.MakeFont(display.family(), height, CPrintDC::kNormalWeight, false,
                              kFixedPitch);
    }
    set(kFontKindDisplay, display);
    set(kFontKindName, dc.MakeFont(kGothicFace, kPrintFontHeight, CPrintDC::kNormalWeight, false,
                                   kFixedPitch));
    set(kFontKindFixed, dc.MakeFont(face3_, kPrintFontHeight, CPrintDC::kNormalWeight, false,
                                    kFixedPitch));
    set(kFontKindMincho, dc.MakeFont(kMinchoFace, kPrintFontHeight, CPrintDC::kNormalWeight,
                                     false, kFixedPitch));
}

const QFont* CQPXView::PrintFont(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(printFonts_.size()) ||
        !hasPrintFont_.at(static_cast<std::size_t>(kind))) {
        return nullptr;
    }
    // Points into the view's own array, so the font behind it changes when the next job makes its
    // fonts.
    return &printFonts_.at(static_cast<std::size_t>(kind));
}

LogicalRect CQPXView::DrawingRect(int orientation) {
    return CPrintPlan::IsLandscape(orientation) ? kLandscapeRect : kPortraitRect;
}

void CQPXView::OnPrint(CPrintDC& dc, CPrintInfo& info) {
    info.drawRect = DrawingRect(orientation_);
    const QFont pageFont = dc.MakeFont(face1_, kPrintFontHeight);
    const QFont previousFont = dc.SelectFont(pageFont);
    const QPointF previousOrigin = dc.WindowOrigin();
    int y = DrawPageHeader(dc, info);
    // The header is drawn in unshifted coordinates; from here the body applies. With the window
    // origin at -40, x = 0 lies 40 units right of the edge, and the rectangle's left side of -40
    // is that edge.
    info.drawRect.top = 0;
    info.drawRect.left = kBodyOriginX;
    dc.SetWindowOrigin(QPointF(kBodyOriginX, 0));
    const CPrintPlan::PageEntry entry = plan_->Page(info.currentPage);
    // A type without a routine is no error: the page then consists of the header alone.
    if (const PageRoutine routine = FindPageRoutine(entry.type); routine != nullptr) {
        y = (this->*routine)(dc, info, entry.index, y);
    }
    // The same DC serves the whole job, so without this the next page's header would start from
    // the shifted origin.
    dc.SetWindowOrigin(previousOrigin);
    dc.SelectFont(previousFont);
}

CRadioInfo* CQPXView::Requester() const {
    // Null once the dialog has been destroyed, since a QPointer clears itself, and also when no
    // dialog started the job.
    return requester_.data();
}
