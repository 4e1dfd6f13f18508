/*
 * Prints chosen report sections onto recording devices and checks which texts appear, on which
 * page and at which position. A test first changes the model's shared state if it needs to, then
 * calls Print, and then searches the recorded pages with Find, FindAll or the helpers of
 * ReportPages. Horizontal positions are compared as body coordinates through BodyX, and rows
 * through the distance between base lines. Print discards the pages of the call before it, so
 * texts found earlier must not be used after another Print. Expected wording comes either from the
 * loaded language by text number or from literals.
 */
#include <gtest/gtest.h>

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "print/ReportFixture.h"
#include "print/ReportTexts.h"
#include "rules/features/DataPassDlgRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewRules.h"
#include "rules/signalling/DtmfViewRules.h"

namespace {

using Options = PrintOptions;
using Drawn = TextRecorder::DrawnText;

// The language table holds CP932 bytes while the recorder holds Unicode strings, so a text has to
// be converted before the two can be compared.
QString Q(int textNumber) {
    return Cp932::ToUnicode(CLanguage::Instance().GetText(textNumber));
}

// Two texts stand on one row when their base lines lie within a few units of each other (values
// and labels are drawn in fonts of one cell height but different faces).
bool SameRow(const Drawn& a, const Drawn& b) {
    // The limit of 4 stays well below the row steps of 18 and 20 units measured in the tests
    // below, so neighbouring rows do not pass as one. Pages are not compared, so both texts must
    // come from the same page.
    return std::abs(a.at.y() - b.at.y()) < 4;
}

// Adds searches over the whole printout and a way to set the ID list sizes to the printing
// fixture.
class ReportPages : public ReportFixture {
protected:
    // The first page whose body holds the text.
    int PageWith(const QString& text) const {
        for (int page = 1; page <= PageCount(); ++page) {
            if (Page(page).Find(text) != nullptr) {
                return page;
            }
        }
        // Pages count from 1, so 0 means that no page has the text. Callers must check for it, as
        // Page(0) throws.
        return 0;
    }
    // Sums over the pages, which shows a block that was printed twice as well as one that is
    // absent.
    int CountOnAllPages(const QString& text) const {
        int count = 0;
        for (int page = 1; page <= PageCount(); ++page) {
            count += Page(page).Count(text);
        }
        return count;
    }
    // Writes the three record counts as 16-bit little-endian values, so a count must not exceed
    // 65535. The list pointers are set again once all three counts are in place.
    static void SetListCounts(int units, int groups, int statuses) {
        const auto directory = CMemory::Instance().Sections().IdListDirectory;
        byteorder::WriteLe16(directory, CMemory::kUnitListCountField, static_cast<std::uint16_t>(units));
        byteorder::WriteLe16(directory, CMemory::kGroupListCountField, static_cast<std::uint16_t>(groups));
        byteorder::WriteLe16(directory, CMemory::kStatusListCountField, static_cast<std::uint16_t>(statuses));
        CMemory::Instance().SetIdListPointers();
    }
};

// The sections this model's report offers and the title each of their pages carries.
struct Section {
    // Index into the options record; Print sets that entry to 1.
    int field;
    // Text number of the title, to be resolved through Q.
    int title;
};
// The order has no meaning here, as the tests print the sections one at a time or switch all of
// them on before printing.
constexpr Section kSections[] = {
    {Options::kProductInformation, 10027047}, {Options::kOptionalFeatures1, 10027031},
    {Options::kKeyAssignment, 10027001},
    {Options::kScanInformation, 10027003},    {Options::kDtmf, 10027017},
    {Options::kDfc, 10027023},                {Options::kEncryption, 10027037},
    {Options::kSpecialAlertTone, 10027015},   {Options::kEmergency, 10027004},
    {Options::kExtendedFunction, 10027018},   {Options::kDisplayCustomization, 10027033},
    {Options::kTestFrequency, 10027010},      {Options::kTechnicianSetting, 10027020},
    {Options::kZoneInformation, 10027012},    {Options::kIdentification, 10009004},
    {Options::kSiteInformation, 10027039},    {Options::kTimers, 10027029},
    {Options::kCounters, 10027030},
};

TEST_F(ReportPages, EverySectionsPagesCarryTheirTitleAndStayInsideTheDrawingRectangle) {
    for (const int orientation : {kPortrait, kLandscape}) {
        const LogicalRect rect = CQPXView::DrawingRect(orientation);
        for (const Section& section : kSections) {
            // Each section is printed alone, so its title must be found on every page that comes
            // out.
            const int pages = Print({section.field}, orientation);
            for (int page = 1; page <= pages; ++page) {
                SCOPED_TRACE(testing::Message() << "field " << section.field << " orientation "
                                                << orientation << " page " << page);
                EXPECT_NE(Page(page).Find(Q(section.title)), nullptr) << Page(page).Dump().toStdString();
                for (const Drawn& text : Page(page).Texts()) {
                    // These bounds are compared with the device position as it stands, without
                    // taking off the body shift. The right edge gets one unit of slack.
                    EXPECT_GE(text.at.x(), rect.left) << text.text.toStdString();
                    EXPECT_LE(text.at.x() + text.width, rect.right + 1) << text.text.toStdString();
                    // Device y grows downwards while logical y is negative below the top of the
                    // page, so the lower limit is the negated bottom.
                    EXPECT_LE(text.at.y(), -rect.bottom) << text.text.toStdString();
                }
            }
        }
    }
}

TEST_F(ReportPages, TheModelPageListsTheModelTypeAndTheFrequency) {
    Print({Options::kProductInformation}, kPortrait);
    const TextRecorder& page = Page(1);
    const Drawn* type = page.Find(QStringLiteral("Model Type"));
    const Drawn* frequency = page.Find(QStringLiteral("Frequency"));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(BodyX(*type), 30);
    // Header texts, title, two labels and two values.
    EXPECT_EQ(page.Texts().size(), 3u + 1u + 4u) << page.Dump().toStdString();
    // Model type and frequency stand on neighbouring rows, one row step of 20 units apart.
    EXPECT_NEAR(frequency->at.y() - type->at.y(), 20, 1);
}

TEST_F(ReportPages, FiveColumnKeyGridsTakeTwoLinesARowInPortraitAndOneInLandscape) {
    const QString sideKey = QStringLiteral("Side Key 1");
    const QString press = QStringLiteral("Display Mode");
    for (const int orientation : {kPortrait, kLandscape}) {
        Print({Options::kKeyAssignment}, orientation);
        const TextRecorder& page = Page(1);
        const Drawn* label = page.Find(sideKey);
        const Drawn* value = page.Find(press);
        ASSERT_NE(label, nullptr) << page.Dump().toStdString();
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(SameRow(*label, *value));
        // The prefixes tell the two functions of a key apart when they share a column. In
        // landscape the functions have columns of their own, so none may be found.
        const auto prefixes = page.FindAll(Q(10035018));
        if (orientation == kPortrait) {
            // The second function stands one line below the first, each after its prefix.
            ASSERT_EQ(prefixes.size(), 2u);
            EXPECT_EQ(BodyX(prefixes[0]), 118);
            EXPECT_NEAR(prefixes[0].at.y() - label->at.y(), 20, 1);
            EXPECT_GE(BodyX(*value), 160);
            // The prefix of the first line must occur as often as that of the second, since they
            // come in pairs.
            EXPECT_EQ(page.Count(Q(10035017)), 2);
        } else {
            EXPECT_TRUE(prefixes.empty());
            EXPECT_EQ(BodyX(*value), 190);
        }
    }
}

// A key cell that does not apply prints as a dash: the second function until some key holds the
// function that enables it, the press and second functions of an emergency key.
TEST_F(ReportPages, KeyCellsThatDoNotApplyPrintAsDashes) {
    using Keys = CKeyViewRules;
    // These are function codes as the key cells store them.
    constexpr int kSecondFunctionEnabler = 41;
    constexpr int kEmergency = 37;
    // The printed press, second and hold function of the side key whose label has that text.
    const auto keyRow = [this](int label) {
        // Landscape puts a key's functions on one line with its label, which is what lets them be
        // collected by row.
        Print({Options::kKeyAssignment}, kLandscape);
        const TextRecorder& page = Page(1);
        const Drawn* title = page.Find(Q(label));
        std::vector<Drawn> row;
        // An ASSERT macro cannot be used in a lambda that returns a value, so a missing label is
        // reported as a failure and answered with an empty row.
        if (title == nullptr) {
            ADD_FAILURE() << page.Dump().toStdString();
            return std::vector<QString>{};
        }
        for (const Drawn& text : page.Texts()) {
            // The strict comparison leaves out the label itself and whatever stands to its left.
            if (SameRow(text, *title) && text.at.x() > title->at.x()) {
                row.push_back(text);
            }
        }
        // Texts are recorded as they are drawn, so sorting by x is what turns them into column
        // order.
        std::ranges::sort(row, {}, [](const Drawn& text) { return text.at.x(); });
        std::vector<QString> texts;
        // A row with fewer than three texts gives a shorter list, which fails the comparison
        // instead of reading past the end.
        for (std::size_t column = 0; column < std::min<std::size_t>(row.size(), 3); ++column) {
            texts.push_back(row[column].text);
        }
        return texts;
    };
    const auto function = [](int code) {
        std::string text;
        Keys::GetFunctionText(text, code);
        return Cp932::ToUnicode(text);
    };
    const QString dash = QString::fromStdString(report_text::kDisabledNarrow);
    constexpr int kSideKey1 = 10103002;
    constexpr int kSideKey2 = 10103003;
    // On a new data set no key holds the enabling function, so the second cell is a dash between
    // the press function 68 and the hold function 53.
    EXPECT_EQ(keyRow(kSideKey1), (std::vector{function(68), dash, function(53)}));

    // The enabling function goes onto another key, so side key 1 keeps its press and hold
    // functions and just its second cell changes from the dash to a text.
    ASSERT_TRUE(Keys::CommitKeyCell(3, Keys::kPressColumn, kSecondFunctionEnabler));
    EXPECT_EQ(keyRow(kSideKey1), (std::vector{function(68), Q(10029001), function(53)}));

    // Writes straight into the key block, at 16 + 8 * 7 + 2 = byte 74, which prints as the hold
    // function of side key 2. The enabling function is still set from the step before, so the dash
    // in the second cell comes from the emergency function and not from a missing enabler.
    CMemory::Instance().Sections().KeyBlock[16 + 8 * 7 + 2] = kEmergency;
    EXPECT_EQ(keyRow(kSideKey2), (std::vector{dash, dash, function(kEmergency)}));
}

TEST_F(ReportPages, LandscapeAlertTonesStandSideBySide) {
    Print({Options::kSpecialAlertTone}, kLandscape);
    // Stops here on a different page count, because Page(4) would throw.
    ASSERT_EQ(PageCount(), 4);
    const TextRecorder& page = Page(4);
    const Drawn* seventh = page.Find(Q(10050007));
    const Drawn* eighth = page.Find(Q(10050008));
    ASSERT_NE(seventh, nullptr) << page.Dump().toStdString();
    ASSERT_NE(eighth, nullptr);
    EXPECT_TRUE(SameRow(*seventh, *eighth));
    EXPECT_EQ(BodyX(*seventh), 20);
    EXPECT_EQ(BodyX(*eighth), 520);
    // The head is repeated for the right block. It stands 110 units right of the tone's label in
    // both blocks: 130 - 20 and 630 - 520.
    const auto heads = page.FindAll(Q(10050102));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(BodyX(heads[0]), 130);
    EXPECT_EQ(BodyX(heads[1]), 630);
}

TEST_F(ReportPages, DisplayTablesStartOnAPageOfTheirOwn) {
    // The first number of each sum is the page count of the first table. Its 122 rows need 4 pages
    // at 38 rows a page (114 + 8) and 5 pages at 25 rows (100 + 22).
    for (const auto& [orientation, pages] : {std::pair{kPortrait, 4 + 1 + 2}, std::pair{kLandscape, 5 + 1 + 3}}) {
        EXPECT_EQ(Print({Options::kDisplayCustomization}, orientation), pages);
        const int rows = orientation == kPortrait ? 38 : 25;
        const int firstOfTable1 = orientation == kPortrait ? 5 : 6;
        // The second table has to open on the page after the first one's last, even though that
        // page still has room.
        EXPECT_EQ(PageWith(Q(10140002)), firstOfTable1);
        // The last page of the first table holds what is left of its 122 rows.
        const TextRecorder& last = Page(firstOfTable1 - 1);
        EXPECT_NE(last.Find(QStringLiteral("122")), nullptr) << last.Dump().toStdString();
        // This is the last row of the page before: 122 - 8 = 114 in portrait and 122 - 22 = 100 in
        // landscape.
        EXPECT_EQ(last.Find(QString::number(122 - 122 % rows)), nullptr);
        EXPECT_NE(last.Find(Q(10140001)), nullptr);
    }
}

TEST_F(ReportPages, EmptyTestFrequenciesPrintNothingAndEmptyTuningFrequenciesPrintDashes) {
    CMemory::Instance().Sections().TestFrequencyBlock[0] = 0xFF;
    // Bytes of 0xFF are what an unset frequency looks like in both blocks.
    std::fill(CMemory::Instance().Sections().TestFrequencyBlock.begin(),
              CMemory::Instance().Sections().TestFrequencyBlock.end(), std::uint8_t{0xFF});
    std::fill(CMemory::Instance().Sections().BandFrequencyBlock.begin(),
              CMemory::Instance().Sections().BandFrequencyBlock.end(), std::uint8_t{0xFF});
    Print({Options::kTestFrequency, Options::kTechnicianSetting}, kPortrait);
    const TextRecorder& test = Page(1);
    // The row numbers up to 16 are printed although the frequencies beside them are empty.
    EXPECT_NE(test.Find(QStringLiteral("16")), nullptr) << test.Dump().toStdString();
    EXPECT_EQ(test.Count(QString::fromStdString(CQPXView::kNotApplicable)), 0);
    EXPECT_EQ(Page(2).Count(QString::fromStdString(CQPXView::kNotApplicable)), 10)
        << Page(2).Dump().toStdString();
}

TEST_F(ReportPages, AUnitListOfSeventyOneRecordsTakesTwoPages) {
    // A page holds two blocks of 35 records. Record 36 therefore starts the right block level with
    // record 1, record 70 is the last on the page, and record 71 opens the left block of the next.
    SetListCounts(71, 0, 0);
    Print({Options::kDfc}, kPortrait);
    const int first = PageWith(Q(10133001));
    ASSERT_GT(first, 0);
    const TextRecorder& page = Page(first);
    const Drawn* row1 = page.Find(QStringLiteral("1"));
    const Drawn* row36 = page.Find(QStringLiteral("36"));
    ASSERT_NE(row1, nullptr);
    ASSERT_NE(row36, nullptr);
    EXPECT_EQ(BodyX(*row1), 20);
    EXPECT_EQ(BodyX(*row36), 390);
    EXPECT_TRUE(SameRow(*row1, *row36));
    EXPECT_NE(page.Find(QStringLiteral("70")), nullptr);
    EXPECT_EQ(page.Find(QStringLiteral("71")), nullptr);
    const TextRecorder& next = Page(first + 1);
    ASSERT_NE(next.Find(Q(10133001)), nullptr);
    const Drawn* row71 = next.Find(QStringLiteral("71"));
    ASSERT_NE(row71, nullptr);
    EXPECT_EQ(BodyX(*row71), 20);
    EXPECT_EQ(next.Find(QStringLiteral("72")), nullptr);
}

TEST_F(ReportPages, PersistentGidsAreNumberedAndShowDashesWhileTheirListIsOff) {
    // Without group IDs the list is off, and the group heading stands on the persistent page only.
    SetListCounts(100, 0, 50);
    // Confirms the precondition that the list is off; without it the dashes below would prove
    // nothing.
    ASSERT_EQ(CDFCViewRules::IsItemEnabled(2, 4), 0);
    Print({Options::kDfc}, kPortrait);
    // A single match makes sure that PageWith below lands on the persistent page and not on a page
    // of the group list.
    ASSERT_EQ(CountOnAllPages(Q(10133003)), 1);
    const TextRecorder& page = Page(PageWith(Q(10133003)));
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_NE(page.Find(QString::number(slot)), nullptr) << slot;
    }
    const auto dashes = page.FindAll(QStringLiteral("---"));
    // One dash for each of the eight slots, whose numbers are printed all the same.
    ASSERT_EQ(dashes.size(), 8u) << page.Dump().toStdString();
    EXPECT_EQ(BodyX(dashes[0]), 130);
}

