// The COM-port rules of the optional features: which functions each port may take, the texts and
// states of the COM-port grid, and what storing a cell changes elsewhere.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/features/OptBoardViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace fb = feature_block;

namespace {

constexpr int kPortableRadio = CRadioModel::kPortableRadio;
constexpr int kMobileRadio = CRadioModel::kMobileRadio;
constexpr std::uint8_t kNone = fb::kUnset;
// This is a list value, not a stored byte: the port byte takes its low eight bits, and one bit in
// word 110 tells the variant from plain '3'.
constexpr int kVariant = CFeatureViewRules::kComFunctionThreeVariant;

// The settings byte: bits 0-3 the baud-rate index, bits 4-5 column 3, bit 6 column 2.
constexpr std::uint8_t kBaudMask = 0x0F;
constexpr std::uint8_t kColumn3Mask = 0x30;
constexpr int kColumn3Shift = 4;
constexpr std::uint8_t kColumn2Bit = 0x40;
constexpr std::uint8_t kBaud4800 = 2;
constexpr std::uint8_t kBaud9600 = 3;
constexpr std::uint8_t kColumn3Two = 2;
constexpr int kBaudRateCount = 5;

// The function list, in list order.
struct ComFunction {
    int value;
    int textNumber;
};
constexpr int kVariantText = 10041548;
constexpr int kVariantShownText = 10041552;
// GetComGridChoices offers the entries in this order, while stored bytes are matched by value, so
// reordering changes only the list. A new entry also needs a decision in IsLeftOutOfPort, or it
// appears on all ports that have a list.
constexpr std::array<ComFunction, 8> kFunctions{{
    {kNone, 10029001},
    {'0', 10041510},
    {'1', 10041511},
    {'2', 10041512},
    {'3', 10041544},
    {kVariant, kVariantText},
    {'4', 10041545},
    {'6', 10041556},
}};
constexpr std::array<ComboVocabularyEntry, 2> kColumn2Choices{{{10071024, 1}, {10043501, 0}}};
constexpr std::array<const char*, 2> kColumn3Texts{"1", "2"};
// Runs parallel to kColumn3Texts: a stored 0 reads "1" and a stored 2 reads "2". The two-bit field
// can also hold 1 and 3, which have no text and leave the cell blank.
constexpr std::array<int, 2> kColumn3Values{0, kColumn3Two};
// The position is the stored index, so "9600" at position 3 has to agree with kBaud9600.
// Reordering the texts would change the meaning of settings already saved.
constexpr std::array<const char*, kBaudRateCount> kBaudRateTexts{"1200", "2400", "4800", "9600",
                                                                 "19200"};

// The model's answers to the COM-port questions.
constexpr bool kShowsVariantText = false;
// These port flags feed IsLeftOutOfPort. With the values here the variant is missing from the list
// of port 0 but stays in that of port 1.
constexpr bool kNoThreeVariantOnPort0 = true;
constexpr bool kNoOneOnPort1 = false;
constexpr bool kSixOnPort1 = false;
constexpr bool kNoThreeVariantOnPort1 = false;
constexpr bool kOneAt4800 = false;
constexpr bool kPlainThreeSettings = false;
constexpr bool kCopiesPortToCommonArea = false;
constexpr bool kCleansKeysOnPortChange = false;
constexpr bool kAuxPortsFollowComPorts = false;
constexpr bool kSubLcdDefaultOne = true;
constexpr bool kTwoPortRows = true;
constexpr bool kOnePortRow = false;

// What function '1' leaving a port takes with it.
constexpr int kComFunctionOneKey = 42;
constexpr std::uint8_t kSubLcdNeedingPort = '4';
constexpr std::uint8_t kSubLcdDefault = '1';
constexpr std::uint8_t kPin11WithComFunctionOne = '3';
constexpr int kFeaturePortPage = 4;
constexpr int kFeatureKeyPage = 2;
constexpr int kWholePage = -1;
// The AUX ports a COM port takes over on models where they follow.
constexpr int kAuxPortsOfPort1First = 6;
constexpr int kAuxPortsOfPort1Last = 7;
constexpr int kAuxRtsCtsFirst = 1;
constexpr int kAuxRtsCtsLast = 2;

// Gives an empty span when the block is too short to hold both bytes of word 110. Callers test for
// empty once and then index without further checks.
std::span<std::uint8_t> Features() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().FeatureBlock;
    return block.size() > fb::kWord110 + 1 ? block : std::span<std::uint8_t>();
}

