#pragma once

#include <QFont>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/PrintDC.h"
#include "print/PrintInfo.h"
#include "print/PrintOptions.h"
#include "print/PrintPlan.h"
#include "print/SignallingPagePlan.h"

class CRadioInfo;
struct SettingItemDesc;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The view that prints. It never shows a window: a print job makes one (CQPXApp::NewDocument),
// hands it a print options record, and it plans the report page by page and prints it on the
// application's printer or shows it in a print preview. Every page gets the common header and
// then the routine of its page type.
//
// Page routines and drawing operations work in logical units of 0.01 inch with y growing upwards
// (a line further down has a smaller y); CPrintDC converts to the device.
class CQPXView {
public:
    // Page orientations of the printer settings.
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    // Print font kinds.
    static constexpr int kFontKindCurrent = 0;
    static constexpr int kFontKindValue = 1;     // fixed pitch, face 2
    static constexpr int kFontKindDisplay = 2;   // the radio display's character font
    static constexpr int kFontKindName = 3;      // Japanese gothic
    static constexpr int kFontKindFixed = 5;     // fixed pitch, face 3
    static constexpr int kFontKindMincho = 6;    // Japanese mincho
    static constexpr int kPrintFontHeight = 14;

    // Page types with a routine of their own; the others print the header only.
    static constexpr int kPageModelInfo = 4;
    static constexpr int kPageFeatures = 5;
    static constexpr int kPageKeys = 7;
    static constexpr int kPageScan = 8;
    static constexpr int kPageDtmf = 9;
    static constexpr int kPageTwoTone = 10;
    static constexpr int kPageSignalling = 13;
    static constexpr int kPageEncryption = 14;
    static constexpr int kPageAlertTones = 15;
    static constexpr int kPageEmergency = 16;
    static constexpr int kPageExtFunction = 17;
    static constexpr int kPageDisplayText = 18;
    static constexpr int kPageTestFrequency = 19;
    static constexpr int kPageSpecial = 20;
    static constexpr int kPageZone = 21;
    static constexpr int kPageSystemParameter = 25;
    static constexpr int kPageEncode = 28;
    static constexpr int kPageDecode = 29;
    static constexpr int kPageVorlaneTone = 32;
    static constexpr int kPageEncodeFormat = 33;
    static constexpr int kPageDecodeFormat = 34;
    static constexpr int kPageSiteName = 37;
    static constexpr int kPageNetChannel = 38;
    static constexpr int kPageHuntOptions = 40;
    static constexpr int kPageNetTimers = 41;
    static constexpr int kPageNetCounters = 42;
    static constexpr int kPageTuningValues = 44;
    static constexpr int kPageRadioInformation = 45;

    // The name the print job carries.
    static inline const QString kJobName = QStringLiteral("ZTR-5K");
    // A value that does not apply, and its short form.
    static constexpr const char* kNotApplicable = "--------------";
    static constexpr const char* kShortPlaceholder = "-";

    // The drawing rectangles of a page, by orientation.
    static constexpr LogicalRect kPortraitRect{20, -40, 782, -1054};
    static constexpr LogicalRect kLandscapeRect{40, -20, 1054, -782};
    // The page body is drawn 40 units right of the printable area's left edge.
    static constexpr int kBodyOriginX = -40;

    // A page routine: draws the page of that index below y; answers the y below its last line
    // (or 1).
    using PageRoutine = int (CQPXView::*)(CPrintDC& dc, CPrintInfo& info, int index, int y);

    CQPXView();
    ~CQPXView();
    CQPXView(const CQPXView&) = delete;
    CQPXView& operator=(const CQPXView&) = delete;

    // ---- Job entries.

    // Prints the radio-information page of the dialog on the application's printer.
    void PrintRadioInformation(CRadioInfo* dialog);
    // Prints the report the record selects on the application's printer, without a dialog.
    void PrintWithOptions(const PrintOptions& record);
    // Shows the report the record selects in a print preview; its Print prints the pages.
    void PrintPreview(const PrintOptions& record);
    void StartPreview();

    // ---- The job, page by page. Public so that a page can be rendered onto any paint device.

