/*
 * Writes what the user types, steps, picks or ticks on the optional-features pages into the
 * FeatureBlock and CommonArea. Each public entry point first turns a compact-page pair into its
 * logical one and then branches on page and item. Typed text is parsed, held to its range and
 * encoded; a step starts from the stored value and uses the same encoding. Picks are resolved by
 * building the item's choice list again. Several items share a byte or limit one another, so a
 * change can also write a partner field, and some commits depend on a partner that must be stored
 * first.
 */
#include <algorithm>
#include <array>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "model/ZoneRecordLayout.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesFields.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace fb = feature_block;
using namespace feature_fields;

namespace {

constexpr int kOffText = 10029001;
constexpr int kNoneText = 10029020;
constexpr int kHornLogicOffText = 10041526;
constexpr int kHornLogicPulseText = 10041527;
constexpr int kToneVolumeStepText = 10041553;
constexpr int kToneVolumeZeroText = 10042501;

constexpr std::uint8_t kUnset = fb::kUnset;
constexpr std::uint16_t kUnsetWord = fb::kUnsetWord;
constexpr std::uint8_t kCharZero = '0';
// Must equal the value AddMessageTypes lists, because the pick arrives here as that list value.
constexpr int kMessageType304 = 0x130;
constexpr std::size_t kSignallingMessageText = 32;  // SignallingBlock: the embedded message
// Two bytes shorter than the 14-byte power-on text field.
constexpr std::size_t kMessageTextSize = 12;
constexpr std::size_t kBitmapNameArea = 256;
constexpr int kAutoBacklightKeyFunction = 8;
constexpr int kTotMaximum = 300;
constexpr int kTotStep = 15;
constexpr int kRekeyAtTotMaximum = 60;
// Counted in ten-minute steps, so 48 is 8 hours.
constexpr int kTimedPowerOffMaximum = 48;
constexpr int kStepsPerHour = 6;
constexpr int kMinutesPerStep = 10;
constexpr int kZoneCount = 128;
constexpr int kToneVolumeMaximum = 31;
// The character '0', which is 48 and thus lies above the ordinary volumes 1-31.
constexpr int kToneVolumeZeroValue = '0';
constexpr std::size_t kChannelModeByte = 60;  // conventional record: bits 0-1 the mode
constexpr std::uint8_t kChannelModeMask = 0x03;
constexpr int kMaxTypedLength = 99;

int ParseNumber(const std::string& text) {
    std::string copy = text;
    return CCommon::ClampIntText(copy, -1, 0, 1);  // maximum below minimum: parse only
}

// The maximum comes before the minimum, as in Clamp(text, 300, 1). VolumeLimits returns its pair
// the other way round.
int Clamp(const std::string& text, int maximum, int minimum, int step = 1) {
    std::string copy = text;
    return CCommon::ClampIntText(copy, maximum, minimum, step);
}

bool IsOffText(const std::string& text, int textNumber) {
    return text.empty() || text == Text(textNumber);
}

int TotMaximum() {
    return CRadioModel::Instance().HasLongTot() ? 600 : kTotMaximum;
}

// Counted in characters; the stored byte holds twice the number.
int ZoneNameMaximum() {
    return CRadioModel::Instance().HasShortZoneNames() ? 4 : 7;
}

// The tone volumes: the typed text is one of the three texts, else a number 1-31; nothing or 0
// is 0.
int ToneVolumeOfText(const std::string& text) {
    static constexpr std::array<int, 3> kTexts{kToneVolumeStepText, kToneVolumeZeroText,
                                               kNoneText};
    // Runs parallel to kTexts: the text found at index i stores the value at index i.
    static constexpr std::array<int, 3> kValues{kUnset, kToneVolumeZeroValue, 0};
    const int index = CCommon::FindVocabularyIndex(text, std::span<const int>(kTexts));
    if (index >= 0) {
        return kValues[static_cast<std::size_t>(index)];
    }
    const int number = ParseNumber(text);
    // The test for 0 comes before the clamp, because a minimum of 1 would not let 0 through. A
    // typed 40 is held to 31.
    return !text.empty() && number != 0 ? Clamp(text, kToneVolumeMaximum, 1) : 0;
}

// The default is item 13, the minimum volume; callers pass just 8, 9, 11 and 13.
std::size_t VolumeOffset(int item) {
    switch (item) {
        case 8: return fb::kSelectableLow;
        case 9: return fb::kSelectableHigh;
        case 11: return fb::kMaximumVolume;
        default: return fb::kMinimumVolume;
    }
}

// The bounds of a volume item follow its partner's stored value.
std::pair<int, int> VolumeLimits(int item) {
    // Returned as {minimum, maximum}. With 5 stored as the low and 20 as the high selectable
    // volume, item 8 may go from 1 to 20 and item 9 from 5 to 31, so neither can be moved past the
    // other.
    switch (item) {
        case 8: return {1, FeatureByte(fb::kSelectableHigh)};
        case 9: return {FeatureByte(fb::kSelectableLow), kToneVolumeMaximum};
        case 11: return {FeatureByte(fb::kMinimumVolume), kToneVolumeMaximum};
        default: return {0, FeatureByte(fb::kMaximumVolume)};
    }
}

void SetTot(int seconds) {
    SetFeatureWord(fb::kTotWord, static_cast<std::uint16_t>(seconds));
    // Exactly 300 also overwrites the rekey word with 60; any other time leaves that word alone.
    // On a model with the 600 limit, 300 lies in mid-range and still does this.
    if (seconds == kTotMaximum) {
        SetFeatureWord(fb::kTotRekeyWord, kRekeyAtTotMaximum);
    }
}

// Zone 1 is conventional and channel n of it an NXDN channel that is neither the call channel
// nor a CHS channel.
bool IsDataChannelAllowed(int n) {
    // n counts from 1 as the user types it, while the zone and channel arguments of CZoneManage
    // count from 0.
    CZoneManage& zones = CZoneManage::Instance();
    if (zones.GetZoneMarker(0) != CZoneRecordLayout::kConvMarker || !zones.IsChannelPresent(0, n - 1)) {
        return false;
    }
    const std::span<const std::uint8_t> record = zones.GetChannelRecord(0, n - 1);
    // The size is tested first, so a short or empty record refuses the channel and the mode byte
    // is not read past its end.
    return record.size() > kChannelModeByte && (record[kChannelModeByte] & kChannelModeMask) == 0 &&
           !CZoneManage::IsCallChannelNumber(n) && !CZoneManage::IsChsChannelNumber(n);
}

// Returns 1 when the text was stored or the item takes no typed text here, and 0 when a data
// channel is refused. A refusal leaves the stored value as it was.
int CommitPageTwo(int item, const std::string& text) {
    switch (item) {
        case 0:
            // The byte holds twice the typed length: 5 is stored as 10. A text that parses as 0
            // stores 0xFF, and must be caught before the clamp with its minimum of 1.
            SetFeatureByte(fb::kZoneNameLength,
                           ParseNumber(text) == 0
                               ? kUnset
                               : static_cast<std::uint8_t>(2 * Clamp(text, ZoneNameMaximum(), 1)));
            return 1;
        case 9:
            SetFeatureWord(fb::kModeResetTimerWord,
                           ParseNumber(text) == 0 ? kUnsetWord
                                                  : static_cast<std::uint16_t>(Clamp(text, 300, 1)));
            return 1;
        case 11: {
            // At most six digits fit the six bytes after the length.
            const std::string digits = text.substr(0, fb::kRadioPasswordDigitCount);
            const auto field = Features().subspan(fb::kRadioPasswordDigits,
                                                  fb::kRadioPasswordDigitCount);
            // An empty text removes the password: the length and all six digit bytes become 0xFF.
            if (digits.empty()) {
                SetFeatureByte(fb::kRadioPasswordLength, kUnset);
                std::ranges::fill(field, kUnset);
                return 1;
            }
            SetFeatureByte(fb::kRadioPasswordLength, static_cast<std::uint8_t>(digits.size()));
            // Zeros go in before the digits, so a shorter password leaves nothing of a longer one.
            // "1234" gives length 4, the four characters and two zero bytes.
            std::ranges::fill(field, 0x00);
            std::ranges::copy(digits, field.begin());
            return 1;
        }
        case 24: {
            static constexpr std::array<int, 2> kTexts{kHornLogicOffText, kHornLogicPulseText};
            static constexpr std::array<int, 2> kValues{kUnset, 0};
            const int index = CCommon::FindVocabularyIndex(text, std::span<const int>(kTexts));
            std::uint8_t value = kUnset;
            // The two fixed texts are tried before the number, since the pulse text stores 0 while
            // a typed 0 counts as off and stores 0xFF. That leaves 1-30 for typed numbers.
            if (index >= 0) {
                value = static_cast<std::uint8_t>(kValues[static_cast<std::size_t>(index)]);
            } else if (!text.empty() && ParseNumber(text) != 0) {
                value = static_cast<std::uint8_t>(Clamp(text, 30, 0));
            }
            SetFeatureByte(fb::kHornAlertLogicSignal, value);
            return 1;
        }
        case 30: {
            // Replaces the whole hours of the shared byte and keeps its minutes. With 15 stored (2
            // h 30 min), typing 4 gives 6 * 4 + 3 = 27. Typing 8 would give 51 and is cut to 48,
            // which drops the minutes.
            const int hours = Clamp(text, 8, 0);
            const int old = FeatureByte(fb::kTimedPowerOff);
            SetFeatureByte(fb::kTimedPowerOff, static_cast<std::uint8_t>(std::min(
                                                   kStepsPerHour * hours + old % kStepsPerHour,
                                                   kTimedPowerOffMaximum)));
            return 1;
        }
        case 31: {
            // The counterpart of item 30: the hours stay and the ten-minute steps are replaced.
            // With 15 stored, typing 40 gives 12 + 4 = 16, or 2 h 40 min.
            const int minutes = Clamp(text, 59, 0, kMinutesPerStep);
            const int old = FeatureByte(fb::kTimedPowerOff);
            SetFeatureByte(fb::kTimedPowerOff,
                           static_cast<std::uint8_t>(
                               std::min(kStepsPerHour * (old / kStepsPerHour) +
                                            minutes / kMinutesPerStep,
                                        kTimedPowerOffMaximum)));
            return 1;
        }
        case 33: {
            // Zone and channel are cleared together, so no half of the pair stays behind.
            if (IsOffText(text, kOffText)) {
                SetFeatureByte(fb::kDataChannelZone, kUnset);
                SetFeatureByte(fb::kDataChannel, kUnset);
                return 1;
            }
            const int n = Clamp(text, CFeatureViewRules::GetChannelMaximum(), 1);
            if (!IsDataChannelAllowed(n)) {
                return 0;
            }
            // The zone is fixed at 1, because IsDataChannelAllowed looks the channel up in zone
            // index 0.
            SetFeatureByte(fb::kDataChannelZone, 1);
            SetFeatureByte(fb::kDataChannel, static_cast<std::uint8_t>(n));
            return 1;
        }
        case 36:
            SetTot(Clamp(text, TotMaximum(), kTotStep, kTotStep));
            return 1;
        case 37:
        case 38: {
            const std::size_t offset = item == 37 ? fb::kTotPreAlertWord : fb::kTotRekeyWord;
            // Both a number that parses as 0 and the "none" text turn the timer off, stored as
            // 0xFFFF.
            const bool off = ParseNumber(text) == 0 || text == Text(kNoneText);
            // The pre-alert goes up to 10 and the rekey time up to 60, both from 1.
            SetFeatureWord(offset, off ? kUnsetWord
                                       : static_cast<std::uint16_t>(
                                             Clamp(text, item == 37 ? 10 : 60, 1)));
            return 1;
        }
        default:
            return 1;
    }
}

int CommitPowerOnText(const std::string& text) {
    const auto block = Features();
    // A block too short for the field stores nothing but still returns 1, so this is not reported
    // as a refused text.
    if (block.size() < fb::kPowerOnText + fb::kPowerOnTextSize) {
        return 1;
    }
    std::string shown = text.substr(0, kMessageTextSize);
    // The test also holds for an empty text. In both cases the field ends up all zeros.
    if (std::ranges::all_of(shown, [](char c) { return c == ' '; })) {
        shown.clear();
    }
    CCommon::TrimRightSpaces(shown);
    const auto field = block.subspan(fb::kPowerOnText, fb::kPowerOnTextSize);
    // The field is cleared as a whole first. With at most 12 characters in 14 bytes, at least two
    // zero bytes follow the text.
    std::ranges::fill(field, 0x00);
    std::ranges::copy(shown, field.begin());
    return 1;
}

int CommitPowerOnPair(int item, const std::string& text) {
    CZoneManage& zones = CZoneManage::Instance();
    if (item == 32) {
        if (IsOffText(text, kOffText)) {
            // Turning the zone off clears the channel as well, since a channel number means
            // nothing without its zone.
            SetFeatureByte(fb::kPowerOnZone, kUnset);
            SetFeatureByte(fb::kPowerOnChannel, kUnset);
            return 1;
        }
        const int zone = Clamp(text, kZoneCount, 1);
        if (!zones.IsZonePresent(zone - 1)) {
            return 0;
        }
        SetFeatureByte(fb::kPowerOnZone, static_cast<std::uint8_t>(zone));
        return 1;
    }
    if (IsOffText(text, kOffText)) {
        // Turning off just the channel leaves the zone stored.
        SetFeatureByte(fb::kPowerOnChannel, kUnset);
        return 1;
    }
    const int channel = Clamp(text, CFeatureViewRules::GetChannelMaximum(), 1);
    const int zone = FeatureByte(fb::kPowerOnZone);
    // The zone has to be stored before the channel: with no zone set there is nothing to look the
    // channel up in, and the commit is refused. The unset test must come before zone - 1 is used
    // as an index.
    if (zone == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
        return 0;
    }
    SetFeatureByte(fb::kPowerOnChannel, static_cast<std::uint8_t>(channel));
    return 1;
}

int CommitPageThree(int item, const std::string& text) {
    if (item >= 2 && item <= 7) {
        // Item 2 writes byte 53 and item 7 byte 58.
        SetFeatureByte(fb::kFirstToneVolume + static_cast<std::size_t>(item - 2),
                       static_cast<std::uint8_t>(ToneVolumeOfText(text)));
        return 1;
    }
    switch (item) {
        case 1:
            // A negative offset is stored as its two's complement byte: -3 becomes 253.
            // StepPageThree casts back to a signed byte to read it.
            SetFeatureByte(fb::kToneVolumeOffset, static_cast<std::uint8_t>(Clamp(text, 5, -5)));
            return 1;
        case 8: case 9: case 11: case 13: {
            // The limits are read from the partner's byte at the time of the commit, so the order
            // in which two volumes are entered affects what each can become.
            const auto [minimum, maximum] = VolumeLimits(item);
            SetFeatureByte(VolumeOffset(item), static_cast<std::uint8_t>(Clamp(text, maximum, minimum)));
            return 1;
        }
        case 30:
            return CommitPowerOnText(text);
        case 32: case 33:
            return CommitPowerOnPair(item, text);
        default:
            return 1;
    }
}

int CommitPageOne(int item, const std::string& text) {
    if (item == 2 || item == 3) {
        const std::size_t countOffset =
            item == 2 ? fb::kBeginningOfTransmitCount : fb::kEndOfTransmitCount;
        std::array<std::uint8_t, fb::kTransmitDigitBytes> packed{};
        std::string digits = text;
        const int count = CCommon::PackDigits(packed, digits, CCommon::kModeDtmf);
        // No digits is stored as 0xFF, not as 0.
        SetFeatureByte(countOffset, count == 0 ? kUnset : static_cast<std::uint8_t>(count));
        // The digits begin one byte after their count, at 67 or 76. All eight bytes are copied,
        // and packed starts out as zeros, so no digits of an earlier, longer entry survive.
        std::ranges::copy(packed, Features().begin() + static_cast<std::ptrdiff_t>(countOffset) + 1);
        return 1;
    }
    if (item == 4) {
        SetFeatureWord(fb::kPttIdPauseWord, static_cast<std::uint16_t>(Clamp(text, 255, 1)));
    }
    return 1;
}

// Steps a word that can also be off. 0xFFFF is passed as the special value next to the ordinary
// range.
int SpinWord(std::size_t offset, int maximum, int minimum, int delta) {
    return CCommon::SpinValueWithSpecial(FeatureWord(offset), maximum, minimum, 1, kUnsetWord,
                                         delta);
}

void StepPageTwo(int item, int delta) {
    switch (item) {
        case 0: {
            const int stored = FeatureByte(fb::kZoneNameLength);
            // The stored length is halved for stepping, but 0xFF must pass through as it is: 255 /
            // 2 would be 127 and no longer match the special value.
            const int value = stored == kUnset ? kUnset : stored / 2;
            const int stepped =
                CCommon::SpinValueWithSpecial(value, ZoneNameMaximum(), 1, 1, kUnset, delta);
            // Doubles the length again, so a step from 10 works on 5 and 6 is stored as 12. The
            // unset value is once more kept out of the arithmetic.
            SetFeatureByte(fb::kZoneNameLength,
                           stepped == kUnset ? kUnset : static_cast<std::uint8_t>(2 * stepped));
            break;
        }
        case 9:
            SetFeatureWord(fb::kModeResetTimerWord,
                           static_cast<std::uint16_t>(SpinWord(fb::kModeResetTimerWord, 300, 1, delta)));
            break;
        case 24:
            SetFeatureByte(fb::kHornAlertLogicSignal,
                           static_cast<std::uint8_t>(CCommon::SpinValueWithSpecial(
                               FeatureByte(fb::kHornAlertLogicSignal), 30, 0, 1, kUnset, delta)));
            break;
        case 30:
        case 31: {
            // Both items step the same byte, by 6 for hours and by 1 for ten minutes. Minutes
            // therefore carry into hours: from 17 (2 h 50 min) the next value, 18, is 3 h 0 min.
            const int step = item == 30 ? kStepsPerHour : 1;
            const int value = CCommon::SpinValue(FeatureByte(fb::kTimedPowerOff),
                                                 kTimedPowerOffMaximum, 0, step, delta);
            // Whatever the step returns for an odd start such as a stored 0xFF, the byte written
            // lies in 0-48.
            SetFeatureByte(fb::kTimedPowerOff,
                           static_cast<std::uint8_t>(std::clamp(value, 0, kTimedPowerOffMaximum)));
            break;
        }
        case 36:
            // Goes through SetTot, so stepping onto 300 sets the rekey word just as typing 300
            // does.
            SetTot(CCommon::SpinValue(FeatureWord(fb::kTotWord), TotMaximum(), kTotStep, kTotStep,
                                      delta));
            break;
        case 37:
            SetFeatureWord(fb::kTotPreAlertWord,
                           static_cast<std::uint16_t>(SpinWord(fb::kTotPreAlertWord, 10, 1, delta)));
            break;
        case 38:
            SetFeatureWord(fb::kTotRekeyWord,
                           static_cast<std::uint16_t>(SpinWord(fb::kTotRekeyWord, 60, 1, delta)));
            break;
        default:
            break;
    }
}

void StepPageThree(int item, int delta) {
    if (item >= 2 && item <= 7) {
        // Past 31 come the special values, 48 ('0') not on the first model.
        std::vector<int> specials{kUnset};
        if (!CRadioModel::Instance().IsFirstModel()) {
            specials.push_back(kToneVolumeZeroValue);
        }
        // The specials are the same three values ToneVolumeOfText stores for its fixed texts, so
        // typing and stepping use one encoding.
        specials.push_back(0);
        const std::size_t offset = fb::kFirstToneVolume + static_cast<std::size_t>(item - 2);
        SetFeatureByte(offset, static_cast<std::uint8_t>(CEmerViewRules::SpinValueWithSpecialList(
                                   FeatureByte(offset), kToneVolumeMaximum, 1, 1, delta, specials)));
        return;
    }
    switch (item) {
        case 1: {
            // The signed cast is needed: without it a stored 253 would enter the step as 253
            // instead of -3.
            const int value = static_cast<std::int8_t>(FeatureByte(fb::kToneVolumeOffset));
            SetFeatureByte(fb::kToneVolumeOffset,
                           static_cast<std::uint8_t>(CCommon::SpinValue(value, 5, -5, 1, delta)));
            break;
        }
        case 8: case 9: case 11: case 13: {
            // The same limits as in CommitPageThree, so a step cannot carry a volume past its
            // partner either.
            const auto [minimum, maximum] = VolumeLimits(item);
            const std::size_t offset = VolumeOffset(item);
            SetFeatureByte(offset, static_cast<std::uint8_t>(CCommon::SpinValue(
                                       FeatureByte(offset), maximum, minimum, 1, delta)));
            break;
        }
        default:
            break;
    }
}

// Stores the type byte, the bit that goes with it, and the text the type implies. Types '0' and
// 304 share the low byte 0x30, so the bit in word 110 is what separates them: clear for 304, set
// for all other values.
void StoreMessageType(int value) {
    const auto low = static_cast<std::uint8_t>(value & 0xFF);
    SetFeatureByte(fb::kMessageType, low);
    const bool fromSignalling = low == kCharZero && value == kMessageType304;
    SetWordBit(fb::kWord110, fb::kMessageTextSourceBit, !fromSignalling);
    const auto block = Features();
    if (fromSignalling) {
        const auto signalling = CMemory::Instance().Sections().SignallingBlock;
        if (signalling.size() >= kSignallingMessageText + kMessageTextSize &&
            block.size() >= fb::kPowerOnText + kMessageTextSize) {
            // Type 304 shows the embedded message, so its 12 characters are copied over the
            // power-on text. The last two bytes of the 14-byte field are not touched.
            std::ranges::copy(signalling.subspan(kSignallingMessageText, kMessageTextSize),
                              block.begin() + fb::kPowerOnText);
        }
    } else if ((low == '2' || low == '3') && block.size() >= fb::kPowerOnText + fb::kPowerOnTextSize) {
        // Types '2' and '3' empty the power-on text. With '0', '1' and unset the stored text
        // stays.
        std::ranges::fill(block.subspan(fb::kPowerOnText, fb::kPowerOnTextSize), 0x00);
    }
}

}  // namespace

