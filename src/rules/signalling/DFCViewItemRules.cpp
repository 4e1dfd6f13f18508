// The signalling settings as items: their texts, choices, and whether they are offered and may be
// edited now.

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewItemFieldRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using dfcitems::ItemField;
using dfcitems::ItemKey;
using dfcitems::Kind;

// The page and item under which a value of the compact page really lives. A position in
// kPage0Items is the page 0 item number, so reordering the table renumbers those items for
// MapPage0Item and MapToPage0Item alike.
struct Page0Item {
    int page;
    int item;
};
// What the fifteen items of page 0 stand for.
constexpr std::array<Page0Item, 15> kPage0Items{{
    {4, 0},
    {4, 1},
    {4, 2},
    {6, 17},
    {5, 8},
    {5, 9},
    {5, 10},
    {5, 11},
    {5, 12},
    {5, 13},
    {5, 14},
    {5, 15},
    {5, 16},
    {5, 17},
    {4, 19},
}};

// Fields the enable rules read.
constexpr std::uint16_t kTimerOff = 0xFFFF;
constexpr std::size_t kAudioAllowed = 0x5A;
constexpr std::size_t kExternalFunction = 0x99;
// The value of an unset byte. SignallingByte gives -1 for a missing block, so a missing byte and
// an unset one stay two different results.
constexpr std::uint8_t kEmpty = 0xFF;
// The six-row and the one-row status-number pairs.
constexpr std::size_t kBlockPairs = 0x84;
constexpr int kBlockPairRows = 6;
constexpr std::size_t kSinglePair = 0x90;
constexpr int kMaxStatus = 207;
// FeatureBlock byte of the second COM port's function.
constexpr std::size_t kSecondPortFunction = 0x1C;

// Key function 145 calls Automatic Response.
constexpr int kAutoResponseFunction = 145;
// COM port function codes.
constexpr std::uint8_t kGpsFunction0 = '0';
// The function codes are characters, not numbers: '1' is stored as 49.
constexpr std::uint8_t kGpsFunction1 = '1';
constexpr std::uint8_t kGpsFunction2 = '2';
constexpr std::uint8_t kTransparentFunction = '3';
constexpr int kThirdPort = 2;
constexpr int kNoPort = -1;

constexpr double kMillisecond = 0.001;
constexpr float kPreambleBitsPerSymbol = 4.0F;
constexpr float kPreambleSymbolRate = 2400.0F;
constexpr float kMillisecondsPerSecond = 1000.0F;

constexpr int kNoneText = text_number::kOffValue;

std::span<std::uint8_t> Signalling() {
    return dfcitems::AreaBytes(dfcitems::Area::kSignalling);
}

// The byte of the SignallingBlock; -1 when the block is missing.
int SignallingByte(std::size_t offset) {
    const std::span<const std::uint8_t> block = Signalling();
    return offset < block.size() ? block[offset] : -1;
}

bool IsOn(int page, int item) {
    const ItemField* field = dfcitems::FindField(page, item);
    return field != nullptr && dfcitems::IsChecked(*field);
}

std::string Language(int number) {
    return CLanguage::Instance().GetText(number);
}

std::string NumberText(int value) {
    return std::to_string(value);
}

// Gives the seconds with one decimal, or an empty text when out of range: 1500 ms within the range
// becomes "1.5". Both limits go through the same scaling and narrowing as the value, so a value
// equal to a limit still passes.
std::string SecondsText(const ItemField& field, int stored) {
    // The range is tested on the seconds in single precision, but on the milliseconds for the
    // ACT delay.
    const auto seconds = static_cast<float>(stored * kMillisecond);
    const bool inRange = field.page == 6 && field.item == 2
                             ? stored >= field.minimum && stored <= field.maximum
                             : seconds >= static_cast<float>(field.minimum * kMillisecond) &&
                                   seconds <= static_cast<float>(field.maximum * kMillisecond);
    if (!inRange) {
        return {};
    }
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", static_cast<double>(seconds));
    return buffer.data();
}

