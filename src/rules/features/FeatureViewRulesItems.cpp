/*
 * Describes the rows of the optional-features pages and answers which choices a list item offers.
 * The row tables are indexed by item number. Page 0 is a compact page whose rows stand for items
 * of pages 1 to 4, and ToLogicalItem and ToShownItem translate between the two numberings. The
 * choice queries translate the pair first, then take a list from kFixedLists or build one from the
 * radio model and the FeatureBlock. An entry pairs a text number with a stored value, so a picked
 * position has meaning only against the list as it was offered.
 */
#include <algorithm>
#include <array>
#include <span>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace {

using K = ItemKind;

using item_table::Check;
using item_table::Group;
using item_table::Row;

// The logical item each page-0 row stands for; row 2 stands for none.
struct LogicalItem {
    int page;
    int item;
};
// A negative page marks a row without a logical item; ToLogicalItem tests just the page.
constexpr LogicalItem kNoAlias{-1, -1};
// The index is the row on page 0, so the order must follow kCompactRows. Row 3 gives {2, 34}, and
// both kCompactRows[3] and kPage2Rows[34] carry text 10034505. Moving a row on any page means
// changing this table too.
constexpr std::array<LogicalItem, 20> kCompactAliases{{
    {2, 5},  {2, 6},  kNoAlias, {2, 34}, {3, 0},  {3, 1},  {3, 3},  {4, 0},  {4, 1},  {2, 19},
    {2, 21}, {3, 14}, {3, 19},  {3, 24}, {3, 25}, {3, 26}, {3, 27}, {3, 28}, {3, 29}, {3, 30},
}};

// ---- Stored values of the lists.
constexpr int kUnset = feature_block::kUnset;
constexpr int kChar0 = '0';
constexpr int kChar1 = '1';
constexpr int kChar2 = '2';
constexpr int kChar3 = '3';
constexpr int kChar4 = '4';
// The message type that takes its text from elsewhere: byte 46 '0' with word 110 bit 13 clear.
constexpr int kMessageType304 = 0x130;
// The COM-port function whose port the Sub LCD choice '4' needs.
constexpr std::uint8_t kSubLcdPortFunction = '1';
constexpr int kOptionType2 = 2;

using Choice = ComboVocabularyEntry;

constexpr std::span<const Choice> kMicSenseChoices = CEmerViewRules::kMicSenseChoices;
// The backlight timer lists its seconds as numbers; "5" is stored as 255.
constexpr std::array<Choice, 5> kBacklightChoices{{
    {5, kUnset}, {10, 10}, {15, 15}, {30, 30}, {60, 60},
}};

// The span does not own its choices. It points at constexpr arrays, which live as long as the
// program.
struct FixedList {
    int page;
    int item;
    std::span<const Choice> choices;
};
// Each choice is the text number first and the stored value second, in the order the list shows
// them.
constexpr std::array<Choice, 2> kDisplayCharacter{{{10041504, kUnset}, {10041505, kChar0}}};
constexpr std::array<Choice, 2> kTimeFormat{{{10041506, 0}, {10041507, 1}}};
// The text numbers run against the values here: 10041509 goes with 0 and 10041508 with 1.
// Reordering by text number would not change what is stored, but would swap the positions callers
// pass back.
constexpr std::array<Choice, 2> kDateFormat{{{10041509, 0}, {10041508, 1}}};
constexpr std::array<Choice, 3> kLcdBrightness{{{10029018, 0}, {10117005, 1}, {10117004, kUnset}}};
constexpr std::array<Choice, 2> kRollover{{{10041536, 0}, {10041537, 1}}};
constexpr std::array<Choice, 3> kHornAlertMode{
    {{10041528, kUnset}, {10041529, kChar0}, {10041530, kChar1}}};
constexpr std::array<Choice, 2> kIgnitionSenseType{{{10041532, kChar0}, {10041531, kChar1}}};
constexpr std::array<Choice, 2> kAudioControl{{{10034506, 0}, {10034507, 1}}};
constexpr std::array<Choice, 2> kMinimumVolumeType{{{10041533, kChar0}, {10041534, kChar1}}};
// The first entry stores 1 and the second 0, so position and value differ. CommitChoiceItem must
// go by the value: entry 0 sets kPowerOnChannelTypeBit.
constexpr std::array<Choice, 2> kPowerOnChannelType{{{10041550, 1}, {10071018, 0}}};
constexpr std::array<Choice, 3> kBatterySaver{
    {{10029020, kUnset}, {10029021, kChar0}, {10029026, kChar1}}};
