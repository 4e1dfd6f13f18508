/*
 * Answers what the channel edit screen shows and allows for one zone and channel, and applies a
 * RAN or tone text to many channels at once. It keeps no data of its own: values, presence and
 * field rules come from CZoneManage, and texts from CLanguage. Models with a fixed channel list
 * take their own branches, above all for a channel that is not present. Zones and channels are
 * indexes from 0 in the calls, while typed and stepped numbers count from 1, so the number
 * functions convert on the way in and out.
 */
#include "rules/zones/ChEditViewRules.h"

#include "core/Common.h"
#include "core/Language.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"

namespace {

using Rules = CChEditViewRules;
using K = ItemKind;
namespace fields = zone_screen_fields::channel_fields;

// The transmit frequency of a channel (IsChannelFrequencySet).
constexpr int kTransmitWhich = 1;
// Typed and spun numbers start at 1; the functions at the end subtract 1 to get back to an index.
constexpr int kFirstZoneNumber = 1;
constexpr int kFirstChannelNumber = 1;
constexpr int kNumberStep = 1;
constexpr std::uint8_t kAbsentZoneMarker = 0xFF;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

bool IsValidItem(int item) {
    return item >= 0 && item < Rules::kItemCount;
}

}  // namespace

// The position in this table is the item number, and the same number is passed to CZoneManage as
// the channel field. Reordering the rows would therefore change which field an item shows and
// stores.
const std::array<SettingItemDesc, Rules::kItemCount> CChEditViewRules::kItemRows{{
    {1286, 1282, 1026, 10030002, K::EditWithSpin},
    {1292, 1291, 1027, 10030001, K::EditWithSpin},
    {1279, 1281, 0, 10031003, K::Edit},
    {1280, 1044, 0, 10031004, K::Edit},
    {1223, 1069, 0, 10031019, K::Edit},
    {1225, 1076, 0, 10031019, K::Combo},
    {1290, 1077, 0, 10031003, K::Combo},
    {1293, 1078, 0, 10031004, K::Combo},
    {1224, 1079, 0, 10031020, K::Combo},
    {1039, 1283, 0, 10031005, K::Combo},
    {1040, 1284, 0, 10031006, K::Combo},
    {1042, 1285, 0, 10031021, K::Combo},
    {1043, 1288, 0, 10031022, K::Combo},
    {1041, 1049, 0, 10031007, K::Edit},
    {1056, 1083, 0, 10031008, K::Combo},
    {1058, 1072, 0, 10031039, K::Edit},
    {2116, 1080, 0, 10031031, K::Combo},
    {1054, 1081, 0, 10031023, K::Combo},
    {1881, 1082, 0, 10031025, K::Combo},
    {1882, 1659, 1878, 10031030, K::EditWithSpin},
    {1057, 1064, 0, 10031009, K::Edit},
    {1059, 1060, 0, 10031011, K::Edit},
    {1053, 1065, 0, 10031010, K::Edit},
    {1219, 1061, 0, 10031014, K::Edit},
    {1880, 1875, 1876, 10031024, K::EditWithSpin},
    {1899, 2117, 0, 10031036, K::Edit},
    {1900, 2118, 0, 10031037, K::Edit},
    {1901, 2119, 0, 10031038, K::Edit},
    {1067, 1067, 0, 10031035, K::CheckBox},
    {1074, 1074, 0, 10031041, K::CheckBox},
    {1073, 1073, 0, 10031040, K::CheckBox},
    {1883, 0, 0, 0, K::StaticText},
    {1879, 1879, 0, 10031029, K::CheckBox},
    {1884, 1884, 0, kMuteHoldText, K::CheckBox},
    {1287, 1287, 0, 10031013, K::CheckBox},
    {1294, 1294, 0, 10031015, K::CheckBox},
    {1295, 1295, 0, 10031032, K::CheckBox},
    {1296, 1296, 0, 10031042, K::CheckBox},
    {1297, 1297, 0, 10031033, K::CheckBox},
    {1894, 0, 0, 10031034, K::GroupBox},
    {1895, 1895, 0, 10031045, K::CheckBox},
    {1896, 1897, 1898, 10143001, K::EditWithSpin},
    {1890, 0, 0, 10031012, K::GroupBox},
    {1885, 1885, 0, 10031059, K::CheckBox},
    {1886, 1886, 0, 10031060, K::CheckBox},
    {1891, 0, 0, 10031016, K::GroupBox},
    {1888, 1888, 0, 10029005, K::CheckBox},
    {1892, 1893, 1889, 10031017, K::EditWithSpin},
    {1902, 0, 0, 10031043, K::GroupBox},
    {1903, 1903, 0, 10070001, K::CheckBox},
    {2252, 2253, 0, 10071001, K::ComboOrText},
    {2255, 2254, 0, 0, K::ComboOrText},
    {1887, 0, 0, 0, K::StaticText},
}};

