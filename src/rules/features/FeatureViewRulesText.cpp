#include <algorithm>
#include <cstdio>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesFields.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace fb = feature_block;
using namespace feature_fields;

namespace {

// Texts of the numbers and switches.
constexpr int kOffText = 10029001;
constexpr int kNoneText = 10029020;
constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;
constexpr int kOnText = 10029009;
constexpr int kOffSwitchText = 10029010;
constexpr int kHornLogicOffText = 10041526;
constexpr int kHornLogicPulseText = 10041527;
constexpr int kToneVolumeStepText = 10041553;
constexpr int kToneVolumeZeroText = 10042501;
constexpr int kEmbeddedMessageText = 10042506;
constexpr int kBatteryWarningDisplayText = 10041547;
constexpr int kPasswordSetText = 10029011;
constexpr int kPasswordUnsetText = 10029012;

// Answers of the radio model description that only these items ask.
constexpr bool kPttIdLocked = true;
constexpr bool kNoCollectiveEncryption = false;
constexpr bool kOffHookNeedsOptionMicrophone = false;
constexpr bool kDigitalAudioAndTot = true;
constexpr bool kMaximumVolumeOnMobile = false;
constexpr bool kNoCloneMode = false;
constexpr bool kAtisDecode = true;
constexpr bool kFixedPowerOnChannel = true;
constexpr bool kNoRtsCtsOnPort0 = false;

constexpr int kAutoBacklightKeyFunction = 8;
constexpr std::uint8_t kCharZero = '0';
constexpr int kMaxTransmitDigits = 16;
constexpr int kTotMaximum = 300;
constexpr int kLongTotMaximum = 600;
constexpr int kTotStep = 15;
constexpr int kZoneCount = 128;
constexpr int kMinutesPerStep = 10;
constexpr int kStepsPerHour = 6;
constexpr int kToneVolumeMaximum = 31;
constexpr int kToneVolumeStepValue = 0xFF;
constexpr int kToneVolumeZeroValue = '0';

bool IsPortable() {
    return CRadioModel::Instance().GetRadioType() == CRadioModel::kPortableRadio;
}
bool IsMobile() {
    return CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
}
bool IsFirstModel() {
    return CRadioModel::Instance().IsFirstModel();
}

std::string Number(int value) {
    return std::to_string(value);
}

int TotMaximum() {
    return CRadioModel::Instance().HasLongTot() ? kLongTotMaximum : kTotMaximum;
}

// A u16 shown as its number inside the range, the off text for 0xFFFF, nothing otherwise.
int WordNumberText(std::string& text, std::size_t offset, int minimum, int maximum) {
    const int value = FeatureWord(offset);
    if (value == fb::kUnsetWord) {
        text = Text(kNoneText);
    } else if (value >= minimum && value <= maximum) {
        text = Number(value);
    } else {
        text.clear();
    }
    return value;
}

int ToneVolumeText(std::string& text, int value) {
    if (value == kToneVolumeStepValue) {
        text = Text(kToneVolumeStepText);
    } else if (value == kToneVolumeZeroValue) {
        text = Text(kToneVolumeZeroText);
    } else if (value == 0) {
        text = Text(kNoneText);
    } else if (value <= kToneVolumeMaximum) {
        text = Number(value);
    } else {
        text.clear();
    }
    return value;
}

int PasswordText(std::string& text) {
    const std::uint8_t length = FeatureByte(fb::kRadioPasswordLength);
    text.clear();
    if (length <= fb::kRadioPasswordDigitCount) {
        const auto block = Features();
        text.assign(block.begin() + fb::kRadioPasswordDigits,
                    block.begin() + fb::kRadioPasswordDigits + length);
    }
    return 0;
}

int DigitsText(std::string& text, std::size_t countOffset, std::size_t digitsOffset) {
    const int count = FeatureByte(countOffset);
    text.clear();
    if (count <= kMaxTransmitDigits) {
        text = CCommon::UnpackDigits(Features().subspan(digitsOffset, fb::kTransmitDigitBytes),
                                     count, CCommon::kModeDtmf);
    }
    return 0;
}

int ListText(int page, int item, std::string& text) {
    if (page == 3 && item == 29 && FeatureByte(fb::kMessageType) == kCharZero &&
        IsWordBitClear(fb::kWord110, fb::kMessageTextSourceBit)) {
        text = Text(kEmbeddedMessageText);
        return 0;
    }
    if (page == 4 && item == 3 && IsWordBitClear(fb::kWord108, fb::kBatteryWarningListBit)) {
        text = Text(kBatteryWarningDisplayText);
        return 0;
    }
    std::vector<int> texts;
    std::vector<int> values;
    CFeatureViewRules::GetItemChoices(page, item, texts, values);
    const int value = *StoredChoiceValue(page, item);
    const auto found = std::ranges::find(values, value);
    text.clear();
    if (found != values.end()) {
        const int textNumber = texts[static_cast<std::size_t>(found - values.begin())];
        // The backlight timer lists its seconds as numbers.
        text = page == 2 && item == 10 ? Number(textNumber) : Text(textNumber);
    }
    return 0;
}

int CheckText(const CheckField& field, std::string& text) {
    if (field.place == CheckPlace::None) {
        text.clear();
        return 0;
    }
    const bool on = IsCheckOn(field);
    text = field.onOffTexts ? Text(on ? kOnText : kOffSwitchText)
                            : Text(on ? kCheckedText : kUncheckedText);
    return on ? 1 : 0;
}

int PageTwoText(int item, std::string& text) {
    const int timedPowerOff = FeatureByte(fb::kTimedPowerOff);
    text.clear();
    switch (item) {
        case 0: {
            const int value = FeatureByte(fb::kZoneNameLength);
            const int maximum = CRadioModel::Instance().HasShortZoneNames() ? 4 : 7;
            if (value == fb::kUnset) {
                text = Text(kOffText);
            } else if (value / 2 >= 1 && value / 2 <= maximum) {
                text = Number(value / 2);
            }
            return value / 2;
        }
        case 9:
            return WordNumberText(text, fb::kModeResetTimerWord, 1, 300);
        case 11:
            return PasswordText(text);
        case 24: {
            const int value = FeatureByte(fb::kHornAlertLogicSignal);
            if (value == fb::kUnset) {
                text = Text(kHornLogicOffText);
            } else if (value == 0) {
                text = Text(kHornLogicPulseText);
            } else if (value <= 30) {
                text = Number(value);
            }
            return value;
        }
        case 30:
            text = Number(timedPowerOff / kStepsPerHour);
            return timedPowerOff / kStepsPerHour;
        case 31: {
            char minutes[8];
            std::snprintf(minutes, sizeof minutes, "%02d",
                          timedPowerOff % kStepsPerHour * kMinutesPerStep);
            text = minutes;
            return timedPowerOff % kStepsPerHour * kMinutesPerStep;
        }
        case 33: {
            const int channel = FeatureByte(fb::kDataChannel);
            text = channel == fb::kUnset ? Text(kOffText) : Number(channel);
            return channel;
        }
        case 36: {
            const int value = FeatureWord(fb::kTotWord);
            if (value >= kTotStep && value <= TotMaximum()) {
                text = Number(value);
            }
            return value;
        }
        case 37:
            return WordNumberText(text, fb::kTotPreAlertWord, 1, 10);
        case 38:
            return WordNumberText(text, fb::kTotRekeyWord, 1, 60);
        default:
            return 0;
    }
}

int PageThreeText(int item, std::string& text) {
    text.clear();
    if (item >= 2 && item <= 7) {
        return ToneVolumeText(text, FeatureByte(fb::kFirstToneVolume + item - 2));
    }
    switch (item) {
        case 1: {
            const int value = static_cast<std::int8_t>(FeatureByte(fb::kToneVolumeOffset));
            // The sign is inserted, not prepended as a literal: g++ 12 warns on the latter.
            text = Number(value);
            if (value > 0) {
                text.insert(text.begin(), '+');
            }
            return value;
        }
        case 8:
        case 9:
        case 11:
        case 13: {
            const std::size_t offset = item == 8    ? fb::kSelectableLow
                                       : item == 9  ? fb::kSelectableHigh
                                       : item == 11 ? fb::kMaximumVolume
                                                    : fb::kMinimumVolume;
            const int value = FeatureByte(offset);
            if (value <= kToneVolumeMaximum) {
                text = Number(value);
            }
            return value;
        }
        case 26: {
            if (IsWordBitClear(fb::kWord110, fb::kCustomStartupScreenBit)) {
                const auto bitmap = CMemory::Instance().Sections().BitmapBlock;
                constexpr std::size_t kNameSize = 20;
                if (bitmap.size() >= kNameSize) {
                    const auto name = bitmap.first(kNameSize);
                    text.assign(name.begin(), std::ranges::find(name, 0x00));
                }
            }
            return 0;
        }
        case 30: {
            std::array<std::uint8_t, 12> shown{};
            const auto block = Features();
            if (block.size() >= fb::kPowerOnText + shown.size()) {
                std::ranges::copy(block.subspan(fb::kPowerOnText, shown.size()), shown.begin());
            }
            CCommon::CutTrailingSpaces(shown);
            text.assign(shown.begin(), std::ranges::find(shown, 0x00));
            return 0;
        }
        case 32:
        case 33: {
            const int value = FeatureByte(item == 32 ? fb::kPowerOnZone : fb::kPowerOnChannel);
            const int maximum = item == 32 ? kZoneCount : CFeatureViewRules::GetChannelMaximum();
            if (value == fb::kUnset) {
                text = Text(kOffText);
            } else if (value >= 1 && value <= maximum) {
                text = Number(value);
            }
            return value;
        }
        default:
            return 0;
    }
}

int PageOneText(int item, std::string& text) {
    text.clear();
    switch (item) {
        case 2:
            return DigitsText(text, fb::kBeginningOfTransmitCount, fb::kBeginningOfTransmitDigits);
        case 3:
            return DigitsText(text, fb::kEndOfTransmitCount, fb::kEndOfTransmitDigits);
        case 4: {
            const int value = FeatureWord(fb::kPttIdPauseWord);
            if (value >= 1 && value <= 255) {
                text = Number(value);
            }
            return value;
        }
        default:
            return 0;
    }
}

// A COM port carries one of the two functions: port 0 always counts, port 1 when it is
// available, port 2 unless the radio is a portable one.
bool IsFunctionOnAPort(std::uint8_t first, std::uint8_t second) {
    for (int port = 0; port < fb::kPortCount; ++port) {
        const bool counts = port == 0 || (port == 1 && CFeatureViewRules::IsComPortAvailable(1)) ||
                            (port == 2 && !IsPortable());
        const std::uint8_t code = FeatureByte(fb::kFirstPortFunction + fb::kPortStride * port);
        if (counts && (code == first || code == second)) {
            return true;
        }
    }
    return false;
}

bool IsStackOn() {
    constexpr std::uint16_t kStackBits = (1u << 2) | (1u << 3) | (1u << 4);
    return (FeatureWord(fb::kWord188) & kStackBits) != kStackBits;
}

bool IsPageOneEnabled(int item) {
    switch (item) {
        case 1:
        case 4:
            return !kPttIdLocked;
        case 2:
        case 3:
            return FeatureByte(fb::kPttIdType) == kCharZero && !kPttIdLocked;
        case 7:
        case 8:
            return false;
        case 10:
        case 11:
        case 12:
        case 13:
        case 16:
            return IsFunctionOnAPort('0', '2');
        case 14:
            return IsFunctionOnAPort('3', '3');
        default:
            return true;
    }
}

bool IsPageTwoEnabled(int item) {
    const bool ignitionOn = IsWordBitClear(fb::kWord108, fb::kIgnitionSenseBit);
    switch (item) {
        case 3: case 4: case 7: case 20: case 24: case 25: case 26: case 28:
            return !IsPortable();
        case 6: case 10: case 21:
            return !IsMobile();
        case 14:
            return IsFirstModel();
        case 15:
            return !kNoCollectiveEncryption;
        case 17:
            return !IsPortable() &&
                   (!kOffHookNeedsOptionMicrophone || CKeyViewRules::IsOptionMicrophoneOn() == 1);
        case 19:
            return CKeyViewRules::IsFunctionAssigned(kAutoBacklightKeyFunction, nullptr) != 1;
        case 29: case 30: case 31:
            return ignitionOn && !IsPortable();
        case 34: case 35: case 36: case 37:
            return kDigitalAudioAndTot;
        case 38:
            return FeatureWord(fb::kTotWord) != kTotMaximum && kDigitalAudioAndTot;
        default:
            return true;
    }
}

bool IsPageThreeEnabled(int item) {
    const std::uint8_t messageType = FeatureByte(fb::kMessageType);
    const bool pairOn = IsWordBitClear(fb::kWord108, fb::kPowerOnChannelTypeBit);
    switch (item) {
        case 8: case 9:
            return !IsFirstModel();
        case 11:
            return !IsMobile() || kMaximumVolumeOnMobile;
        case 12:
            return !IsPortable();
        case 16:
            return IsWordBitClear(fb::kWord110, fb::kPanelTestBit);
        case 17:
            return !kNoCloneMode;
        case 20:
            return IsFirstModel();
        case 23:
            return kAtisDecode;
        case 26: case 27:
            return IsWordBitClear(fb::kWord110, fb::kCustomStartupScreenBit);
        case 30:
            return messageType != fb::kUnset && messageType != '1' && messageType != '2' &&
                   messageType != '3';
        case 31:
            return !kFixedPowerOnChannel;
        case 32:
            return pairOn && !kFixedPowerOnChannel;
        case 33:
            return pairOn && FeatureByte(fb::kPowerOnZone) != fb::kUnset && !kFixedPowerOnChannel;
        default:
            return true;
    }
}

bool IsPageFourEnabled(int item) {
    constexpr int kNotFound = CFeatureViewRules::kPortNotFound;
    switch (item) {
        case 1: case 2:
            return !IsMobile();
        case 3: case 4:
            return FeatureByte(fb::kBatteryIndicator) != fb::kUnset && !IsMobile();
        case 8: case 14: case 15:
            return false;
        case 9:
            return CFeatureViewRules::FindComPortFunction('0') != kNotFound ||
                   CFeatureViewRules::FindComPortFunction('2') != kNotFound ||
                   CFeatureViewRules::FindComPortFunction('3') != kNotFound;
        case 12:
            return CFeatureViewRules::FindComPortFunction('3') == 0 && !kNoRtsCtsOnPort0;
        case 13:
            return CFeatureViewRules::FindComPortFunction('3') == 1;
        case 20: case 21:
            return IsStackOn();
        case 22:
            return !IsPortable() && IsStackOn();
        default:
            return true;
    }
}

}  // namespace