// Returns 0 when a channel or zone is refused, otherwise 1, also for pages and items that store no
// typed text. The text is taken by value because it may be cut.
int CFeatureViewRules::CommitEditItem(int page, int item, std::string text) {
    ToLogicalItem(page, item);
    if (text.size() > kMaxTypedLength) {
        text.resize(kMaxTypedLength);
    }
    switch (page) {
        case 1:
            return CommitPageOne(item, text);
        case 2:
            return CommitPageTwo(item, text);
        case 3:
            return CommitPageThree(item, text);
        default:
            return 1;
    }
}

void CFeatureViewRules::StepItem(int page, int item, int delta) {
    ToLogicalItem(page, item);
    // The pause has no off value, so it uses the plain step over 1-255, not SpinWord.
    if (page == 1 && item == 4) {
        SetFeatureWord(fb::kPttIdPauseWord, static_cast<std::uint16_t>(CCommon::SpinValue(
                                                FeatureWord(fb::kPttIdPauseWord), 255, 1, 1, delta)));
    } else if (page == 2) {
        StepPageTwo(item, delta);
    } else if (page == 3) {
        StepPageThree(item, delta);
    }
}

// entry is a position in the list as it is offered now, not a stored value. Returns false, with
// nothing stored, for a position outside the list.
bool CFeatureViewRules::CommitChoiceItem(int page, int item, int entry) {
    ToLogicalItem(page, item);
    std::vector<int> texts;
    std::vector<int> values;
    // The list is built again because offered entries vary. For item (2, 1), position 1 is '0' on
    // one model and '1' on a model that withholds '0'. Any change that affects the list between
    // showing and committing would shift the meaning of the position.
    const int count = GetItemChoices(page, item, texts, values);
    if (entry < 0 || entry >= count) {
        return false;
    }
    const int value = values[static_cast<std::size_t>(entry)];
    // Cuts the value to its low byte. Case 329 takes the full value instead, since 0x130 would
    // turn into plain '0'.
    const auto byte = static_cast<std::uint8_t>(value);
    // Page and item make one number, so (2, 34) is case 234. This stays unique while no page has
    // more than 100 items.
    switch (page * 100 + item) {
        case 101: SetPttIdType(value); break;
        case 201: SetFeatureByte(fb::kSubLcdDisplay, byte); break;
        case 202: Common()[fb::kCommonDisplayCharacter] = byte; break;
        case 203: SetWordBit(fb::kWord108, fb::kTimeFormatBit, value != 0); break;
        case 204: SetWordBit(fb::kWord108, fb::kDateFormatBit, value != 0); break;
        case 205: SetFeatureByte(fb::kMicSense, byte); break;
        case 206: SetFeatureByte(fb::kExternalMicSense, byte); break;
        case 207: Common()[fb::kCommonLcdBrightness] = byte; break;
        case 208: SetWordBit(fb::kWord110, fb::kRolloverBit, value != 0); break;
        case 210: SetFeatureByte(fb::kBacklightTimer, byte); break;
        case 225: SetFeatureByte(fb::kHornAlertMode, byte); break;
        case 229: SetFeatureByte(fb::kIgnitionSenseType, byte); break;
        case 234:
            // Bits 2-3 alone are replaced, as the byte holds other data too. With 0xFF stored,
            // value 1 gives 0xF3 | 0x04 = 0xF7.
            SetFeatureByte(fb::kAudioControl,
                           static_cast<std::uint8_t>(
                               (FeatureByte(fb::kAudioControl) & ~fb::kAudioControlMask) |
                               ((value << fb::kAudioControlShift) & fb::kAudioControlMask)));
            break;
        case 312: SetFeatureByte(fb::kMinimumVolumeType, byte); break;
        case 329: StoreMessageType(value); break;
        // Value 1, the first entry of the list, sets the bit; value 0 clears it.
        case 331: SetWordBit(fb::kWord108, fb::kPowerOnChannelTypeBit, value != 0); break;
        case 401: SetFeatureByte(fb::kBatterySaver, byte); break;
        case 402: SetFeatureByte(fb::kBatteryIndicator, byte); break;
        case 403: {
            constexpr int kDisplayEntry = 2;
            SetFeatureByte(fb::kBatteryWarning, byte);
            // With the warning at '0', AddBatteryIndicators stops offering '0' and '2', so the
            // indicator is moved to '1', which stays on the list.
            if (byte == kCharZero) {
                SetFeatureByte(fb::kBatteryIndicator, '1');
            }
            // Entries 1 and 2 both stored '1' above. The bit is clear for entry 2 and set for the
            // others, which lets the pick be told apart later.
            SetWordBit(fb::kWord108, fb::kBatteryWarningListBit, entry != kDisplayEntry);
            break;
        }
        case 409: SetFeatureByte(fb::kComPortPriority, byte); break;
        case 410: SetFeatureByte(fb::kPcInterfaceProtocol, byte); break;
        case 423: SetFeatureByte(fb::kStatusHold, byte); break;
        default: return false;
    }
    return true;
}

