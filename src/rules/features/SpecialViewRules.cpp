/*
 * Reads, formats and changes the special settings kept in the FeatureBlock, and passes typed
 * tuning frequencies on to CNetFrequency. Field access runs through Feature(), which checks the
 * block's length once, and the small byte, bit and time zone helpers built on it. The store
 * methods limit typed text before writing, the spin methods step the stored value, and the text
 * methods format what the bytes hold at that moment. The hours and minutes items are two views of
 * a single word of minutes, so changing one rewrites the word with the other part carried over.
 */
#include "rules/features/SpecialViewRules.h"

#include <algorithm>
#include <cstdio>

#include "core/Common.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRules.h"

namespace {

using Rules = CSpecialViewRules;

// The model's answers to the capability questions of this screen.
constexpr bool kModelOffersTimeZoneAlways = false;
constexpr bool kModelWithholdsGpsTimeAdjust = false;
// Being true, this makes IsItemEnabled answer 0 for the parameter page; the store and spin methods
// leave that question to their callers.
constexpr bool kModelWithholdsParameter = true;
constexpr bool kModelWithholdsBatteryThresholds = false;

// The COM-port function that carries GPS data, and the radio type without GPS time.
constexpr std::uint8_t kGpsPortFunction = '1';
constexpr int kRadioTypeWithoutGpsTime = 1;

// The companion byte of the XT reverse burst phase.
constexpr int kPhaseWithOwnCompanion = 180;
constexpr std::uint8_t kCompanionOf180 = 150;
constexpr std::uint8_t kCompanionOfOthers = 180;

// Battery voltage of a threshold step, in volts.
constexpr float kVoltsPerStep = 0.021208F;
// Step 100 gives 100 * 0.021208 + 6.2 - 0.005 = 8.3158, shown as "8.32"; the top step 132 is shown
// as "8.99".
constexpr float kVoltsAtStepZero = 6.2F;
constexpr float kVoltsCorrection = 0.005F;

// Check-box bits: a checked box stores 0.
constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;

// In this and the following tables a row's position is its item number on the page, so rows must
// stay in step with the item constants in the header.
constexpr std::array<SettingItemDesc, 7> kTimeRows{{
    {1048, 0, 0, 10042016, ItemKind::CheckBox},
    {1274, 1275, 0, 10131001, ItemKind::ComboOrText},
    {1276, 0, 0, 10110006, ItemKind::GroupBox},
    {1286, 0, 0, 10131003, ItemKind::CheckBox},
    {1277, 1278, 0, 10131004, ItemKind::ComboOrText},
    {1297, 1292, 1293, 10041027, ItemKind::EditWithSpin},
    {1296, 1294, 1295, 10041028, ItemKind::EditWithSpin},
}};
constexpr std::array<SettingItemDesc, 2> kTuningRows{{
    {1284, 0, 0, 10130003, ItemKind::GroupBox},
    {0, 1280, 0, 0, ItemKind::Grid},
}};
constexpr std::array<SettingItemDesc, 1> kParameterRows{{
    {1677, 1675, 1676, 10131006, ItemKind::EditWithSpin},
}};
constexpr int kVoltsText = 10131020;
// After the group box the rows come in pairs, a step to edit and its voltage. BatteryByteOf relies
// on the voltage being the item right after its step.
constexpr std::array<SettingItemDesc, 7> kBatteryRows{{
    {1686, 0, 0, 10131007, ItemKind::GroupBox},
    {1687, 1659, 1678, 10131008, ItemKind::EditWithSpin},
    {1688, 1679, 0, kVoltsText, ItemKind::Edit},
    {1689, 1680, 1681, 10131019, ItemKind::EditWithSpin},
    {1690, 1682, 0, kVoltsText, ItemKind::Edit},
    {1691, 1683, 1684, 10131010, ItemKind::EditWithSpin},
    {1692, 1685, 0, kVoltsText, ItemKind::Edit},
}};

// Without a matching entry text keeps what the caller passed in, and the answer is false.
template <class Entries>
bool ChoiceText(const Entries& entries, int value, std::string& text) {
    for (const ComboVocabularyEntry& entry : entries) {
        if (entry.value == value) {
            text = CLanguage::Instance().GetText(entry.textNumber);
            return true;
        }
    }
    return false;
}

// The bit is inverted, so a set bit gives the unchecked text and answers 0.
int CheckBoxText(std::string& text, bool bitSet) {
    text = CLanguage::Instance().GetText(bitSet ? kUncheckedText : kCheckedText);
    return bitSet ? 0 : 1;
}

// Any port position from 0 up counts as found; a negative answer means no port carries the
// function. Radio type 1 is ruled out whatever its ports do.
bool GpsTimeReachable() {
    return CFeatureViewRules::FindComPortFunction(kGpsPortFunction) >= 0 &&
           CRadioModel::Instance().GetRadioType() != kRadioTypeWithoutGpsTime;
}

std::string ToText(std::string_view text) {
    return std::string(text);
}

}  // namespace