// Function and settings bytes repeat at the same stride, so port 2 lies two strides after port 0.
// Neither helper checks the range; a port from outside must pass IsValidPort first.
std::size_t FunctionByte(int port) {
    return fb::kFirstPortFunction + fb::kPortStride * static_cast<std::size_t>(port);
}

std::size_t SettingsByte(int port) {
    return fb::kFirstPortSettings + fb::kPortStride * static_cast<std::size_t>(port);
}

// The bit reads inverted: set stands for plain '3', clear for the variant. There is one bit for
// all ports, not one for each.
bool IsVariantBitSet(std::span<const std::uint8_t> features) {
    return (byteorder::ReadLe16(features, fb::kWord110) & fb::kComFunction3VariantBit) != 0;
}

bool IsValidPort(int port) {
    return port >= 0 && port < fb::kPortCount;
}

// A port whose cells the grid has no list for: ports 1 and 2 of a portable radio.
bool HasNoList(int port) {
    return !IsValidPort(port) ||
           (port != 0 && CRadioModel::Instance().GetRadioType() == kPortableRadio);
}

// Decides by port and radio type alone, apart from '4' on port 2. With the flags above, port 0 of
// a mobile radio keeps only "none" and '2', while a portable keeps "none", '1', '2' and '3'.
bool IsLeftOutOfPort(int port, int value) {
    const CRadioModel& model = CRadioModel::Instance();
    switch (port) {
        case 0:
            if (model.GetRadioType() == kMobileRadio &&
                (value == '1' || value == '3' || value == kVariant)) {
                return true;
            }
            return (kNoThreeVariantOnPort0 && value == kVariant) || value == '4' || value == '6';
        case 1:
            return (kNoOneOnPort1 && value == '1') || value == '4' || (value == '6' && !kSixOnPort1) ||
                   (kNoThreeVariantOnPort1 && value == kVariant);
        default:
            // Function '4' on port 2 depends on '3' being in use on another port. SetComPortCell
            // keeps the same rule from the other side by resetting port 2 when port 1 gives up
            // '3'.
            return (value == '4' && !CFeatureViewRules::IsFunctionOnOtherComPort('3', 2)) ||
                   value == '6';
    }
}

int FunctionTextNumber(const ComFunction& function) {
    if (function.value == kVariant && !kShowsVariantText) {
        return kVariantShownText;
    }
    return function.textNumber;
}

// Bit 7 is the only settings bit that survives. The rest becomes 0x40 for column 2, 0x20 for
// column 3 and 3 for 9600 baud, so a settings byte of 0x80 turns into 0xE3.
void ResetPort2(std::span<std::uint8_t> features) {
    features[FunctionByte(2)] = kNone;
    std::uint8_t& settings = features[SettingsByte(2)];
    settings = static_cast<std::uint8_t>((settings & ~(kBaudMask | kColumn3Mask)) | kColumn2Bit |
                                         kBaud9600 | (kColumn3Two << kColumn3Shift));
}

// Port 1 counts only when it is available, and port 2 only on radios that are not portable, so a
// byte left in a port the radio can't use does not count as a function in use.
bool IsFunctionOnAnyPort(std::span<const std::uint8_t> features, std::uint8_t code) {
    const bool mobileOrMore = CRadioModel::Instance().GetRadioType() != kPortableRadio;
    return features[FunctionByte(0)] == code ||
           (CFeatureViewRules::IsComPortAvailable(1) && features[FunctionByte(1)] == code) ||
           (mobileOrMore && features[FunctionByte(2)] == code);
}

