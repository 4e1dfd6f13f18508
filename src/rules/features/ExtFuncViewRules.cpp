/*
 * Reads and changes the external function ports and the option board choice, both kept in
 * ExtFunctionBlock. Port queries test HasPorts before reading direction bits and function codes,
 * while changes go through WritableBlock, which is empty unless the used part of the block is
 * complete. CheckZoneChannels uses the run from GetPortCodeRun to decide how much of the channel
 * list to verify. SetOptionBoard stores the choice, may ask and roll back, and then resets the
 * settings that depend on the board: key functions, the second COM port, PTT ID and emergency ID,
 * telling the views as it goes.
 */
#include "rules/features/ExtFuncViewRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/EmerViewRulesLayout.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace xb = ext_function_block;

namespace {

constexpr std::size_t kFirstPortFunction = xb::kFirstPortFunction;
constexpr std::size_t kDirectionMask = xb::kDirectionMask;
constexpr int kPortableRadio = CRadioModel::kPortableRadio;

// The channel-select input functions, in the order their run must be filled.
constexpr std::string_view kChannelSelectCodes = "3456";
// Bit i stands for the i-th code, so these are the masks without a gap: '3' and '4' give 3, which
// is listed, while '3' and '5' give 5, which is not.
constexpr std::array kRuns{0, 1, 3, 7, 15};

// The ports whose inputs the ignition warning asks about.
constexpr std::array kIgnitionPorts{0, 1, 6, 8};

// ExtChannelListBlock: zone + 1 and channel + 1 per entry, 0xFF unset.
constexpr std::size_t kListEntrySize = xb::kChannelListEntrySize;
constexpr std::uint8_t kUnset = xb::kUnset;

// The option board choices and what a change of board takes away.
constexpr int kNoBoard = 0;
constexpr int kBoardType1 = 1;
constexpr int kBoardType2 = 2;
constexpr int kBoardType4 = 4;
constexpr int kBoardChangeQuestion = 10026028;
constexpr std::array kBoardType4KeyFunctions{1, 64, 89};
constexpr unsigned kAllFrequencyRangeFlags = 7;
constexpr std::uint8_t kOpt1AfterBoardType2 = '1';
// The second COM port of the optional features: column 1 (its function) of port 1.
constexpr int kSecondComPort = 1;
constexpr int kComFunctionColumn = 1;
// What board type 2 brings: the analogue emergency ID kind and PTT ID type '2'.
constexpr std::uint8_t kBoardType2Setting = '2';
constexpr std::uint8_t kPttIdWithoutBoard = '0';
constexpr int kEmergencyIdPage = 1;
constexpr int kEmergencyIdKindItem = 1;
constexpr int kOpt1Item = 1;
constexpr int kOpt11Item = 2;

// Signalling-mode port defaults (SignallingBlock byte 153) on models whose ports follow the
// signalling mode; the served model's do not.
constexpr bool kPortsFollowSignallingMode = false;
constexpr std::size_t kSignallingPortBinding = 153;
struct PortDefault {
    int port;
    char code;
};
constexpr std::array<PortDefault, 4> kFirstSignallingPorts{{{0, '='}, {3, '>'}, {4, '?'}, {5, '<'}}};
// Shares no port with the first table, so both can be applied one after the other without
// overwriting.
constexpr std::array<PortDefault, 4> kSecondSignallingPorts{{{1, 'N'}, {2, 'M'}, {6, 'L'}, {7, 'K'}}};

// The input-flag defaults of models that keep unused logic rows switched off; not this one.
constexpr bool kDefaultsUnusedFlagRows = false;
constexpr std::array kFlagRowFunctions{'0', '1', '2'};
constexpr std::uint8_t kUnusedFlagRowBits = 0x07;

std::span<const std::uint8_t> ExtFunctionBlock() {
    return CMemory::Instance().Sections().ExtFunctionBlock;
}

// The size is tested once for the whole used part. Callers need only check for an empty span and
// may then index any field within it.
std::span<std::uint8_t> WritableBlock() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    return block.size() >= xb::kUsedSize ? block : std::span<std::uint8_t>();
}

// The offset must leave room for two bytes; nothing is checked here. For bit 3 the mask is 0x0008,
// so clearing it in 0x00FF leaves 0x00F7.
void SetWordBit(std::span<std::uint8_t> block, std::size_t offset, int bit, bool set) {
    std::uint16_t word = byteorder::ReadLe16(block, offset);
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    word = set ? static_cast<std::uint16_t>(word | mask) : static_cast<std::uint16_t>(word & ~mask);
    byteorder::WriteLe16(block, offset, word);
}