const std::array<GridColumnDesc, 3> CSpecialViewRules::kTuningColumns{{
    {10132001, 100, 4, 1},
    {10028002, 110, 8, 1},
    {10028003, 110, 8, 1},
}};

// The position in this array is the page number that GetItemDesc indexes with, so the order must
// match the page constants.
const std::array<SettingPageDesc, CSpecialViewRules::kPageCount> CSpecialViewRules::kPages{{
    {kTimeRows, kTimePage},
    {kTuningRows, kTuningPage},
    {kParameterRows, kParameterPage},
    {kBatteryRows, kBatteryPage},
}};

// ---- The image.

std::span<std::uint8_t> CSpecialViewRules::Feature() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().FeatureBlock;
    // kGpsTimeByte, 204, is the highest offset used in this class, so this one comparison covers
    // the other fields too, including both bytes of the time zone word at 196. A field added
    // beyond 204 needs a new limit here.
    return block.size() > kGpsTimeByte ? block : std::span<std::uint8_t>();
}

int CSpecialViewRules::Byte(std::size_t offset) {
    const std::span<std::uint8_t> block = Feature();
    // A missing block reads as 0, which the inverted check boxes show as checked.
    return block.empty() ? 0 : block[offset];
}

void CSpecialViewRules::SetByte(std::size_t offset, int value) {
    const std::span<std::uint8_t> block = Feature();
    if (!block.empty()) {
        block[offset] = static_cast<std::uint8_t>(value);
    }
}

// The word holds only the size of the offset in minutes; its direction is the separate
// kTimeZoneSignBit.
int CSpecialViewRules::TimeZoneMinutes() {
    const std::span<std::uint8_t> block = Feature();
    return block.empty() ? 0 : byteorder::ReadLe16(block, kTimeZoneWord);
}

void CSpecialViewRules::SetTimeZoneMinutes(int minutes) {
    const std::span<std::uint8_t> block = Feature();
    if (!block.empty()) {
        // Limiting the total here lets StoreHours and StoreMinutes combine their parts without
        // checking the sum: 12 hours with 45 minutes make 765, which is stored as 720.
        byteorder::WriteLe16(block, kTimeZoneWord,
                             static_cast<std::uint16_t>(std::clamp(minutes, 0, kMaxTimeZoneMinutes)));
    }
}

bool CSpecialViewRules::BitSet(std::size_t offset, std::uint8_t bit) {
    return (Byte(offset) & bit) != 0;
}

void CSpecialViewRules::SetBit(std::size_t offset, std::uint8_t bit, bool set) {
    const int old = Byte(offset);
    // Goes through the whole byte so that its other bits survive; kGpsTimeByte, for one, holds
    // both the GPS adjustment and the sign.
    SetByte(offset, set ? (old | bit) : (old & ~bit));
}

// A step item and its voltage item share one byte. The answer 0 stands for "no threshold item",
// which works because no threshold lives at offset 0; the store and spin methods test for it
// before writing.
std::size_t CSpecialViewRules::BatteryByteOf(int item) {
    switch (item) {
        case kHighStepItem:
        case kHighStepItem + 1:
            return kHighStepByte;
        case kSufficientStepItem:
        case kSufficientStepItem + 1:
            return kSufficientStepByte;
        case kLowStepItem:
        case kLowStepItem + 1:
            return kLowStepByte;
        default:
            return 0;
    }
}

// ---- Items.

int CSpecialViewRules::IsItemEnabled(int page, int item) {
    switch (page) {
        case kTimePage:
            if (item == kAdjustByGpsItem) {
                return GpsTimeReachable() && !kModelWithholdsGpsTimeAdjust ? 1 : 0;
            }
            if (item >= kTimeZoneSignItem && item <= kMinutesItem) {
                if (kModelOffersTimeZoneAlways) {
                    return 1;
                }
                // A clear bit means the GPS adjustment is checked, so sign, hours and minutes can
                // be edited only while it is on and GPS time is reachable.
                return !BitSet(kGpsTimeByte, kAdjustByGpsBit) && GpsTimeReachable() ? 1 : 0;
            }
            return 1;
        case kParameterPage:
            return kModelWithholdsParameter ? 0 : 1;
        case kBatteryPage:
            return kModelWithholdsBatteryThresholds ? 0 : 1;
        default:
            return 1;
    }
}