// The settings a new function brings.
void SetDefaultSettings(std::uint8_t& settings, std::uint8_t function, std::uint8_t port1Settings,
                        bool variantBitSet) {
    const int radioType = CRadioModel::Instance().GetRadioType();
    // Function '4' takes its column 2 bit from port 1. This overrides the bit that SetComPortCell
    // has just set for a changed function.
    if (function == '4') {
        settings = static_cast<std::uint8_t>((settings & ~kColumn2Bit) | (port1Settings & kColumn2Bit));
    }
    std::uint8_t baud = kBaud9600;
    std::uint8_t column3 = kColumn3Two;
    if (function == '1') {
        // On a mobile radio function '1' starts at 4800 baud with column 3 at 0, so the low six
        // bits become 0x02. Functions other than '1' start at 9600 with column 3 at 2, which gives
        // 0x23.
        baud = radioType == kMobileRadio || kOneAt4800 ? kBaud4800 : kBaud9600;
        column3 = 0;
    } else if (kPlainThreeSettings && radioType == kPortableRadio && function == '3' &&
               !variantBitSet) {
        baud = 0;
        column3 = 0;
    }
    // Both fields are cleared before the new values go in, since OR alone would leave old bits
    // behind. Bits 6 and 7 pass through unchanged.
    settings = static_cast<std::uint8_t>((settings & ~(kBaudMask | kColumn3Mask)) | baud |
                                         (column3 << kColumn3Shift));
}

}  // namespace

bool CFeatureViewRules::IsComFunctionThreeOnPortOne() {
    return FindComPortFunction('3') == 1;
}

// The result is the number of rows, counted from port 0. Port 2 can still have stored values that
// the other rules here read and reset, even when it has no row.
int CFeatureViewRules::GetComGridPortRows() {
    if (kTwoPortRows) {
        return 2;
    }
    return kOnePortRow ? 1 : fb::kPortCount;
}

// With wholePort set, the cell is judged by the port's function and availability alone. Without
// it, the tighter rules for single cells apply to columns 2 and 3.
bool CFeatureViewRules::IsComGridCellEnabled(int port, int column, bool wholePort) {
    const std::span<const std::uint8_t> features = Features();
    if (features.empty() || !IsValidPort(port)) {
        return false;
    }
    const bool available = IsComPortAvailable(port);
    const std::uint8_t function = features[FunctionByte(port)];
    switch (column) {
        case kComFunctionColumn:
            return available;
        case kComSettingColumn:
            if (function == kNone) {
                return false;
            }
            if (wholePort) {
                return available;
            }
            // As a single cell, column 2 is open only for function '1' on a port other than 0.
            return port != 0 && available && function == '1';
        case kComSettingColumn3:
            // Column 3 has no use without a function or with '4'. On a mobile radio the single
            // cell of port 0 is closed too, though the whole-port question can still answer yes.
            if (function == kNone || function == '4' ||
                (!wholePort && port == 0 && CRadioModel::Instance().GetRadioType() == kMobileRadio)) {
                return false;
            }
            return available;
        case kComBaudRateColumn:
            return function != kNone && function != '4' && available;
        default:
            return false;
    }
}

// Fills two parallel lists, where values[i] is what SetComPortCell expects when texts[i] is
// picked. A port without a list returns -1; a column not known here returns 0 with both lists
// empty.
int CFeatureViewRules::GetComGridChoices(std::vector<std::string>& texts, std::vector<int>& values,
                                         int column, int port) {
    texts.clear();
    values.clear();
    if (HasNoList(port)) {
        return -1;
    }
    const auto add = [&](std::string text, int value) {
        texts.push_back(std::move(text));
        values.push_back(value);
    };
    switch (column) {
        case kComFunctionColumn: {
            const bool firstModel = CRadioModel::Instance().IsFirstModel();
            for (const ComFunction& function : kFunctions) {
                // Other ports are searched for the low byte, because that is what a port stores.
                // The variant's own value would not fit in a byte.
                const auto code = static_cast<std::uint8_t>(function.value & 0xFF);
                // A function in use on another port is left out, so the list does not offer it
                // twice. The first model also lacks '2' on all ports.
                if (IsLeftOutOfPort(port, function.value) || (firstModel && function.value == '2') ||
                    IsFunctionOnOtherComPort(code, port)) {
                    continue;
                }
                add(Text(FunctionTextNumber(function)), function.value);
            }
            break;
        }
        case kComSettingColumn:
            for (const ComboVocabularyEntry& entry : kColumn2Choices) {
                add(Text(entry.textNumber), entry.value);
            }
            break;
        case kComSettingColumn3:
            for (std::size_t index = 0; index < kColumn3Texts.size(); ++index) {
                add(kColumn3Texts[index], kColumn3Values[index]);
            }
            break;
        case kComBaudRateColumn:
            for (int index = 0; index < kBaudRateCount; ++index) {
                add(kBaudRateTexts[static_cast<std::size_t>(index)], index);
            }
            break;
        default:
            break;
    }
    return static_cast<int>(values.size());
}