// The bytes of the three boards for a choice: fitted 0 or not fitted 255.
struct BoardBytes {
    std::uint8_t type1;
    std::uint8_t type2;
    std::uint8_t type4;
    bool operator==(const BoardBytes&) const = default;
};

// At most one board is fitted at a time: choice 2 gives 255, 0, 255 and choice 0 gives 255 three
// times. For an unknown choice such as 3 it answers false and leaves the output untouched.
bool BoardBytesOf(int choice, BoardBytes& bytes) {
    const auto fitted = [choice](int type) { return choice == type ? xb::kFitted : kUnset; };
    if (choice != kNoBoard && choice != kBoardType1 && choice != kBoardType2 &&
        choice != kBoardType4) {
        return false;
    }
    bytes = {fitted(kBoardType1), fitted(kBoardType2), fitted(kBoardType4)};
    return true;
}

void ShowOptionSettingsAgain() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    emit notifier.OptBoardViewItemChanged(kOpt1Item);
    emit notifier.OptBoardViewItemChanged(kOpt11Item);
}

void ClearSecondComPort() {
    CFeatureViewRules::SetComPortCell(kComFunctionColumn, kSecondComPort, kUnset);
}

// Covers the two-byte direction mask and the function codes of all ports. It has to hold before
// IsInput or IsCarriedByAnInput is called, as they index unchecked.
bool HasPorts(std::span<const std::uint8_t> block) {
    return block.size() >= kDirectionMask + 2 &&
           block.size() >= kFirstPortFunction + CExtFuncViewRules::kPortCount;
}

// A set bit means input: a mask of 0x0005 makes ports 0 and 2 inputs and the others outputs.
bool IsInput(std::span<const std::uint8_t> block, int port) {
    return ((byteorder::ReadLe16(block, kDirectionMask) >> port) & 1) != 0;
}