TEST_F(ReportPages, TheSignallingPagesPrintEachSettingsPageOnce) {
    for (const int orientation : {kPortrait, kLandscape}) {
        Print({Options::kDfc}, orientation);
        EXPECT_EQ(CountOnAllPages(Q(10040004)), 1);
        EXPECT_EQ(CountOnAllPages(Q(10133004)), 1);
        EXPECT_EQ(CountOnAllPages(Q(10110006)), 1);
        // These two settings blocks share a page, so neither may be pushed onto one of its own.
        EXPECT_EQ(PageWith(Q(10133004)), PageWith(Q(10110006)));
    }
}

TEST_F(ReportPages, TheDtmfMemoryIsNumberedOneToThirtyTwoInTwoBlocks) {
    // The page value serves twice, as the expected page count and as the page searched, because
    // the memory stands on the section's last page.
    for (const auto& [orientation, page, secondX] :
         {std::tuple{kPortrait, 2, 375}, std::tuple{kLandscape, 3, 530}}) {
        ASSERT_EQ(Print({Options::kDtmf}, orientation), page);
        const TextRecorder& memory = Page(page);
        ASSERT_NE(memory.Find(Q(10090003)), nullptr);
        const Drawn* one = memory.Find(QStringLiteral("1"));
        const Drawn* seventeen = memory.Find(QStringLiteral("17"));
        ASSERT_NE(one, nullptr);
        ASSERT_NE(seventeen, nullptr);
        EXPECT_EQ(BodyX(*one), 30);
        EXPECT_EQ(BodyX(*seventeen), secondX);
        // Entry 17 starts the second block, so with 16 entries in each block it stands level with
        // entry 1.
        EXPECT_TRUE(SameRow(*one, *seventeen));
        EXPECT_NE(memory.Find(QStringLiteral("32")), nullptr);
        EXPECT_EQ(memory.Find(QStringLiteral("33")), nullptr);
    }
}