// The second and third entries both store '1'. The value alone cannot tell them apart, so
// CommitChoiceItem also records the picked position in kBatteryWarningListBit.
constexpr std::array<Choice, 3> kBatteryWarning{
    {{10041517, kChar0}, {10041518, kChar1}, {10041547, kChar1}}};
constexpr std::array<Choice, 2> kComPortPriority{{{10041539, kUnset}, {10041540, kChar0}}};
constexpr std::array<Choice, 2> kPcInterfaceProtocol{{{10111504, kChar0}, {10111505, kChar1}}};
constexpr std::array<Choice, 2> kStatusHold{{{10071503, kUnset}, {10041549, kChar0}}};

// Keyed by logical pair, with one line for each pair: GetItemChoices does not stop at the first
// match, so a second line would append its choices to the first. A new line also needs a case in
// CommitChoiceItem, as {4, 23} has case 423; without it the pick is rejected.
constexpr std::array<FixedList, 18> kFixedLists{{
    {2, 2, kDisplayCharacter},     {2, 3, kTimeFormat},         {2, 4, kDateFormat},
    {2, 5, kMicSenseChoices},      {2, 6, kMicSenseChoices},    {2, 7, kLcdBrightness},
    {2, 8, kRollover},             {2, 10, kBacklightChoices},  {2, 25, kHornAlertMode},
    {2, 29, kIgnitionSenseType},   {2, 34, kAudioControl},      {3, 12, kMinimumVolumeType},
    {3, 31, kPowerOnChannelType},  {4, 1, kBatterySaver},       {4, 3, kBatteryWarning},
    {4, 9, kComPortPriority},      {4, 10, kPcInterfaceProtocol}, {4, 23, kStatusHold},
}};

std::span<const std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}

// An offset past the end, or an empty block, reads as kUnset instead of failing, so the list rules
// still get an answer.
std::uint8_t FeatureByte(std::size_t offset) {
    const auto block = Features();
    return offset < block.size() ? block[offset] : feature_block::kUnset;
}

// Fills the caller's two vectors in step: texts[i] and values[i] describe the same entry. It keeps
// references, so it must not outlive them.
class ChoiceList {
public:
    // Clearing first lets a caller reuse its vectors without old entries staying in front of the
    // new ones.
    ChoiceList(std::vector<int>& texts, std::vector<int>& values) : texts_(texts), values_(values) {
        texts_.clear();
        values_.clear();
    }
    // An entry that is not offered is left out of both vectors, so the entries behind it move up
    // one position. That is why a position is valid only for the radio model and stored values the
    // list was built with.
    void Add(int text, int value, bool offered = true) {
        if (offered) {
            texts_.push_back(text);
            values_.push_back(value);
        }
    }
    int Count() const { return static_cast<int>(texts_.size()); }

private:
    std::vector<int>& texts_;
    std::vector<int>& values_;
};

// Type '0' is offered on every model; '1' depends on what the model withholds and '2' on its
// option type.
void AddPttIdTypes(ChoiceList& list) {
    const CRadioModel& model = CRadioModel::Instance();
    list.Add(10041520, kChar0);
    list.Add(10041521, kChar1, !model.WithholdsPttIdType1());
    list.Add(10041522, kChar2, model.HasOptionType(kOptionType2));
}

// With every entry offered the positions are 0xFF, '0', '1', '4'. If '0' is withheld, '1' moves
// from position 2 to position 1.
void AddSubLcdChoices(ChoiceList& list) {
    list.Add(10029017, kUnset);
    list.Add(10041501, kChar0, !CRadioModel::Instance().WithholdsSubLcdOption0());
    list.Add(10041502, kChar1);
    // Offered only while some COM port has the function '1', so changing a port function can make
    // this entry appear or vanish.
    list.Add(10041538, kChar4,
             CFeatureViewRules::FindComPortFunction(kSubLcdPortFunction) !=
                 CFeatureViewRules::kPortNotFound);
}