int CSpecialViewRules::GetItemText(std::string& text, int item) {
    switch (item) {
        case kTvuModeItem:
            return CheckBoxText(text, BitSet(kTvuModeByte, kTvuModeBit));
        case kXtPhaseItem:
            ChoiceText(kXtPhaseChoices, Byte(kXtPhaseByte), text);
            return 0;
        case kAdjustByGpsItem:
            return CheckBoxText(text, BitSet(kGpsTimeByte, kAdjustByGpsBit));
        case kTimeZoneSignItem:
            // Unlike the check boxes this bit is not inverted: set selects the choice with value
            // 1.
            ChoiceText(kTimeZoneSignChoices, BitSet(kGpsTimeByte, kTimeZoneSignBit) ? 1 : 0, text);
            return 0;
        case kHoursItem: {
            const int hours = TimeZoneMinutes() / kMinutesPerHour;
            // An hour count above 12 in the image gives an empty text but is still answered: a
            // word of 800 minutes yields 13 and no text.
            text = hours <= kMaxHours ? std::to_string(hours) : std::string();
            return hours;
        }
        case kMinutesItem: {
            const int minutes = TimeZoneMinutes() % kMinutesPerHour;
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "%02d", minutes);
            text = buffer;
            return minutes;
        }
        default:
            return 0;
    }
}

int CSpecialViewRules::GetParameterText(std::string& text, int flag) {
    if (flag != 0) {
        return 0;
    }
    const int value = Byte(kParameterByte);
    if (value == kParameterSpecial) {
        text = CLanguage::Instance().GetText(kParameterSpecialText);
    } else if (value <= kMaxParameter) {
        // Bytes from 4 to 254 are neither a valid number nor the special value; they give an empty
        // text, yet the byte is still answered.
        text = std::to_string(value);
    } else {
        text.clear();
    }
    return value;
}

float CSpecialViewRules::GetBatteryVoltage(std::string* text, int item) {
    // The step items are refused as well, although BatteryByteOf knows them; for a refused item
    // text is left alone.
    if (item != kHighStepItem + 1 && item != kSufficientStepItem + 1 && item != kLowStepItem + 1) {
        return 0;
    }
    // Single precision, in this order, as the radio's figures were worked out.
    const float step = static_cast<float>(Byte(BatteryByteOf(item)));
    const float volts = step * kVoltsPerStep + kVoltsAtStepZero - kVoltsCorrection;
    if (text != nullptr) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(volts));
        *text = buffer;
    }
    return volts;
}

int CSpecialViewRules::GetBatteryThresholdText(std::string& text, int item) {
    switch (item) {
        case kHighStepItem:
        case kSufficientStepItem:
        case kLowStepItem: {
            const int step = Byte(BatteryByteOf(item));
            // A stored step above 132 is answered but shown as an empty text.
            text = step <= kMaxBatteryStep ? std::to_string(step) : std::string();
            return step;
        }
        case kHighStepItem + 1:
        case kSufficientStepItem + 1:
        case kLowStepItem + 1:
            // The voltage is delivered only as text here; a caller that needs the number uses
            // GetBatteryVoltage.
            GetBatteryVoltage(&text, item);
            return 0;
        default:
            return 0;
    }
}

SettingItemDesc* CSpecialViewRules::GetItemDesc(SettingItemDesc* out, int page, int item) {
    if (out == nullptr || page < 0 || page >= kPageCount) {
        // Answers out itself even when the page or item is outside the tables, leaving its
        // contents alone, so a non-null answer does not prove that a row was copied.
        return out;
    }
    const std::span<const SettingItemDesc> rows = kPages[static_cast<std::size_t>(page)].rows;
    if (item >= 0 && static_cast<std::size_t>(item) < rows.size()) {
        *out = rows[static_cast<std::size_t>(item)];
    }
    return out;
}

void CSpecialViewRules::GetColumnDesc(GridColumnDesc* out, int page, int item, int column) {
    if (out != nullptr && page == kTuningPage && item == kTuningGridItem && column >= 0 &&
        static_cast<std::size_t>(column) < kTuningColumns.size()) {
        *out = kTuningColumns[static_cast<std::size_t>(column)];
    }
}

void CSpecialViewRules::GetRowTitle(std::string& text, int page, int item, int rowIndex) {
    text.clear();
    if (page == kTuningPage && item == kTuningGridItem && rowIndex >= 0 &&
        rowIndex < kTuningEntries) {
        text = CLanguage::Instance().GetText(kTuningRowTitles[static_cast<std::size_t>(rowIndex)]);
    }
}

// ---- Storing.

void CSpecialViewRules::StoreHours(std::string_view text) {
    std::string typed = ToText(text);
    const int hours = CCommon::ClampIntText(typed, kMaxHours, 0, 1);
    // Keeps the stored minutes under the new hours: 345 (5:45) with 7 typed becomes 7 * 60 + 45 =
    // 465. With 12 typed the sum 765 is cut to 720, so the minutes are lost.
    SetTimeZoneMinutes(hours * kMinutesPerHour + TimeZoneMinutes() % kMinutesPerHour);
}