TEST_F(ReportPages, TheScanPageGivesEveryItemARowOfItsOwn) {
    Print({Options::kScanInformation}, kPortrait);
    const TextRecorder& page = Page(1);
    EXPECT_EQ(page.Count(QString::fromStdString(CQPXView::kShortPlaceholder)), 0);
    const Drawn* dwell = page.Find(QStringLiteral("Dwell Time [s]"));
    const Drawn* dropout = page.Find(QStringLiteral("Dropout Delay Time [s]"));
    ASSERT_NE(dwell, nullptr) << page.Dump().toStdString();
    ASSERT_NE(dropout, nullptr);
    // The two labels must not share a base line, which would mean that two items were put into one
    // row.
    EXPECT_FALSE(SameRow(*dwell, *dropout));
}

TEST_F(ReportPages, TheEncryptionKeyListLeavesOutTheKeyNumberColumn) {
    Print({Options::kEncryption}, kPortrait);
    const TextRecorder& page = Page(1);
    std::vector<int> headX;
    for (const Drawn& text : page.Texts()) {
        if (text.text == Q(10028001) || text.text == QStringLiteral("Key ID") ||
            text.text == QStringLiteral("Key Name")) {
            headX.push_back(BodyX(text));
        }
    }
    // The heads are gathered as they are drawn, so this checks their order and their positions at
    // once, and a repeated head would add an entry.
    EXPECT_EQ(headX, (std::vector<int>{30, 100, 310})) << page.Dump().toStdString();
}