std::string UnitNameText() {
    constexpr std::size_t kUnitNameSize = 14;
    const std::span<std::uint8_t> block = Signalling();
    const ItemField* field = dfcitems::FindField(4, 2);
    if (field == nullptr || block.size() < field->offset + kUnitNameSize) {
        return {};
    }
    // The name is trimmed in a copy, so showing it leaves the stored bytes as they are.
    std::array<std::uint8_t, kUnitNameSize> name{};
    std::ranges::copy(block.subspan(field->offset, kUnitNameSize), name.begin());
    CCommon::CutTrailingSpaces(name);
    // A name shorter than 14 bytes ends at its first zero; a full one has no terminator, and the
    // search then gives the end of the array.
    const auto end = std::ranges::find(name, std::uint8_t{0});
    return {name.begin(), end};
}

// Turns a stored value into its text through the list GetItemChoices builds for the current model.
// A value whose choice that model is not offered is absent from the list, and a negative result of
// the lookup gives an empty text.
std::string ChoiceText(int page, int item, int stored) {
    std::vector<int> texts;
    std::vector<int> values;
    CDFCViewRules::GetItemChoices(page, item, texts, values);
    const int text = CCommon::MapKeyToValue(stored, texts, values);
    return text < 0 ? std::string() : Language(text);
}

// The text of an item of pages 2-10; the answer is the tick state of a check item.
int ItemText(std::string& text, int page, int item) {
    text.clear();
    const ItemField* field = dfcitems::FindField(page, item);
    if (field == nullptr) {
        return 0;
    }
    const int stored = dfcitems::ReadField(*field);
    if (stored < 0) {
        return 0;  // the served model has no such block
    }
    switch (field->kind) {
        case Kind::kNumber:
            // The stored value is 0 or more here, so a field whose off is kNoOff (-1) never
            // matches. The off test comes before the range test because an off value such as
            // 0xFFFF may lie outside the range.
            if (stored == field->off) {
                text = Language(field->offText);
            } else if (stored >= field->minimum && stored <= field->maximum) {
                text = NumberText(stored);
            }
            // The stored value is returned even when it is out of range and the text stays empty,
            // so the caller can still see it.
            return stored;
        case Kind::kSeconds:
            text = SecondsText(*field, stored);
            return stored;
        case Kind::kFlag:
        case Kind::kByteCheck: {
            // IsChecked settles which bit or byte value means on. The bits in stored are not a
            // tick state, since a flag may be on when its bit is 0.
            const bool checked = dfcitems::IsChecked(*field);
            text = Language(checked ? field->onText : field->offStateText);
            return checked ? 1 : 0;
        }
        case Kind::kChoice:
            text = ChoiceText(page, item, stored);
            return stored;
        case Kind::kUnitName:
            text = UnitNameText();
            return 0;
        case Kind::kConditionKey:
            text = stored == kEmpty ? Language(kNoneText) : NumberText(stored);
            return stored;
        case Kind::kPreambleTime:
            // The time is worked out from the field of page 6, item 25, so the answer is
            // milliseconds and not the value read above.
            return CDFCViewRules::GetPreambleTimeText(&text);
    }
    return 0;
}

// Choice lists: {text number, stored value} in list order.
struct Choice {
    int text;
    int value;
};
// Values in quotes are character codes, so '0' matches a stored 48 and not a stored 0.
constexpr std::array<Choice, 2> kAliasFormats{{{10133236, 0xFF}, {10133237, '0'}}};
constexpr std::array<Choice, 3> kGroupCallDisplays{
    {{10111014, 0xFF}, {10133201, '0'}, {10133202, '1'}}};
// StoreComboItem and StoreBaseId test this type for '0', the one type that permits a Base ID of 0.
constexpr std::array<Choice, 2> kBaseIdTypes{{{10111014, '0'}, {10133203, '1'}}};
constexpr std::array<Choice, 3> kEmergencyResponses{
    {{kNoneText, 0xFF}, {10062008, '0'}, {10111501, '1'}}};
constexpr std::array<Choice, 2> kMessageDisplays{{{10071018, 0}, {10111503, 1}}};
// None is '0' in this list, while 0xFF is a choice of its own; in kExternalFunctions it is 0xFF
// that means none.
constexpr std::array<Choice, 7> kMicrophones{{{kNoneText, '0'},
                                              {10133220, 0xFF},
                                              {10133221, '1'},
                                              {10133222, '2'},
                                              {10133223, '3'},
                                              {10133224, '4'},
                                              {10133238, '5'}}};
constexpr std::array<Choice, 3> kRxGainControls{
    {{text_number::kOffTimer, 0xFF}, {10133229, '0'}, {10133230, '1'}}};