void AddMessageTypes(ChoiceList& list) {
    const CRadioModel& model = CRadioModel::Instance();
    const bool radioType1 = model.GetRadioType() == CRadioModel::kPortableRadio;
    const bool noType1 = model.WithholdsMessageType1();
    const bool noType2 = model.WithholdsMessageType2();
    const bool noTypes3And304 = model.WithholdsMessageTypes3And304();
    list.Add(10029020, kUnset);
    list.Add(10042502, kChar0);
    // Being a portable radio or withholding type 1 is each enough to drop this entry.
    list.Add(10042503, kChar1, !radioType1 && !noType1);
    // Type 2 goes only when type 1 is gone as well and the model withholds type 2. A portable
    // radio that does not withhold type 2 is therefore offered '2' without '1'.
    list.Add(10042504, kChar2, !((radioType1 || noType1) && noType2));
    list.Add(10042505, kChar3, !noTypes3And304);
    // The value does not fit a byte: 0x130 has the low byte 0x30, which is '0' again.
    // StoreMessageType needs the full value to tell the two entries apart.
    list.Add(10042506, kMessageType304, !noTypes3And304);
}

// The battery indicator offers '0' and '2' only while the battery warning is not '0'.
void AddBatteryIndicators(ChoiceList& list) {
    // A missing block reads as 0xFF, which counts as a warning that is not '0', so all four
    // entries are then offered.
    const bool warningSet = FeatureByte(feature_block::kBatteryWarning) != kChar0;
    list.Add(10029020, kUnset);
    list.Add(10041541, kChar0, warningSet);
    list.Add(10041542, kChar1);
    list.Add(10041543, kChar2, warningSet);
}

}  // namespace

// ---- The item tables.

const std::array<SettingItemDesc, 20> CFeatureViewRules::kCompactRows{{
    Row(1298, 2283, 0, 10041030, K::Combo),
    Row(2124, 2286, 0, 10041058, K::Combo),
    Row(1220, 2295, 0, 10041092, K::Combo),
    Row(1260, 2287, 0, 10034505, K::Combo),
    Group(1239, 10042001),
    Row(1240, 1243, 1246, 10042002, K::EditWithSpin),
    Row(1336, 1262, 1263, 10042004, K::EditWithSpin),
    Group(1267, 10041038),
    Row(1275, 2290, 0, 10041033, K::Combo),
    Check(1269, 10041018),
    Check(1492, 10041084),
    Group(1276, 10042010),
    Check(1187, 10042015),
    Group(1287, 10042024),
    Check(2163, 10041059),
    Row(2164, 2166, 0, 10041060, K::Edit),
    Row(2165, 2165, 0, 0, K::PushButton),
    Row(2167, 0, 0, 0, K::StaticText),
    Row(1268, 2288, 0, 10042026, K::Combo),
    Row(1195, 1196, 0, 10042025, K::Edit),
}};

// The position in the table is the item number that the rules switch on. Item 4 here, for example,
// is the pair (1, 4) that StepItem and CommitPageOne test, so inserting a row in the middle shifts
// every item number behind it.
const std::array<SettingItemDesc, 18> CFeatureViewRules::kPage1Rows{{
    Group(1270, 10041039),
    Row(1228, 1221, 0, 10042009, K::Edit),
    Row(1258, 1266, 0, 10041036, K::Edit),
    Row(1271, 1272, 0, 10041037, K::Edit),
    Row(1472, 1469, 1470, 10041048, K::EditWithSpin),
    Group(1367, 10041065),
    Check(2044, 10041066),
    Row(2107, 2043, 0, 10041065, K::Edit),
    Check(1312, 10041067),
    Group(1133, 10112013),
    Check(1107, 10112014),
    Check(1110, 10112015),
    Check(1111, 10112016),
    Check(1128, 10112017),
    Check(1485, 10041055),
    Group(1365, 10112019),
    Check(1200, 10121019),
    Row(2178, 2177, 0, 10041064, K::Edit),
}};