// Stores the state of the box first and then runs the side effects of three items. The pair is
// translated beforehand, so compact rows 9 and 14 trigger the same effects as (2, 19) and (3, 25).
void CFeatureViewRules::CommitCheckItem(int page, int item, bool checked) {
    ToLogicalItem(page, item);
    const auto field = FindCheckField(page, item);
    if (!field) {
        return;
    }
    StoreCheck(*field, checked);
    if (page == 2 && item == 19) {
        // Keeps the copy in word 108 in step with the box; the bit is clear when the box is on,
        // hence the negation.
        SetWordBit(fb::kWord108, fb::kAutoBacklightCopyBit, !checked);
        if (checked) {
            // Runs just when the box is switched on; switching it off does not give the function
            // back to a key.
            CKeyViewRules::UnassignFunction(kAutoBacklightKeyFunction);
        }
    } else if (page == 3 && item == 25) {
        CMemory& memory = CMemory::Instance();
        const auto bitmap = memory.Sections().BitmapBlock;
        // Switching the box off clears the bitmap through CMemory. Switching it on zeroes just the
        // first 256 bytes and leaves the rest of the block alone.
        if (!checked) {
            memory.ClearBitmap();
        } else if (bitmap.size() >= kBitmapNameArea) {
            std::ranges::fill(bitmap.first(kBitmapNameArea), 0x00);
        }
    } else if (page == 4 && item == 13 && checked) {
        // Switching this box on resets ports through the port rules; switching it off leaves them
        // as they are.
        CExtFuncViewRules::ResetPorts(1, 2);
    }
}