// What the user set reaches its page, in its column.
TEST_F(ReportPages, ValuesOfAFilledDataSetReachTheirColumns) {
    std::string id = "1234";
    std::string name = "ALPHA";
    // Record 0 gets its ID through column 1 and its name through column 2.
    ASSERT_GT(CDFCViewRules::SetUnitIdText(id, 0, 1), 0);
    CDFCViewRules::SetUnitIdText(name, 0, 2);
    CDtmfViewRules::StoreCodeCellText(0, CDtmfViewRules::kDigitsColumn, "1234");
    ASSERT_EQ(CZoneManage::Instance().SetChannelName("FIRST", 0, 0), 1);
    const struct {
        int field;
        int orientation;
        QString text;
        // Expected body position, with the body shift already taken off.
        int x;
    } cases[] = {
        {Options::kDfc, kPortrait, QStringLiteral("1234"), 60},
        {Options::kDfc, kLandscape, QStringLiteral("ALPHA"), 140},
        {Options::kDtmf, kPortrait, QStringLiteral("1234"), 75},
        {Options::kZoneInformation, kPortrait, QStringLiteral("FIRST"), 300},
        {Options::kZoneInformation, kLandscape, QStringLiteral("FIRST"), 300},
    };
    // The text 1234 is both a unit ID and a DTMF code. Printing one section at a time keeps the
    // two apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " field " + std::to_string(c.field));
        Print({c.field}, c.orientation);
        const int page = PageWith(c.text);
        ASSERT_GT(page, 0);
        EXPECT_EQ(BodyX(*Page(page).Find(c.text)), c.x);
    }
}