// Items 30 and 31 are two rows over one stored byte, kTimedPowerOff, as hours and minutes. Items
// 5, 6, 19, 21 and 34 also appear on the compact page through kCompactAliases.
const std::array<SettingItemDesc, 40> CFeatureViewRules::kPage2Rows{{
    Row(1183, 1182, 1209, 10041001, K::EditWithSpin),
    Row(1184, 2272, 0, 10041002, K::Combo),
    Row(1186, 2274, 0, 10041003, K::Combo),
    Row(1045, 1304, 0, 10041005, K::Edit),
    Row(1046, 1311, 0, 10041006, K::Edit),
    Row(1297, 2275, 0, 10041030, K::Combo),
    Row(2123, 2276, 0, 10041058, K::Combo),
    Row(1299, 1308, 0, 10041031, K::Edit),
    Row(1468, 2277, 0, 10041047, K::Combo),
    Row(1303, 1273, 1274, 10041032, K::EditWithSpin),
    Row(1048, 2278, 0, 10041083, K::Combo),
    // The radio password: its edit echoes dots, and a report says only whether one is set.
    SettingItemDesc{1188, 1189, 0, 10041004, K::Edit, true},
    Row(1047, 1047, 0, 10041029, K::PushButton),
    Check(1282, 10041090),
    Check(1044, 10041086),
    Check(1049, 10041091),
    Check(1428, 10041013),
    Check(1094, 10041014),
    Check(1244, 10041016),
    Check(1245, 10041018),
    Check(1476, 10041052),
    Check(1478, 10041084),
    Check(1491, 10041085),
    Group(1286, 10041019),
    Row(1395, 1249, 1250, 10041021, K::EditWithSpin),
    Row(1396, 1309, 0, 10041020, K::Edit),
    Check(1096, 10041022),
    Group(1503, 10041023),
    Check(1427, 10041024),
    Row(1194, 1310, 0, 10041025, K::Edit),
    Row(1225, 1218, 1224, 10041026, K::EditWithSpin),
    Row(1489, 1488, 1089, 10041027, K::EditWithSpin),
    Row(1490, 0, 0, 10041028, K::StaticText),
    Row(2267, 2268, 0, 10034509, K::ComboOrText),
    Row(1259, 2279, 0, 10034505, K::Combo),
    Group(1242, 10141003),
    Row(2258, 1054, 1201, 10034009, K::EditWithSpin),
    Row(1203, 1055, 1204, 10034010, K::EditWithSpin),
    Row(1206, 1056, 1237, 10034011, K::EditWithSpin),
    // A separator line.
    Row(1223, 0, 0, 0, K::StaticText),
}};

// Items 2 to 7 must stay together and in this order, because the store rules compute their byte as
// kFirstToneVolume + item - 2.
const std::array<SettingItemDesc, 34> CFeatureViewRules::kPage3Rows{{
    Group(1208, 10042001),
    Row(1215, 1213, 1214, 10042002, K::EditWithSpin),
    Row(1334, 1226, 1227, 10042003, K::EditWithSpin),
    Row(1335, 1229, 1230, 10042004, K::EditWithSpin),
    Row(1337, 1231, 1232, 10042005, K::EditWithSpin),
    Row(1339, 1233, 1234, 10042006, K::EditWithSpin),
    Row(1343, 1264, 1265, 10042007, K::EditWithSpin),
    Row(1341, 1235, 1236, 10042008, K::EditWithSpin),
    Row(1241, 1247, 1248, 10042018, K::EditWithSpin),
    Row(1255, 1256, 1257, 10042019, K::EditWithSpin),
    Group(1305, 10041044),
    Row(1251, 1254, 1261, 10041011, K::EditWithSpin),
    Row(1279, 1280, 0, 10041045, K::Edit),
    Row(1210, 1212, 1211, 10041010, K::EditWithSpin),
    Group(1222, 10042010),
    Check(1177, 10042011),
    Check(1178, 10042012),
    Check(1180, 10042013),
    Check(1179, 10042014),
    Check(1181, 10042015),
    Check(1185, 10042033),
    Check(2097, 10042034),
    Check(2094, 10042029),
    Check(2095, 10042032),
    Group(1285, 10042024),
    Check(2158, 10041059),
    Row(2159, 2161, 0, 10041060, K::Edit),
    Row(2160, 2160, 0, 0, K::PushButton),
    Row(2162, 0, 0, 0, K::StaticText),
    Row(1205, 2280, 0, 10042026, K::Combo),
    Row(1192, 1193, 0, 10042025, K::Edit),
    Row(1306, 1198, 0, 10042030, K::Edit),
    Row(1361, 1362, 0, 10042031, K::ComboOrText),
    Row(1364, 1363, 0, 0, K::ComboOrText),
}};

// The kind of a row does not tell whether it has a list: items 9 and 10 are edits, yet kFixedLists
// holds choices for both. HasItemChoices is the test to use.
const std::array<SettingItemDesc, 24> CFeatureViewRules::kPage4Rows{{
    Group(1252, 10041038),
    Row(1202, 2281, 0, 10041033, K::Combo),
    Row(1482, 2282, 0, 10041053, K::Combo),
    Row(1217, 2284, 0, 10041034, K::Combo),
    Check(1238, 10041035),
    Group(1253, 10041061),
    Check(1281, 10041062),
    Check(1207, 10041015),
    Check(1216, 10041068),
    Row(1480, 1479, 0, 10041054, K::Edit),
    Row(1484, 1483, 0, 10111007, K::Edit),
    Row(0, 1015, 0, 0, K::Grid),
    Check(2186, 10041063),
    Check(2187, 10041545),
    Row(1486, 1486, 0, 10041056, K::PushButton),
    Row(1487, 1487, 0, 10041057, K::PushButton),
    Group(1131, 10112002),
    Check(1102, 10112004),
    Check(1103, 10112005),
    Check(1104, 10112006),
    Check(1152, 10112003),
    Check(1105, 10112007),
    Check(1106, 10112008),
    Row(1219, 2285, 0, 10041064, K::Combo),
}};

