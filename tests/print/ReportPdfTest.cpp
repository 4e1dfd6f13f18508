/*
 * Renders a report with all offered sections into a real PDF file, once for each orientation, and
 * reads the text of its pages back. The page count must match what RenderJob answers. The pages
 * are then walked section by section, with a separate plan for each section telling how many of
 * them must carry its title. This works because the section table follows the planner's page
 * order.
 */
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "print/PrintPlan.h"
#include "print/QPXView.h"
#include "rules/features/DataPassDlgRules.h"
#include "support/PdfPages.h"
#include "support/TestObjects.h"

namespace {

// Every section the print-item selection offers this model, with the title its pages carry.
struct Section {
    // Index into the print options; 1 switches the section on.
    int field;
    // Text number of the title, resolved through Q.
    int title;
};
// In the order the planner lays out their pages.
constexpr Section kSections[] = {
    {PrintOptions::kProductInformation, 10027047}, {PrintOptions::kOptionalFeatures1, 10027031},
    {PrintOptions::kKeyAssignment, 10027001},      {PrintOptions::kScanInformation, 10027003},
    {PrintOptions::kDtmf, 10027017},               {PrintOptions::kDfc, 10027023},
    {PrintOptions::kSiteInformation, 10027039},    {PrintOptions::kTimers, 10027029},
    {PrintOptions::kCounters, 10027030},           {PrintOptions::kEncryption, 10027037},
    {PrintOptions::kSpecialAlertTone, 10027015},   {PrintOptions::kEmergency, 10027004},
    {PrintOptions::kExtendedFunction, 10027018},   {PrintOptions::kDisplayCustomization, 10027033},
    {PrintOptions::kTestFrequency, 10027010},      {PrintOptions::kTechnicianSetting, 10027020},
    {PrintOptions::kZoneInformation, 10027012},    {PrintOptions::kIdentification, 10009004},
};

// Converts the CP932 language text to Unicode, the form in which the PDF text is compared.
QString Q(int textNumber) {
    return Cp932::ToUnicode(CLanguage::Instance().GetText(textNumber));
}

class ReportPdf : public ::testing::Test {
protected:
    // The language, model and data set are shared objects, so they are put into a known state
    // before the test.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
};

TEST_F(ReportPdf, AFullReportHasThePlannedPagesEachWithItsTitleAndNoPassword) {
    // Stored after the new data set was made and before rendering, so the report is produced with
    // a password set.
    CDataPassDlgRules::StorePassword(CDataPassDlgRules::kReadItem, "135790");
    for (const int orientation : {CQPXView::kPortrait, CQPXView::kLandscape}) {
        SCOPED_TRACE(orientation);
        CQPXView view;
        for (const Section& section : kSections) {
            view.Options()[section.field] = 1;
        }
        const QString file = test_objects::TemporaryFolder() + QStringLiteral("/report%1.pdf").arg(orientation);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // The printer's orientation is set apart from the one passed to RenderJob, and the two
        // must agree.
        printer.setPageOrientation(orientation == CQPXView::kLandscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        const int planned = view.RenderJob(printer, orientation, false);
        const QStringList pages = PdfPages(file);
        ASSERT_EQ(pages.size(), planned);
        // Runs on across the sections. If the first plans 1 page and the second 4, page 0 is
        // checked for the first title and pages 1 to 4 for the second.
        int page = 0;
        for (const Section& section : kSections) {
            PrintOptions one;
            // The record is initialised before the one field is set, so the plan covers that
            // section alone.
            InitPrintOptions(one);
            one[section.field] = 1;
            CPrintPlan plan;
            const int count = plan.PlanPages(orientation, one);
            for (int i = 0; i < count; ++i, ++page) {
                EXPECT_TRUE(pages.at(page).contains(Q(section.title)))
                    << "page " << page + 1 << " of field " << section.field;
            }
        }
        EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("135790")));
    }
}

}  // namespace