constexpr std::array<Choice, 3> kEqualizers{{{10133225, 0xFF}, {10133226, '0'}, {10133227, '1'}}};
constexpr std::array<Choice, 2> kTxGainControls{{{10029021, 0xFF}, {text_number::kOffTimer, '0'}}};
// The order matters: GetItemChoices drops index 1, the entry with value 1, on models that withhold
// it.
constexpr std::array<Choice, 3> kCallerIdDisplays{
    {{text_number::kOffTimer, 3}, {10133205, 1}, {10133206, 0}}};
// The first two entries must stay in front, since GetItemChoices offers just those when the second
// COM port is in use.
constexpr std::array<Choice, 4> kExternalFunctions{
    {{kNoneText, 0xFF}, {10133231, '1'}, {10133232, '2'}, {10133233, '3'}}};
constexpr std::array<Choice, 3> kAuxMutes{{{kNoneText, 3}, {10133234, 2}, {10133235, 1}}};

// The choices of an item; skip says which entry the model leaves out (-1 none), count how many
// are offered from the start.
int FillChoices(std::span<const Choice> choices, std::vector<int>& texts, std::vector<int>& values,
                int skip = -1) {
    // Both vectors are rebuilt together, so equal positions belong to one choice. Leaving out
    // index 2 of three entries gives two positions and the answer 2.
    texts.clear();
    values.clear();
    for (std::size_t index = 0; index < choices.size(); ++index) {
        if (static_cast<int>(index) != skip) {
            texts.push_back(choices[index].text);
            values.push_back(choices[index].value);
        }
    }
    return static_cast<int>(texts.size());
}

bool HasGroupIdWithId() {
    return CDFCViewRules::CountListEntries(CDFCViewRules::kGroupList) > 0;
}

bool HasGroupRecords() {
    return !CMemory::Instance().Sections().GroupIdList.empty();
}

// Individual Call with ACK Request may be edited (the rule several ACK items share).
bool IsAckItemEnabled() {
    return !CRadioModel::Instance().WithholdsAckRequest();
}

bool IsGpsPortSet() {
    return CFeatureViewRules::FindComPortFunction(kGpsFunction1) != kNoPort;
}

int EnabledOnPage2(int item) {
    switch (item) {
        case 1:
            return HasGroupRecords() ? 1 : 0;
        case 3:
        case 4:
            return CRadioModel::Instance().IsFirstModel() && HasGroupIdWithId() ? 1 : 0;
        default:
            return 1;
    }
}

int EnabledOnPage4(int item) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (item) {
        case 3:
            return IsOn(4, 1) ? 1 : 0;
        case 11:
        case 12:
            return model.HasFixedWhiteningPattern() ? 0 : 1;
        case 18:
            return model.HasConnectAnswer() ? 1 : 0;
        default:
            return 1;
    }
}

int EnabledOnPage5(int item) {
    switch (item) {
        case 2:
        case 3:
        case 4: {
            // Items 2 to 4 depend on the timer in item 1, where the word 0xFFFF means off.
            const ItemField* timer = dfcitems::FindField(5, 1);
            return timer != nullptr && dfcitems::ReadField(*timer) != kTimerOff ? 1 : 0;
        }
        case 9:
        case 12:
        case 13:
        case 16:
        case 17: {
            // Both tests are needed: the -1 of a missing block also differs from 0xFF and would
            // otherwise count as set.
            const int allowed = SignallingByte(kAudioAllowed);
            return allowed >= 0 && allowed != kEmpty ? 1 : 0;
        }
        default:
            return 1;
    }
}

int EnabledOnPage6(int item) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (item) {
        case 6:
        case 12:
            return IsAckItemEnabled() ? 1 : 0;
        case 7:
        case 9:
            // Items 7 and 9 depend on the tick of item 6, and item 10 on those of 6 and 9.
            // Clearing item 6 therefore disables item 10 even while item 9 stays ticked.
            return IsOn(6, 6) && IsAckItemEnabled() ? 1 : 0;
        case 10:
            return IsOn(6, 6) && IsOn(6, 9) && IsAckItemEnabled() ? 1 : 0;
        case 11:
            // Once Automatic Response sits on a key or in the menu, the model's two key locks
            // decide alone; the ACK rule applies only while it is in neither place.
            if (CKeyViewRules::IsFunctionAssigned(kAutoResponseFunction, nullptr) != 0 ||
                CKeyViewRules::IsFunctionInMenu(kAutoResponseFunction) != 0) {
                return !model.LocksAutoResponseWithKeyA() && !model.LocksAutoResponseWithKeyB() ? 1
                                                                                                : 0;
            }
            return IsAckItemEnabled() ? 1 : 0;
        case 23:
            return CFeatureViewRules::IsFunctionOnOtherComPort(kTransparentFunction, kNoPort) ? 1
                                                                                              : 0;
        default:
            return 1;
    }
}