bool CChEditViewRules::HasFixedPlan() {
    return CRadioModel::Instance().HasFixedChannelList();
}

// The range test comes first, so a number outside the table is never passed on as a field.
bool CChEditViewRules::IsItemAvailable(int item) {
    return IsValidItem(item) && CZoneManage::IsChannelFieldAvailable(item);
}

// Some items stay enabled without a channel, so that the user can still move about or begin one.
// With a fixed plan these are channel, type and receive list, and the zone is locked; otherwise
// they are zone, channel and the receive item. Every other item needs a present channel whose
// field is enabled.
bool CChEditViewRules::IsItemEnabled(int zone, int channel, int item) {
    if (HasFixedPlan()) {
        if (item == kZoneItem) {
            return false;
        }
        if (item == kChannelItem || item == kTypeItem || item == kRxListItem) {
            return true;
        }
    } else if (item == kZoneItem || item == kChannelItem || item == kRxItem) {
        return true;
    }
    return Zones().IsChannelPresent(zone, channel) &&
           Zones().IsChannelFieldEnabled(zone, channel, item);
}

int CChEditViewRules::GetItemValueText(int zone, int channel, int item, std::string& text) {
    text.clear();
    if (!IsValidItem(item)) {
        return -1;
    }
    // The zone and channel items are let through, as their numbers must show even where no channel
    // is present.
    if (item > kChannelItem && !Zones().IsChannelPresent(zone, channel)) {
        // With a fixed plan the type and receive list items still show a text for an absent
        // channel; all other items stay empty. The answer is -1 in either case.
        if (HasFixedPlan() && item == kTypeItem) {
            text = CLanguage::Instance().GetText(kNoChannelText);
        } else if (HasFixedPlan() && item == kRxListItem) {
            text = CLanguage::Instance().GetText(kNoneText);
        }
        return -1;
    }
    return Zones().GetChannelFieldText(zone, channel, item, text);
}

void CChEditViewRules::GetItemLabelText(std::string& text, int item) {
    text.clear();
    if (IsValidItem(item)) {
        const int number = kItemRows[static_cast<std::size_t>(item)].textNumber;
        // Some rows, such as the static text 1883, have no text number; their label stays empty
        // and no text is looked up.
        if (number != 0) {
            text = CLanguage::Instance().GetText(number);
        }
    }
}

int CChEditViewRules::GetItemChoiceValue(int zone, int channel, int item) {
    // Only the transmit list gets its selected value here; -1 tells the caller that there is none
    // for this item or channel.
    if (item != kTxListItem || !Zones().IsChannelPresent(zone, channel)) {
        return -1;
    }
    // The list offers "none" (0) and the channel's plan frequency (its plan number).
    return Transmits(zone, channel) ? Zones().GetChannelPlanNumber(zone, channel) : 0;
}

// Collects the entries of a pick item by one of three ways: the frequency lists and the ID kinds
// deliver finished texts, while the other fields deliver text numbers that are translated here.
// Items without choices give two empty lists.
CChEditViewRules::Choices CChEditViewRules::GetItemChoices(int zone, int channel, int item) {
    Choices choices;
    switch (item) {
        case kRxListItem:
        case kTxListItem:
            Zones().GetChannelFieldChoiceTexts(item, choices.texts, choices.values, zone, channel);
            break;
        case kSelcallKindItem:
            Zones().GetIdKindChoices(choices.texts, choices.values);
            break;
        case kPttIdItem:
        case kSystemReferenceItem:
            // The PTT ID list is never offered; the system references are the 5-tone lists'.
            break;
        default: {
            std::vector<int> numbers;
            Zones().GetChannelFieldChoices(item, numbers, choices.values, zone, channel);
            // Texts are added in the order of the numbers, so that text i keeps belonging to value
            // i.
            for (const int number : numbers) {
                choices.texts.push_back(CLanguage::Instance().GetText(number));
            }
            break;
        }
    }
    // Makes both lists equally long, so an index into the texts is also valid in the values. Three
    // texts with no values get three zeros, and surplus values are cut off.
    choices.values.resize(choices.texts.size());
    return choices;
}

// ---- Collective stores.

std::vector<int> CChEditViewRules::EnabledChannels(int zone, int item) {
    std::vector<int> channels;
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        // The same field rule that IsItemEnabled asks is tested for each channel, so a collective
        // store can reach the channels where the single item would be open.
        if (Zones().IsChannelFieldEnabled(zone, channel, item)) {
            channels.push_back(channel);
        }
    }
    return channels;
}