void CFeatureViewRules::GetComGridCellText(std::string& text, int port, int column) {
    text.clear();
    const std::span<const std::uint8_t> features = Features();
    if (features.empty() || HasNoList(port)) {
        return;
    }
    const std::uint8_t function = features[FunctionByte(port)];
    const std::uint8_t settings = features[SettingsByte(port)];
    switch (column) {
        case kComFunctionColumn: {
            // The byte '3' serves both forms, so the clear bit in word 110 has to turn it into the
            // variant before the table is searched. A byte with no entry leaves the text empty.
            const int value = function == '3' && !IsVariantBitSet(features) ? kVariant : function;
            for (const ComFunction& entry : kFunctions) {
                if (entry.value == value) {
                    text = Text(FunctionTextNumber(entry));
                }
            }
            break;
        }
        case kComSettingColumn: {
            const int value = (settings & kColumn2Bit) != 0 ? 1 : 0;
            for (const ComboVocabularyEntry& entry : kColumn2Choices) {
                if (entry.value == value) {
                    text = Text(entry.textNumber);
                }
            }
            break;
        }
        case kComSettingColumn3: {
            const int value = (settings & kColumn3Mask) >> kColumn3Shift;
            for (std::size_t index = 0; index < kColumn3Values.size(); ++index) {
                if (kColumn3Values[index] == value) {
                    text = kColumn3Texts[index];
                }
            }
            break;
        }
        case kComBaudRateColumn: {
            const int index = settings & kBaudMask;
            // Four bits can hold 0 to 15 but only 0 to 4 have a text. A larger index leaves the
            // cell blank and is not read past the table.
            if (index < kBaudRateCount) {
                text = kBaudRateTexts[static_cast<std::size_t>(index)];
            }
            break;
        }
        default:
            break;
    }
}