int CFeatureViewRules::GetChannelMaximum() {
    constexpr int kFirstModelMaximum = 30;
    constexpr int kOtherMaximum = 100;
    return IsFirstModel() ? kFirstModelMaximum : kOtherMaximum;
}

int CFeatureViewRules::GetItemText(int page, int item, std::string& text) {
    ToLogicalItem(page, item);
    if (page < 1 || page >= kPageCount) {
        return -1;
    }
    if (const auto check = FindCheckField(page, item)) {
        return CheckText(*check, text);
    }
    if (StoredChoiceValue(page, item)) {
        return ListText(page, item, text);
    }
    switch (page) {
        case 1:
            return PageOneText(item, text);
        case 2:
            return PageTwoText(item, text);
        case 3:
            return PageThreeText(item, text);
        default:
            text.clear();
            return 0;
    }
}

void CFeatureViewRules::GetItemPrintText(int page, int item, std::string& text) {
    ToLogicalItem(page, item);
    SettingItemDesc desc;
    GetItemDesc(desc, page, item);
    if (!desc.isPassword) {
        GetItemText(page, item, text);
        return;
    }
    const bool set = FeatureByte(fb::kRadioPasswordLength) != fb::kUnset;
    text = Text(set ? kPasswordSetText : kPasswordUnsetText);
}