    // Prepares the job for this orientation: the date and time, the print fonts and the page
    // plan; answers the page count.
    int OnBeginPrinting(CPrintDC& dc, CPrintInfo& info, int orientation);
    // Draws page info.currentPage: the header, then its page type's routine.
    void OnPrint(CPrintDC& dc, CPrintInfo& info);
    // Renders every page of the job onto a paged device (a printer or a preview's printer).
    int RenderJob(QPagedPaintDevice& device, int orientation, bool preview);

    // ---- What the page routines read.

    const PrintOptions& Options() const { return options_; }
    PrintOptions& Options() { return options_; }
    const CPrintPlan& Plan() const { return *plan_; }
    int Orientation() const { return orientation_; }
    bool IsLandscape() const { return orientation_ == kLandscape; }
    const QString& DateTimeText() const { return dateTimeText_; }
    const QString& Face1() const { return face1_; }
    const QString& Face2() const { return face2_; }
    const QString& Face3() const { return face3_; }
    // The print font of a kind; null for kind 0 and numbers that name no kind.
    const QFont* PrintFont(int kind) const;
    // The dialog the radio-information page reads.
    CRadioInfo* Requester() const;

    // The drawing rectangle of a page in this orientation.
    static LogicalRect DrawingRect(int orientation);

    // ---- Drawing operations shared by every page.