// Writes the RAN text to the zone's digital channels and answers the indexes it was applied to, so
// that the caller knows which channels to refresh.
std::vector<int> CChEditViewRules::StoreRanInDigitalChannels(int zone, const std::string& text) {
    std::vector<int> stored;
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        // Call channels are left out. That test takes the number counted from 1, so index 0 is
        // asked as channel 1.
        if (!IsDigitalChannel(zone, channel) || CZoneManage::IsCallChannelNumber(channel + 1)) {
            continue;
        }
        Zones().SetChannelRanText(text, zone, channel, fields::kRanDecode, false);
        // The encode side is written only where a transmit frequency is set; a receive-only
        // channel gets the decode value alone.
        if (Transmits(zone, channel)) {
            Zones().SetChannelRanText(text, zone, channel, fields::kRanEncode, false);
        }
        stored.push_back(channel);
    }
    return stored;
}

// The counterpart of the RAN store for the tone text: decode for each analog channel, encode only
// for those that transmit. Call channel numbers are not tested here.
std::vector<int> CChEditViewRules::StoreToneInAnalogChannels(int zone, const std::string& text) {
    std::vector<int> stored;
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        if (!IsAnalogChannel(zone, channel)) {
            continue;
        }
        Zones().SetChannelToneText(text, zone, channel, fields::kDecodeTone, false);
        if (Transmits(zone, channel)) {
            Zones().SetChannelToneText(text, zone, channel, fields::kEncodeTone, false);
        }
        stored.push_back(channel);
    }
    return stored;
}

// The grid's mode test: the tone columns are not for a digital channel, the RAN columns not for
// an analog one.
bool CChEditViewRules::IsDigitalChannel(int zone, int channel) {
    return Zones().IsChannelColumnForMode(zone, channel, fields::kDecodeTone);
}

bool CChEditViewRules::IsAnalogChannel(int zone, int channel) {
    return Zones().IsChannelColumnForMode(zone, channel, fields::kRanDecode);
}

// A channel counts as transmitting when its transmit frequency is set. The collective stores and
// the transmit list's selected value both rest on this test.
bool CChEditViewRules::Transmits(int zone, int channel) {
    return Zones().IsChannelFrequencySet(zone, channel, kTransmitWhich);
}

// ---- Zone and channel numbers.

int CChEditViewRules::ZoneOfTypedNumber(const std::string& text) {
    const int zones = CZoneManage::GetMaxZoneCount();
    // The clamp works on a changeable string, so it gets a copy and the caller's text stays as
    // typed.
    std::string number = text;
    int value = CCommon::ClampIntText(number, zones, kFirstZoneNumber, kNumberStep);
    // The typed zone is tested before any step, so a fitting number is kept. If zone 3 is of
    // another kind and zone 4 is conventional, typing 3 gives index 3, which is zone 4. The limit
    // on tries ends the search when no zone fits; the last number reached is then the answer.
    for (int tries = 0; tries < zones; ++tries) {
        const int kind = Zones().GetZoneKind(value - 1);
        if (kind == CZoneManage::kKindConv || kind == CZoneManage::kKindNone) {
            break;
        }
        value = CCommon::SpinValue(value, zones, kFirstZoneNumber, kNumberStep, 1);
    }
    return value - 1;
}

// Steps from the zone number in the text to the next one in the direction of delta that can be
// shown. Unlike ZoneOfTypedNumber it steps before it tests, so a fitting start zone does not hold
// the spin in place.
int CChEditViewRules::StepZone(const std::string& text, int delta) {
    const int zones = CZoneManage::GetMaxZoneCount();
    std::string number = text;
    int value = CCommon::ClampIntText(number, zones, kFirstZoneNumber, kNumberStep);
    for (int tries = 0; tries < zones; ++tries) {
        value = CCommon::SpinValue(value, zones, kFirstZoneNumber, kNumberStep, delta);
        const int marker = Zones().GetZoneMarker(value - 1);
        // Stops at a zone of the type now being edited or at an absent one; zones of other types
        // are skipped. Without this the spin would land on zones that belong to another screen.
        if (marker == Zones().GetCurrentZoneType() || marker == kAbsentZoneMarker) {
            break;
        }
    }
    return value - 1;
}

// Typing and stepping share this limit, so both reach the same channels; the collective stores
// above loop to GetMaxRecordCount instead.
int CChEditViewRules::ChannelLimit() {
    return Zones().GetRecordLimit(CZoneManage::kKindConv);
}

// The clamped number runs from 1 to the limit, so the index answered runs from 0 to one below it:
// "1" gives 0.
int CChEditViewRules::ChannelOfTypedNumber(const std::string& text) {
    std::string number = text;
    return CCommon::ClampIntText(number, ChannelLimit(), kFirstChannelNumber, kNumberStep) - 1;
}

// The index is raised to its number for the step and lowered again afterwards: index 4 is number
// 5, one step up gives 6, and the answer is 5.
int CChEditViewRules::StepChannel(int channel, int delta) {
    return CCommon::SpinValue(channel + 1, ChannelLimit(), kFirstChannelNumber, kNumberStep,
                              delta) -
           1;
}