// In landscape the channel page's second column starts level with its first.
TEST_F(ReportPages, TheLandscapeChannelPageUsesTwoColumns) {
    Print({Options::kZoneInformation}, kLandscape);
    const TextRecorder& page = Page(1);
    const Drawn* receive = page.Find(QStringLiteral("Receive Frequency [MHz]"));
    const Drawn* scanAdd = page.Find(QStringLiteral("Scan Add"));
    ASSERT_NE(receive, nullptr) << page.Dump().toStdString();
    ASSERT_NE(scanAdd, nullptr);
    EXPECT_EQ(BodyX(*receive), 20);
    EXPECT_EQ(BodyX(*scanAdd), 570);
    // The second column starts at the height of the first, 550 units to its right.
    EXPECT_NEAR(scanAdd->at.y(), receive->at.y(), 1);
}

// No page carries a password: a set one prints as asterisks, an unset one as nothing.
TEST_F(ReportPages, PasswordsPrintOnlyWhetherTheyAreSet) {
    CDataPassDlgRules::StorePassword(CDataPassDlgRules::kReadItem, "135790");
    // The list is built at run time, which an initializer list does not allow, so it goes through
    // Print's third argument.
    std::vector<int> everySection;
    for (const Section& section : kSections) {
        everySection.push_back(section.field);
    }
    for (const int orientation : {kPortrait, kLandscape}) {
        const int pages = Print({}, orientation, everySection);
        for (int page = 1; page <= pages; ++page) {
            for (const Drawn& text : Page(page).Texts()) {
                // Looks for the password inside longer texts too, so one joined to a label would
                // also be found.
                EXPECT_FALSE(text.text.contains(QStringLiteral("135790"))) << page;
            }
        }
        const int features = PageWith(Q(10046001));
        ASSERT_GT(features, 0);
        const auto rows = Page(features).FindAll(QStringLiteral("******"));
        // Just the read password was stored, so there must be exactly one row of asterisks.
        ASSERT_EQ(rows.size(), 1u) << Page(features).Dump().toStdString();
        EXPECT_EQ(BodyX(rows[0]), 360);
    }
}