bool CFeatureViewRules::IsItemEnabled(int page, int item) {
    ToLogicalItem(page, item);
    switch (page) {
        case 1:
            return IsPageOneEnabled(item);
        case 2:
            return IsPageTwoEnabled(item);
        case 3:
            return IsPageThreeEnabled(item);
        case 4:
            return IsPageFourEnabled(item);
        default:
            return true;
    }
}

int CFeatureViewRules::GetItemShowCmd(int page, int item) {
    if (page == kCompactPage && item == kEmergencyMicSenseRow) {
        return kShow;
    }
    ToLogicalItem(page, item);
    bool shown = true;
    switch (page) {
        case 1:
            shown = false;
            break;
        case 2:
            shown = item == 5 || item == 6 || item == 19 || item == 21 || item == 34 || item > 38;
            break;
        case 3:
            shown = item == 0 || item == 1 || item == 3 || item == 14 || item == 19 ||
                    item == 21 || (item >= 24 && item <= 30) || item > 33;
            break;
        case 4:
            shown = item == 0 || item == 1 || item > 23;
            break;
        default:
            break;
    }
    return shown ? kShow : kHide;
}

bool CFeatureViewRules::IsPowerOnTextReadOnly() {
    return FeatureByte(fb::kMessageType) == kCharZero &&
           IsWordBitClear(fb::kWord110, fb::kMessageTextSourceBit);
}

bool CFeatureViewRules::IsDataInitialOn() {
    return IsWordBitClear(fb::kWord142, fb::kDataInitialBit);
}

void CFeatureViewRules::SetFlag108Bit0(int value) {
    SetWordBit(fb::kWord108, fb::kOffHookDecodeBit, value != 1);
}