bool IsCarriedByAnInput(std::span<const std::uint8_t> block, char code) {
    for (int port = 0; port < CExtFuncViewRules::kPortCount; ++port) {
        if (IsInput(block, port) &&
            block[kFirstPortFunction + static_cast<std::size_t>(port)] == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The input argument must be exactly 1 for inputs or 0 for outputs, since it is compared with the
// direction bit. exceptPort lets a port be left out of its own search; -1 leaves out none.
// Portable radios answer 0 whatever the block holds.
int CExtFuncViewRules::IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort) {
    if (CRadioModel::Instance().GetRadioType() == kPortableRadio) {
        return 0;
    }
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    for (int port = 0; port < kPortCount; ++port) {
        const int isInput = IsInput(block, port) ? 1 : 0;
        if (port != exceptPort && isInput == input &&
            block[kFirstPortFunction + static_cast<std::size_t>(port)] == code) {
            return 1;
        }
    }
    return 0;
}

int CExtFuncViewRules::GetPortCodeRun() {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    // Collects one bit per channel-select code found on an input. A code on an output port does
    // not count, nor does it matter which input carries it.
    int mask = 0;
    for (std::size_t i = 0; i < kChannelSelectCodes.size(); ++i) {
        if (IsCarriedByAnInput(block, kChannelSelectCodes[i])) {
            mask |= 1 << i;
        }
    }
    for (const int run : kRuns) {
        if (mask == run) {
            return run;
        }
    }
    return kBrokenRun;
}

// Fills a flag for each port but returns the ignition answer, which looks at ports 0, 1, 6 and 8
// only. With port 3 as the sole input, its flag is 1 and the result is 0. A short block gives
// zeros throughout.
int CExtFuncViewRules::GetInputPorts(std::span<int, kPortCount> flags) {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    for (int port = 0; port < kPortCount; ++port) {
        flags[static_cast<std::size_t>(port)] = HasPorts(block) && IsInput(block, port) ? 1 : 0;
    }
    return GetInputPorts();
}

int CExtFuncViewRules::GetInputPorts() {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    for (const int port : kIgnitionPorts) {
        if (IsInput(block, port)) {
            return 1;
        }
    }
    return 0;
}

int CExtFuncViewRules::CheckZoneChannels() {
    const int run = GetPortCodeRun();
    const std::span<const std::uint8_t> list = CMemory::Instance().Sections().ExtChannelListBlock;
    const CZoneManage& zones = CZoneManage::Instance();
    // The run mask serves directly as the number of entries: codes '3' and '4' on inputs give 3,
    // so entries 0 to 2 are checked, and all four codes give 15.
    for (int entry = 0; entry < run; ++entry) {
        const std::size_t offset = static_cast<std::size_t>(entry) * kListEntrySize;
        if (list.size() < offset + kListEntrySize) {
            break;  // a model without the list has nothing to check
        }
        const std::uint8_t zone = list[offset];
        const std::uint8_t channel = list[offset + 1];
        // An entry with both bytes unset is unused and passes; one with only one of them set fails
        // below.
        if (zone == kUnset && channel == kUnset) {
            continue;
        }
        // The list counts zones and channels from 1 and the zone model from 0, so zone 1, channel
        // 5 is looked up as 0, 4.
        if (zone == kUnset || channel == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 0;
        }
    }
    return 1;
}

void CExtFuncViewRules::ResetPorts(int first, int last) {
    const std::span<std::uint8_t> block = WritableBlock();
    if (block.empty()) {
        return;
    }
    // The range is cut to the existing ports, so a caller may pass wider limits, and a last below
    // first changes nothing.
    for (int port = std::max(first, 0); port <= std::min(last, kPortCount - 1); ++port) {
        // A reset port becomes an input without a function; its level and switch bits are set as
        // well.
        SetWordBit(block, xb::kDirectionMask, port, true);
        block[xb::kFirstPortFunction + static_cast<std::size_t>(port)] = kUnset;
        SetWordBit(block, xb::kLevelMask, port, true);
        SetWordBit(block, xb::kSwitchMask, port, true);
        block[xb::kFirstPortTime + static_cast<std::size_t>(port)] = kUnset;
        ApplyInputFlagDefaults();
    }
}

void CExtFuncViewRules::UpdateForDfcMode() {
    // Only models whose ports follow the signalling mode take defaults here; this model's ports
    // keep what the user set.
    if (!kPortsFollowSignallingMode) {
        return;
    }
    const std::span<std::uint8_t> block = WritableBlock();
    const std::span<const std::uint8_t> signalling = CMemory::Instance().Sections().SignallingBlock;
    if (block.empty() || signalling.size() <= kSignallingPortBinding) {
        return;
    }
    // Clearing the ports first leaves those outside the chosen table without a function, whatever
    // they held before.
    ResetPorts(0, xb::kEightPortCount - 1);
    const std::uint8_t mode = signalling[kSignallingPortBinding];
    const auto apply = [&block](std::span<const PortDefault> defaults) {
        for (const PortDefault& entry : defaults) {
            block[xb::kFirstPortFunction + static_cast<std::size_t>(entry.port)] =
                static_cast<std::uint8_t>(entry.code);
        }
    };
    // Mode '3' meets both this test and the next, so it takes both tables; any other mode outside
    // '1' and '2' leaves the ports reset.
    if (mode == '1' || mode == '3') {
        apply(kFirstSignallingPorts);
    }
    if (mode == '2' || mode == '3') {
        apply(kSecondSignallingPorts);
    }
}

void CExtFuncViewRules::ApplyInputFlagDefaults() {
    const std::span<std::uint8_t> block = WritableBlock();
    if (!kDefaultsUnusedFlagRows || block.empty()) {
        return;
    }
    for (std::size_t index = 0; index < kFlagRowFunctions.size(); ++index) {
        // Asks for inputs only, with no port left out: a row is switched off when no input carries
        // its function.
        if (IsPortFunctionAssigned(static_cast<std::uint8_t>(kFlagRowFunctions[index]), 1, -1) ==
            0) {
            const std::size_t row = xb::kFlagRowBase + xb::kFirstFlagRow + 1 + index;
            block[row] = static_cast<std::uint8_t>(block[row] | kUnusedFlagRowBits);
        }
    }
}

// ---- The option board.

int CExtFuncViewRules::IsOptionCodeNone(int code) {
    return code == 0 ? 1 : 0;
}

// Answers 1 when the choice was taken, and 0 for an unknown choice, a short block or a refused
// question. The order matters: the new bytes are stored, the question may restore the old ones,
// and the dependent settings are touched only after that.
int CExtFuncViewRules::SetOptionBoard(int choice, QWidget* owner) {
    const std::span<std::uint8_t> block = WritableBlock();
    BoardBytes after{};
    if (block.empty() || !BoardBytesOf(choice, after)) {
        return 0;
    }
    // Kept both for the roll back and for telling which boards changed.
    const BoardBytes before{block[xb::kOptionBoardType1], block[xb::kOptionBoardType2],
                            block[xb::kOptionBoardType4]};
    block[xb::kOptionBoardType1] = after.type1;
    block[xb::kOptionBoardType2] = after.type2;
    block[xb::kOptionBoardType4] = after.type4;
    CViewNotifier& notifier = CViewNotifier::Instance();
    const bool type4Changed = before.type4 != after.type4;
    // The question comes up only when board type 4 is added or removed. A null owner skips it, and
    // the change goes through unasked.
    if (type4Changed && owner != nullptr &&
        CMessage::Instance().ShowWarningOkCancelId(owner, kBoardChangeQuestion) != msgbox::kIdOk) {
        block[xb::kOptionBoardType1] = before.type1;
        block[xb::kOptionBoardType2] = before.type2;
        block[xb::kOptionBoardType4] = before.type4;
        // The bytes are back at their old values by now, so the views that showed the new choice
        // read the old one again.
        emit notifier.ExtFuncViewItemChanged(kOptionBoardPage, 0);
        emit notifier.OptBoardViewItemChanged(0);
        return 0;
    }
    CZoneManage& zones = CZoneManage::Instance();
    if (before.type1 != after.type1) {
        if (before.type1 == kUnset) {
            block[xb::kOpt11] = kUnset;
            ShowOptionSettingsAgain();
        }
        zones.RefreshRecordEditViews();
        ClearSecondComPort();
    }
    // Reached on every accepted call, even when the choice equals the stored one, so both option
    // settings are cleared each time.
    block[xb::kOpt1] = kUnset;
    block[xb::kOpt11] = kUnset;
    ShowOptionSettingsAgain();
    if (type4Changed) {
        ClearSecondComPort();
        // Applies in both directions, when board type 4 comes as well as when it goes.
        for (const int function : kBoardType4KeyFunctions) {
            CKeyViewRules::UnassignFunction(function);
        }
        zones.RefreshKeyView();
        zones.UpdateFrequencyRangeFlagsAll(kAllFrequencyRangeFlags);
        zones.RefreshChannelEditView();
        zones.RefreshRepInfoView();
        zones.RefreshNetChEditView();
    }
    const bool type2Changed = before.type2 != after.type2;
    // On a portable radio a change of board type 2 also empties the second COM port; on other
    // radios that port keeps its function here.
    if (type2Changed && CRadioModel::Instance().GetRadioType() == kPortableRadio) {
        ClearSecondComPort();
    }
    // Changed and now unset means the board was taken out, for example by going from choice 2 to 0
    // or 1.
    if (type2Changed && after.type2 == kUnset) {
        TakeBackBoardType2Settings();
    } else if (type2Changed && before.type2 == kUnset) {
        // Must follow the general clearing of kOpt1 above, which would otherwise wipe this value.
        // The views are told once more because they were last told of the cleared one.
        block[xb::kOpt1] = kOpt1AfterBoardType2;
        ShowOptionSettingsAgain();
        CFeatureViewRules::SetPttIdType(kBoardType2Setting);
    }
    return 1;
}

void CExtFuncViewRules::TakeBackBoardType2Settings() {
    namespace eb = emergency_block;
    const std::span<std::uint8_t> emergency = CMemory::Instance().Sections().EmergencyBlock;
    // Only the value that came with the board is taken back. Any other emergency ID kind is kept,
    // and the views are then not notified.
    if (emergency.size() > eb::kAnalogIdKind && emergency[eb::kAnalogIdKind] == kBoardType2Setting) {
        emergency[eb::kAnalogIdKind] = kUnset;
        CViewNotifier& notifier = CViewNotifier::Instance();
        emit notifier.EmerViewItemChanged(kEmergencyIdPage, kEmergencyIdKindItem);
        emit notifier.EmerViewPageChanged(kEmergencyIdPage);
    }
    const std::span<const std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    // The same rule for the PTT ID type: '2' goes back to '0', and a different type stays.
    if (features.size() > feature_block::kPttIdType &&
        features[feature_block::kPttIdType] == kBoardType2Setting) {
        CFeatureViewRules::SetPttIdType(kPttIdWithoutBoard);
    }
}