TEST_F(ReportPages, TheFeatureSectionTakesFourPagesAndPrintsTheConventionalFeaturesOnce) {
    for (const int orientation : {kPortrait, kLandscape}) {
        EXPECT_EQ(Print({Options::kOptionalFeatures1}, orientation), 4);
        EXPECT_EQ(CountOnAllPages(Q(10040008)), 1);
        // The heading has to stand on the last of the four pages in both orientations.
        EXPECT_EQ(PageWith(Q(10040008)), 4);
    }
}

TEST_F(ReportPages, TheTuningPagePrintsOneUnderlinedLinePerValueOfThePresentItems) {
    Print({Options::kIdentification}, kPortrait);
    const TextRecorder& page = Page(1);
    const auto values = page.FindAll(QStringLiteral("1"));
    // The page number in the header is "1" too.
    ASSERT_EQ(values.size(), 1u + 14u) << page.Dump().toStdString();
    // Entry 0 is the page number and entry 1 the first value, so entry 2 is the first with a value
    // line above it to measure from.
    for (std::size_t line = 2; line < values.size(); ++line) {
        EXPECT_EQ(BodyX(values[line]), 400);
        EXPECT_NEAR(values[line].at.y() - values[line - 1].at.y(), 18, 1);
    }
    // The header's two rules and one under every line.
    EXPECT_EQ(page.Lines().size(), 2u + 14u);
}

// The served model has no network areas: its network pages print heads and labels only.
TEST_F(ReportPages, OneSitePageHoldsAllFortyEightSites) {
    for (const auto& [orientation, secondBlock] : {std::pair{kPortrait, 39}, std::pair{kLandscape, 26}}) {
        ASSERT_EQ(Print({Options::kSiteInformation}, orientation), 1);
        const TextRecorder& page = Page(1);
        // Site 2 is searched instead of site 1, because the header's page number is also "1" on
        // this page.
        const Drawn* first = page.Find(QStringLiteral("2"));
        // The left block holds 38 sites in portrait and 25 in landscape. The right one starts at
        // 39 or 26, so 40 or 27 stands level with site 2.
        const Drawn* second = page.Find(QString::number(secondBlock + 1));
        ASSERT_NE(first, nullptr) << page.Dump().toStdString();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(BodyX(*second), 320);
        EXPECT_NEAR(second->at.y(), first->at.y(), 1);
        EXPECT_NE(page.Find(QStringLiteral("48")), nullptr);
        EXPECT_EQ(page.Find(QStringLiteral("49")), nullptr);
    }
}

}  // namespace