int EnabledOnPage10(int item) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (item) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 7:
            return IsGpsPortSet() ? 1 : 0;
        case 5:
        case 6:
            return IsGpsPortSet() && IsOn(10, 4) ? 1 : 0;
        case 8: {
            // Function '2' on either of the first two ports is enough. Otherwise '0' has to be on
            // one of them and '1' on the third: '0' on port 0 with '1' on port 2 passes, '0' on
            // port 0 with '1' on port 1 does not. A port of -1 matches none of these tests.
            const int port2 = CFeatureViewRules::FindComPortFunction(kGpsFunction2);
            const int port0 = CFeatureViewRules::FindComPortFunction(kGpsFunction0);
            const int port1 = CFeatureViewRules::FindComPortFunction(kGpsFunction1);
            const bool ports =
                port2 == 0 || port2 == 1 || ((port0 == 0 || port0 == 1) && port1 == kThirdPort);
            return model.HasGpsReportControl() && ports ? 1 : 0;
        }
        case 9:
            return model.HasGpsReportControl() &&
                           CFeatureViewRules::FindComPortFunction(kGpsFunction1) == kThirdPort
                       ? 1
                       : 0;
        default:
            return 1;
    }
}

// The text of a status-number pair byte.
int PairText(std::string& text, std::size_t offset) {
    text.clear();
    // The raw byte is the answer even where the text stays empty: 207 gives "207" and 207, 208
    // gives an empty text and 208, and a missing block gives an empty text and -1.
    const int value = SignallingByte(offset);
    if (value >= 1 && value <= kMaxStatus) {
        text = NumberText(value);
    }
    return value;
}

}  // namespace

// Rewrites a compact page item in place to its real page and item, for example item 3 to page 6,
// item 17. Other pages pass unchanged, so a second call on a mapped item does nothing. An index
// outside the table stays on the compact page, for which IsItemVisible answers 0.
void CDFCViewRules::MapPage0Item(int& page, int& item) {
    if (page != kCompactPage || item < 0 || item >= static_cast<int>(kPage0Items.size())) {
        return;
    }
    const Page0Item& mapped = kPage0Items[static_cast<std::size_t>(item)];
    page = mapped.page;
    item = mapped.item;
}

// The reverse search: page 5, item 8 becomes item 4 of the compact page. An item without a place
// there leaves both arguments untouched and gives 0. Each pair occurs once in the table, so the
// first hit is the only one.
int CDFCViewRules::MapToPage0Item(int& page, int& item) {
    for (std::size_t index = 0; index < kPage0Items.size(); ++index) {
        if (kPage0Items[index].page == page && kPage0Items[index].item == item) {
            page = kCompactPage;
            item = static_cast<int>(index);
            return 1;
        }
    }
    return 0;
}

int CDFCViewRules::GetItemText(std::string& text, int page, int item) {
    MapPage0Item(page, item);
    switch (page) {
        case 2:
            return GetPage2ItemText(text, item);
        case 4:
            return GetPage4ItemText(text, item);
        case 5:
            return GetPage5ItemText(text, item);
        case 6:
            return GetPage6ItemText(text, item);
        case 7:
            return GetPage7ItemText(text, item);
        case 9:
            return GetPage9ItemText(text, item);
        case 10:
            return GetPage10ItemText(text, item);
        default:
            text.clear();
            return 0;
    }
}

int CDFCViewRules::GetPage2ItemText(std::string& text, int item) {
    return ItemText(text, 2, item);
}

int CDFCViewRules::GetPage4ItemText(std::string& text, int item) {
    return ItemText(text, 4, item);
}

int CDFCViewRules::GetPage5ItemText(std::string& text, int item) {
    return ItemText(text, 5, item);
}