// The index is the page number, and GetItemDesc relies on that, so the pages must stay in this
// order.
const std::array<SettingPageDesc, CFeatureViewRules::kPageCount> CFeatureViewRules::kPages{{
    {kCompactRows, 0},
    {kPage1Rows, 1},
    {kPage2Rows, 2},
    {kPage3Rows, 3},
    {kPage4Rows, 4},
}};

// ---- The alias mapping.

bool CFeatureViewRules::ToLogicalItem(int& page, int& item) {
    // Pairs on pages 1 to 4 are logical already and come back as they went in, with false. Callers
    // here ignore the result, since a false return leaves both arguments unchanged.
    if (page != kCompactPage || item < 0 || item >= static_cast<int>(kCompactAliases.size())) {
        return false;
    }
    const LogicalItem alias = kCompactAliases[static_cast<std::size_t>(item)];
    // Compact row 2 ends here and stays (0, 2), which the choice and commit rules then treat as an
    // item they do not know.
    if (alias.page < 0) {
        return false;
    }
    page = alias.page;
    item = alias.item;
    return true;
}

// The inverse of ToLogicalItem: (3, 24) becomes (0, 13). It returns false, with the pair
// unchanged, for an item the compact page does not show.
bool CFeatureViewRules::ToShownItem(int& page, int& item) {
    const auto found = std::ranges::find_if(kCompactAliases, [&](const LogicalItem& alias) {
        return alias.page == page && alias.item == item;
    });
    if (page == kCompactPage || found == kCompactAliases.end()) {
        return false;
    }
    page = kCompactPage;
    // The distance from the start of the table is the row number on page 0.
    item = static_cast<int>(found - kCompactAliases.begin());
    return true;
}

void CFeatureViewRules::GetItemDesc(SettingItemDesc& desc, int page, int item) {
    // Page 0 and any page or item out of range leave desc as it was passed, so the caller must set
    // it up beforehand.
    if (page < 1 || page >= kPageCount) {
        return;
    }
    const std::span<const SettingItemDesc> rows = kPages[static_cast<std::size_t>(page)].rows;
    if (item >= 0 && item < static_cast<int>(rows.size())) {
        desc = rows[static_cast<std::size_t>(item)];
    }
}

// Tells whether a pair has a list without building it. The arguments are copies, so the
// translation does not reach the caller.
bool CFeatureViewRules::HasItemChoices(int page, int item) {
    ToLogicalItem(page, item);
    const bool fixed = std::ranges::any_of(
        kFixedLists, [&](const FixedList& list) { return list.page == page && list.item == item; });
    // These four pairs must match the branches in GetItemChoices that build their list from the
    // model or from stored values.
    const bool builtByRule = (page == 1 && item == 1) || (page == 2 && item == 1) ||
                             (page == 3 && item == 29) || (page == 4 && item == 2);
    return fixed || builtByRule;
}

// Returns the number of entries, 0 for an item without a list, and -1 for a page that has no
// logical items. CommitChoiceItem rejects any position at or above the count, which covers both
// cases.
int CFeatureViewRules::GetItemChoices(int page, int item, std::vector<int>& texts,
                                      std::vector<int>& values) {
    ToLogicalItem(page, item);
    // This return comes before ChoiceList is made, so with -1 the vectors keep their old content.
    if (page < 1 || page >= kPageCount) {
        return -1;
    }
    ChoiceList list(texts, values);
    if (page == 1 && item == 1) {
        AddPttIdTypes(list);
    } else if (page == 2 && item == 1) {
        AddSubLcdChoices(list);
    } else if (page == 3 && item == 29) {
        AddMessageTypes(list);
    } else if (page == 4 && item == 2) {
        AddBatteryIndicators(list);
    } else {
        for (const FixedList& fixed : kFixedLists) {
            if (fixed.page == page && fixed.item == item) {
                for (const Choice& choice : fixed.choices) {
                    list.Add(choice.textNumber, choice.value);
                }
            }
        }
    }
    return list.Count();
}