    // The text at x (or right-aligned to x with text_format::kRight), top y, in print font kind
    // fontKind (0: the current font); answers y - 6 - the line's height.
    int DrawTextLine(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                     int fontKind, unsigned format);
    // Label at indent + 100, value at 400, both at top y in the current font; answers y - the
    // font's height.
    int DrawLabelValue(CPrintDC& dc, CPrintInfo& info, int y, const std::string& label,
                       const std::string& value, int indent);
    // A hairline 2 units below y from x1 to x2 (negative: the drawing rectangle's edge); answers
    // y - 4, or y unchanged when x1 > x2 (nothing drawn).
    int DrawRule(CPrintDC& dc, CPrintInfo& info, int y, int x1, int x2);
    // The text at x, 10 below y, in a point font of pointSize tenths of a point in face 1;
    // answers the y of the line below it.
    int DrawHeading(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                    int pointSize);
    // The page header: page number, date and time, title, rules and the selected header blocks;
    // answers the first y of the page body.
    int DrawPageHeader(CPrintDC& dc, CPrintInfo& info);
    int DrawModelBlock(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawEmbeddedMessage(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawProtectedMessage(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawIdentificationLine(CPrintDC& dc, CPrintInfo& info, int y);

    // ---- Page routines, one per page type. A routine not defined yet has no entry in the
    // page-type dispatch, so its pages print the header only.

    // The routine of a page type; null when the type has none.
    PageRoutine FindPageRoutine(int type) const;

    int PrintRadioInformationPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintModelInfoPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintFirstZonePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintZonePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintSiteNamePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintNetChannelPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintNetTimerPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintNetCounterPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintFeaturePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintEncryptionPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintEmergencyPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintKeyPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintScanPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintAlertTonePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintExtFunctionPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintDisplayTextPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintTestFrequencyPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintSpecialPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintTuningValuePage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintSignallingPage(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int PrintDtmfPage(CPrintDC& dc, CPrintInfo& info, int index, int y);

    // ---- The report pages' own rows and blocks.

    // The gap below a line of the page font: a row step is the font's height and this gap.
    static constexpr int kRowGap = 6;
    int RowStep(const CPrintDC& dc) const;
    // A setting's label (a group box's as a heading) at labelX and its value at valueX in print
    // font valueFont; answers the y of the next row.
    int DrawSettingRow(CPrintDC& dc, CPrintInfo& info, int y, const SettingItemDesc& row,
                       const std::string& value, int labelX, int valueX, int valueFont);
    int DrawModelInfoRow(CPrintDC& dc, CPrintInfo& info, int y, int item);
    int DrawChannelRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawConvZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawZoneScanList(CPrintDC& dc, CPrintInfo& info, int y, int zone);
    // The record numbers of a zone page, from its plan entry.
    std::vector<int> PlanRecords(int index) const;
    // The fields of a GID or Lumarion ID record: the run printed, the field left out, the first
    // field of the second column and where each field's label and value come from.
    struct RecordFields {
        int first;
        int last;
        int skipped;
        int firstOfSecondColumn;
        std::function<void(int record, int field, std::string& label, std::string& value)> text;
    };
    // Each record of the zone page under its numbered heading, its fields in two columns.
    int DrawTwoColumnRecords(CPrintDC& dc, CPrintInfo& info, int index, int y,
                             const RecordFields& fields);
    int DrawGidRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawTrunkZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawTrunkZoneFields(CPrintDC& dc, CPrintInfo& info, int y, int zone);
    int DrawTrunkZoneBlocks(CPrintDC& dc, CPrintInfo& info, int y, int zone, int labelX,
                            int valueX);
    int DrawRepeaterPage(CPrintDC& dc, CPrintInfo& info, int y, int zone);
    int DrawLuIdRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawLuZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone);
    int DrawLuZoneFields(CPrintDC& dc, CPrintInfo& info, int y, int zone);
    int DrawFailsoftList(CPrintDC& dc, CPrintInfo& info, int y, int zone);
    int DrawNetChannels(CPrintDC& dc, CPrintInfo& info, int index, int y);
    int DrawFeatureRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item);
    // A heading whose next line follows 18 units below y, whatever the font's height.
    int DrawSubHeading(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                       int pointSize);
    int DrawPasswordRows(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawConventionalFeatureRow(CPrintDC& dc, CPrintInfo& info, int y, int row);
    int DrawEncryptionKeyList(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawEncryptionRow(CPrintDC& dc, CPrintInfo& info, int y, int item);
    int DrawKeyRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item);
    int DrawKeyGrid(CPrintDC& dc, CPrintInfo& info, int y, int grid, int value);
    int DrawKeyMenuColumns(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawScanRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item);
    int DrawAlertToneRow(CPrintDC& dc, CPrintInfo& info, int y, int tone, int item);
    int DrawAlertToneSteps(CPrintDC& dc, CPrintInfo& info, int y, int tone);
    int DrawExtFunctionRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item, int offset,
                           int valueShift);
    int DrawOptionBoardRow(CPrintDC& dc, CPrintInfo& info, int y, int item, int offset);
    int DrawExtFunctionGrid(CPrintDC& dc, CPrintInfo& info, int y, int grid, int value);
    int DrawDisplayTextRow(CPrintDC& dc, CPrintInfo& info, int y, int table, int row);
    int DrawSpecialRow(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawTuningFrequencyGrid(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawSignallingSubPage(CPrintDC& dc, CPrintInfo& info, int y, int kind,
                              const CSignallingPagePlan::Entry& entry);
    int DrawSignallingSettingsB(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawSignallingSettingsC(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawSignallingRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item, int offset,
                          int valueOffset);
    int DrawPersistentGidBlock(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawIdList(CPrintDC& dc, CPrintInfo& info, int y, const CSignallingPagePlan::Entry& entry);
    int DrawPairGrid(CPrintDC& dc, CPrintInfo& info, int y, int item, int offset);
    int DrawShortMessageList(CPrintDC& dc, CPrintInfo& info, int y,
                             const CSignallingPagePlan::Entry& entry);
    int DrawDtmfDialBlock(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawDtmfCodeBlock(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawDtmfCodeGrid(CPrintDC& dc, CPrintInfo& info, int y);
    int DrawDtmfMemoryBlock(CPrintDC& dc, CPrintInfo& info, int y);

private:
    void MakePrintFonts(CPrintDC& dc);

    QPointer<CRadioInfo> requester_;
    std::array<QFont, 7> printFonts_{};
    std::array<bool, 7> hasPrintFont_{};
    QString dateTimeText_;
    int orientation_ = kPortrait;
    QString face1_;
    QString face2_;
    QString face3_;
    PrintOptions options_;
    std::unique_ptr<CPrintPlan> plan_;
};