int CDFCViewRules::GetPage6ItemText(std::string& text, int item) {
    return ItemText(text, 6, item);
}

int CDFCViewRules::GetPage7ItemText(std::string& text, int item) {
    return ItemText(text, 7, item);
}

int CDFCViewRules::GetPage9ItemText(std::string& text, int item) {
    return ItemText(text, 9, item);
}

int CDFCViewRules::GetPage10ItemText(std::string& text, int item) {
    return ItemText(text, 10, item);
}

// Fills the choice list the current model offers and returns its length. An answer of 0 means a
// page with items but no list for this one, and -1 a page outside 4, 5, 6, 9 and 10; both leave
// the vectors empty, without an earlier list.
int CDFCViewRules::GetItemChoices(int page, int item, std::vector<int>& textNumbers,
                                  std::vector<int>& values) {
    MapPage0Item(page, item);
    textNumbers.clear();
    values.clear();
    const CRadioModel& model = CRadioModel::Instance();
    // ItemKey is constexpr, so page and item can serve as one case label: page 4, item 9 is 409.
    // Items must stay below 100 to keep the keys of two pages apart.
    switch (ItemKey(page, item)) {
        case ItemKey(4, 3):
            return FillChoices(kAliasFormats, textNumbers, values);
        case ItemKey(4, 4):
            return FillChoices(kGroupCallDisplays, textNumbers, values);
        case ItemKey(4, 5):
        case ItemKey(10, 0):
            return FillChoices(kBaseIdTypes, textNumbers, values);
        case ItemKey(4, 9): {
            // Dropping index 2 leaves none and '0' on portables and on models that withhold the
            // choice.
            const bool third = model.GetRadioType() != CRadioModel::kPortableRadio &&
                               !model.WithholdsEmergencyResponseChoice();
            return FillChoices(kEmergencyResponses, textNumbers, values, third ? -1 : 2);
        }
        case ItemKey(4, 10):
            return FillChoices(kMessageDisplays, textNumbers, values);
        case ItemKey(5, 9):
            return FillChoices(kMicrophones, textNumbers, values);
        case ItemKey(5, 12):
            return FillChoices(kRxGainControls, textNumbers, values);
        case ItemKey(5, 13):
        case ItemKey(5, 17):
            return FillChoices(kEqualizers, textNumbers, values);
        case ItemKey(5, 16):
            return FillChoices(kTxGainControls, textNumbers, values);
        case ItemKey(6, 17):
            return FillChoices(kCallerIdDisplays, textNumbers, values,
                               model.WithholdsCallerIdChoice() ? 1 : -1);
        case ItemKey(9, 0): {
            // The second COM port's function takes the second and third external functions.
            const std::span<const std::uint8_t> features =
                CMemory::Instance().Sections().FeatureBlock;
            // A block too short to hold the byte counts as a port in use, which gives the shorter
            // list.
            const bool portFree =
                features.size() > kSecondPortFunction && features[kSecondPortFunction] == kEmpty;
            return FillChoices(std::span(kExternalFunctions).first(portFree ? 4 : 2), textNumbers,
                               values);
        }
        case ItemKey(9, 2):
            return FillChoices(kAuxMutes, textNumbers, values);
        default:
            break;
    }
    const bool pageWithItems = page == 4 || page == 5 || page == 6 || page == 9 || page == 10;
    return pageWithItems ? 0 : -1;
}

// Answers 1 also for items 4 to 7 of page 9, for which GetItemChoices returns 0, so a 1 here does
// not promise a choice list.
int CDFCViewRules::IsPickItem(int page, int item) {
    MapPage0Item(page, item);
    switch (ItemKey(page, item)) {
        case ItemKey(4, 3):
        case ItemKey(4, 4):
        case ItemKey(4, 5):
        case ItemKey(4, 9):
        case ItemKey(4, 10):
        case ItemKey(5, 9):
        case ItemKey(5, 12):
        case ItemKey(5, 13):
        case ItemKey(5, 16):
        case ItemKey(5, 17):
        case ItemKey(6, 17):
        case ItemKey(9, 0):
        case ItemKey(9, 2):
        case ItemKey(9, 4):
        case ItemKey(9, 5):
        case ItemKey(9, 6):
        case ItemKey(9, 7):
        case ItemKey(10, 0):
            return 1;
        default:
            return 0;
    }
}