// Stores the value, announces the change, then carries a changed function over to the pin, key and
// sub LCD settings. It returns 1 on all paths, including an invalid port or column, so the result
// does not tell whether anything was stored.
int CFeatureViewRules::SetComPortCell(int column, int port, int value) {
    const std::span<std::uint8_t> features = Features();
    if (features.empty() || !IsValidPort(port)) {
        return 1;
    }
    // Must be read before the switch overwrites the byte; the follow-up steps compare against it.
    const std::uint8_t old = features[FunctionByte(port)];
    std::uint8_t& settings = features[SettingsByte(port)];
    switch (column) {
        case kComFunctionColumn: {
            const auto function = static_cast<std::uint8_t>(value & 0xFF);
            features[FunctionByte(port)] = function;
            // The bit is rewritten when '3' arrives or leaves. Replacing '3' with another function
            // sets it again, so no trace of the variant stays behind.
            if (function == '3' || old == '3') {
                std::uint16_t word = byteorder::ReadLe16(features, fb::kWord110);
                word = value == kVariant
                           ? static_cast<std::uint16_t>(word & ~fb::kComFunction3VariantBit)
                           : static_cast<std::uint16_t>(word | fb::kComFunction3VariantBit);
                byteorder::WriteLe16(features, fb::kWord110, word);
            }
            // Only a real change turns column 2 on. Picking the same function again keeps that
            // bit, but the call below still puts baud rate and column 3 back to their defaults.
            if (function != old) {
                settings = static_cast<std::uint8_t>(settings | kColumn2Bit);
            }
            SetDefaultSettings(settings, function, features[SettingsByte(1)],
                               IsVariantBitSet(features));
            // Function '4' needs '3' on another port, so taking '3' off port 1 clears port 2 as
            // well. The new byte is already stored here, so the search sees the ports as they are
            // now.
            if (port == 1 && old == '3' && function != '3' && IsFunctionOnAnyPort(features, '4')) {
                ResetPort2(features);
            }
            break;
        }
        case kComSettingColumn:
            settings = static_cast<std::uint8_t>((value & 1) != 0 ? settings | kColumn2Bit
                                                                  : settings & ~kColumn2Bit);
            break;
        case kComSettingColumn3:
            // The value is shifted and then masked, so a bad number can't spill into the
            // neighbouring fields: 2 becomes 0x20, and 5 would be cut to 0x10.
            settings = static_cast<std::uint8_t>((settings & ~kColumn3Mask) |
                                                 ((value << kColumn3Shift) & kColumn3Mask));
            break;
        case kComBaudRateColumn:
            settings = static_cast<std::uint8_t>((settings & ~kBaudMask) | (value & kBaudMask));
            break;
        default:
            return 1;
    }
    const int radioType = CRadioModel::Instance().GetRadioType();
    if (kCopiesPortToCommonArea && radioType == kPortableRadio && port == 0) {
        CMemory::Instance().SyncFeatureToCommonArea();
    }
    CViewNotifier& notifier = CViewNotifier::Instance();
    // Both signals go out for changes in all four columns, even when the same value was stored
    // again.
    emit notifier.FeatureViewComGridChanged();
    emit notifier.FeatureViewPageChanged(kFeaturePortPage);

    const std::uint8_t function = features[FunctionByte(port)];
    // Edits of the other three columns end here, and so does a switch that leaves the function
    // byte as it was, such as '3' to its variant.
    if (function == old) {
        return 1;
    }
    CZoneManage& zones = CZoneManage::Instance();
    zones.RefreshSpecialView();
    zones.ReloadDfcView();
    // Looks at port 0 whichever port was edited. On a portable radio with '1' there, pin 11 is
    // given '3' before the views that depend on it are refreshed.
    if (radioType == kPortableRadio && features[FunctionByte(0)] == '1') {
        COptBoardViewRules::SetPin11Function(kPin11WithComFunctionOne);
        zones.RefreshOptionDependentViews();
    }
    if (old == '1') {
        OnComFunctionOneRemoved();
        emit notifier.FeatureViewItemChanged(kFeatureKeyPage, kWholePage);
    }
    // This view is refreshed both when '1' arrives and when it leaves; the clean-up above runs
    // only when it leaves.
    if (old == '1' || function == '1') {
        zones.RefreshLuGpsDataView();
    }
    if (kCleansKeysOnPortChange) {
        CMemory::Instance().ClearKeysOnFeatureChange();
        zones.RefreshKeyView();
    }
    if (kAuxPortsFollowComPorts) {
        if (port == 1 && features[FunctionByte(1)] != kNone) {
            CExtFuncViewRules::ResetPorts(kAuxPortsOfPort1First, kAuxPortsOfPort1Last);
        }
        const bool rtsCtsOn = (byteorder::ReadLe16(features, fb::kWord110) & fb::kRtsCtsBit) == 0;
        if (rtsCtsOn && IsComFunctionThreeOnPortOne()) {
            CExtFuncViewRules::ResetPorts(kAuxRtsCtsFirst, kAuxRtsCtsLast);
        }
        zones.RefreshExtFuncView();
    }
    return 1;
}

// Takes key function 42 off the keys first, which happens even if the feature block is too short
// for the rest.
void CFeatureViewRules::OnComFunctionOneRemoved() {
    CKeyViewRules::UnassignFunction(kComFunctionOneKey);
    const std::span<std::uint8_t> features = Features();
    // Only a sub LCD value of '4' depends on the lost function; it falls back to '1'. Other values
    // stay as they are.
    if (!features.empty() && features[fb::kSubLcdDisplay] == kSubLcdNeedingPort) {
        features[fb::kSubLcdDisplay] = kNone;
        if (kSubLcdDefaultOne) {
            features[fb::kSubLcdDisplay] = kSubLcdDefault;
        }
    }
}