void CSpecialViewRules::StoreMinutes(std::string_view text) {
    std::string typed = ToText(text);
    const int minutes = CCommon::ClampIntText(typed, kMinutesPerHour - 1, 0, kMinuteStep);
    // The integer division drops the old minutes before the new ones are added: 345 / 60 * 60 =
    // 300.
    SetTimeZoneMinutes(TimeZoneMinutes() / kMinutesPerHour * kMinutesPerHour + minutes);
}

void CSpecialViewRules::SpinHours(int direction) {
    const int stepped = CCommon::SpinValue(TimeZoneMinutes(), kMaxTimeZoneMinutes, 0,
                                           kMinutesPerHour, direction);
    // Brings the result down to a quarter of an hour, so a stored value off the grid is put right
    // by spinning: 410 becomes 405.
    const int rounded = std::min(stepped, kMaxTimeZoneMinutes) / kMinuteStep * kMinuteStep;
    SetTimeZoneMinutes(rounded);
}

void CSpecialViewRules::SpinMinutes(int direction) {
    // Steps the whole zone and not just its minutes part, so a step of 15 up from 345 (5:45) can
    // carry into 360 (6:00).
    SetTimeZoneMinutes(
        CCommon::SpinValue(TimeZoneMinutes(), kMaxTimeZoneMinutes, 0, kMinuteStep, direction));
}

void CSpecialViewRules::StoreParameter(std::string_view text) {
    const std::string special = CLanguage::Instance().GetText(kParameterSpecialText);
    // Only the first byte is compared, so any text that begins like the special text, in the same
    // case, stores 255. Both empty tests must come first, as front() needs a character.
    if (!text.empty() && !special.empty() && text.front() == special.front()) {
        SetByte(kParameterByte, kParameterSpecial);
        return;
    }
    std::string typed = ToText(text);
    SetByte(kParameterByte, CCommon::ClampIntText(typed, kMaxParameter, 0, 1));
}

void CSpecialViewRules::SpinParameter(int direction) {
    // 255 lies outside the range 0 to 3, so it is passed separately as a value that spinning can
    // deal with.
    SetByte(kParameterByte, CCommon::SpinValueWithSpecial(Byte(kParameterByte), kMaxParameter, 0,
                                                          1, kParameterSpecial, direction));
}

void CSpecialViewRules::StoreBatteryStep(int item, std::string_view text) {
    const std::size_t offset = BatteryByteOf(item);
    // Without this test an unknown item would overwrite byte 0 of the block.
    if (offset == 0) {
        return;
    }
    std::string typed = ToText(text);
    SetByte(offset, CCommon::ClampIntText(typed, kMaxBatteryStep, 0, 1));
}

void CSpecialViewRules::SpinBatteryStep(int item, int direction) {
    const std::size_t offset = BatteryByteOf(item);
    if (offset != 0) {
        SetByte(offset, CCommon::SpinValue(Byte(offset), kMaxBatteryStep, 0, 1, direction));
    }
}

void CSpecialViewRules::SetTvuMode(bool checked) {
    // Negated because a checked box is stored as a clear bit; SetAdjustByGps does the same.
    SetBit(kTvuModeByte, kTvuModeBit, !checked);
}

void CSpecialViewRules::SetAdjustByGps(bool checked) {
    SetBit(kGpsTimeByte, kAdjustByGpsBit, !checked);
}

void CSpecialViewRules::SetXtPhase(int degrees) {
    SetByte(kXtPhaseByte, degrees);
    // The companion byte is rewritten with each phase so the two stay in step: 180 is stored with
    // 150, while 240 and 120 are stored with 180.
    SetByte(kXtCompanionByte,
            degrees == kPhaseWithOwnCompanion ? kCompanionOf180 : kCompanionOfOthers);
}

void CSpecialViewRules::SetTimeZoneSign(int value) {
    SetBit(kGpsTimeByte, kTimeZoneSignBit, value != 0);
}

int CSpecialViewRules::StoreTuningFrequency(int entry, int column, std::string& text) {
    // Any column other than the transmit one is treated as receive.
    const int direction = column == kTransmitColumn ? CFrequency::kTransmit : CFrequency::kReceive;
    const int result = CNetFrequency::Instance().SetTuningFrequency(entry, direction, text);
    // Only 0 calls for the model's default. For -1 the range end has already been stored and must
    // not be replaced.
    if (result == 0) {
        CRadioModel::Instance().LoadDefaultFrequency(entry, direction);
    }
    return result;
}