// Tells whether an item may be edited, apart from whether it is shown: page 4, item 3 can be
// enabled here while IsItemVisible gives 0.
int CDFCViewRules::IsItemEnabled(int page, int item) {
    MapPage0Item(page, item);
    switch (page) {
        case 2:
            return EnabledOnPage2(item);
        case 4:
            return EnabledOnPage4(item);
        case 5:
            return EnabledOnPage5(item);
        case 6:
            return EnabledOnPage6(item);
        case 7:
            // Default Status only off the first model, Horn Alert Status only on mobiles.
            if (item == 1) {
                return CRadioModel::Instance().IsFirstModel() ? 0 : 1;
            }
            if (item == 2) {
                return CRadioModel::Instance().GetRadioType() == CRadioModel::kPortableRadio ? 0
                                                                                             : 1;
            }
            return 1;
        case 9: {
            // With no block the function reads as -1, which disables item 2 and leaves the page's
            // other items enabled.
            const int function = SignallingByte(kExternalFunction);
            return item != 2 || function == '1' || function == '3' ? 1 : 0;
        }
        case 10:
            return EnabledOnPage10(item);
        default:
            return 1;
    }
}

int CDFCViewRules::IsItemVisible(int page, int item) {
    MapPage0Item(page, item);
    const CRadioModel& model = CRadioModel::Instance();
    switch (page) {
        // Reached only for an index outside kPage0Items, as MapPage0Item has moved the valid ones
        // to their real pages.
        case kCompactPage:
            return 0;
        case 2:
            return item >= 2 && item <= 4 && !model.IsFirstModel() ? 0 : 1;
        case 4:
            return item == 3 || item == 11 || item == 12 || item == 13 || item == 15 ? 0 : 1;
        case 6:
            return (item >= 5 && item <= 12) || (item >= 22 && item <= 26) ? 0 : 1;
        case 7:
            return item == 2 || item == 3 || item == 5 ? 0 : 1;
        case 10:
            if (item == 8 || item == 9) {
                // A model that merely offers the report items shows them here, while
                // EnabledOnPage10 keeps them disabled without HasGpsReportControl.
                return model.HasGpsReportControl() || model.OffersGpsReportItems() ? 1 : 0;
            }
            return 1;
        default:
            return 1;
    }
}

// Rows and columns count from 1. Row 3, column 2 gives 0x84 + 4 + 1 = 0x89, and row 6, column 2
// ends at 0x8F. A row 7 would run into the single pair at 0x90, which the bounds test prevents.
int CDFCViewRules::GetBlockPairText(std::string& text, int row, int column) {
    if (row < 1 || row > kBlockPairRows || column < 1 || column > 2) {
        text.clear();
        return -1;
    }
    const auto offset =
        kBlockPairs + 2 * static_cast<std::size_t>(row - 1) + static_cast<std::size_t>(column - 1);
    return PairText(text, offset);
}

int CDFCViewRules::GetSinglePairText(std::string& text, int column) {
    if (column < 1 || column > 2) {
        text.clear();
        return -1;
    }
    return PairText(text, kSinglePair + static_cast<std::size_t>(column - 1));
}

// Computes length x 1000 x 4 / 2400 and cuts off the fraction: a length of 100 gives 166.67 and so
// 166 ms. The text may be null when the caller wants just the number.
int CDFCViewRules::GetPreambleTimeText(std::string* text) {
    const ItemField* field = dfcitems::FindField(6, 25);
    const int preamble = field == nullptr ? -1 : dfcitems::ReadField(*field);
    // A stored length of 0 also answers 0; the text tells the two apart, as it is "0" then and
    // empty here.
    if (preamble < 0) {
        if (text != nullptr) {
            text->clear();
        }
        return 0;
    }
    // The preamble's time on air, worked out in single precision.
    const auto milliseconds =
        static_cast<int>(static_cast<float>(preamble) * kMillisecondsPerSecond *
                         kPreambleBitsPerSymbol / kPreambleSymbolRate);
    if (text != nullptr) {
        *text = NumberText(milliseconds);
    }
    return milliseconds;
}

int CDFCViewRules::IsEmergencyStatusOn() {
    return IsOn(4, 19) ? 1 : 0;
}

int CDFCViewRules::IsRadioType2() {
    return CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio ? 1 : 0;
}
