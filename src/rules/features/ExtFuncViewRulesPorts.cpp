// The AUX port grid of the extended function screen: the function lists of inputs and outputs,
// which codes a port may take, the cell texts and states, and the commit of a cell.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace xb = ext_function_block;

namespace {

using Rules = CExtFuncViewRules;
using Choice = ComboVocabularyEntry;

// Held as an int so that it compares directly with choice values and with codes widened from a
// byte.
constexpr int kNone = xb::kUnset;

// Function codes are single characters, and they mean something only together with the port's
// direction: '0' here and '0' in the output list are different functions with different texts. The
// order of the entries is the order in which GetPortCellChoices offers them.
constexpr std::array<Choice, 26> kInputFunctions{{
    {10029001, kNone}, {10124013, '0'}, {10124014, '1'}, {10124015, '2'}, {10121501, '3'},
    {10121502, '4'},   {10121503, '5'}, {10121504, '6'}, {10121505, '7'}, {10121506, '8'},
    {10121507, '9'},   {10121508, ':'}, {10121509, ';'}, {10070001, '<'}, {10121510, '='},
    {10121511, '>'},   {10121512, '?'}, {10121514, 'A'}, {10121515, 'B'}, {10102003, 'D'},
    {10102004, 'E'},   {10102005, 'F'}, {10121567, 'K'}, {10121568, 'L'}, {10121569, 'M'},
    {10121570, 'N'},
}};
constexpr std::array<Choice, 15> kOutputFunctions{{
    {10029001, kNone}, {10121520, '0'}, {10121521, '1'}, {10121522, '2'}, {10121523, '3'},
    {10121524, '4'},   {10121525, '5'}, {10121526, '6'}, {10121527, '7'}, {10121528, '8'},
    {10121529, '9'},   {10121530, ':'}, {10121531, ';'}, {10121532, '<'}, {10121533, '='},
}};
// Value 1 stands for an input, matching a set bit in the direction mask.
constexpr std::array<Choice, 2> kDirectionChoices{{{10121540, 1}, {10121541, 0}}};
constexpr std::array<Choice, 2> kLevelChoices{{{10117005, 1}, {10117004, 0}}};
constexpr std::array<Choice, 2> kSwitchChoices{{{10029011, 0}, {10029012, 1}}};
constexpr int kTimeOffText = 10029012;

// Row titles are consecutive text numbers, with the row index added to the first. Eleven titles
// run from 10121548 to 10121558 and the eight-port titles follow from 10121559, so a larger index
// would run into unrelated texts.
constexpr int kFirstElevenPortTitle = 10121548;
constexpr int kFirstEightPortTitle = 10121559;
// The position in each of these tables is the grid's column number. GetColumnDesc copies an entry
// and then adjusts the copy for the layout.
constexpr std::array<GridColumnDesc, Rules::kPortColumnCount> kPortColumns{{
    {10121015, 110, 4, 1},
    {10121016, 100, 4, 1},
    {10121025, 255, 1, 1},
    {10121017, 100, 4, 1},
    {10121543, 150, 4, 1},
}};
constexpr int kTimeColumnTitle = 10121544;
// The zone column starts with width 0 and gets its real width in GetColumnDesc only when the zone
// column is shown.
constexpr std::array<GridColumnDesc, 3> kChannelColumns{{
    {10028001, 40, 4, 1},
    {10000001, 0, 4, 1},
    {10030001, 80, 4, 1},
}};
constexpr int kZoneColumnWidth = 80;
constexpr std::array<GridColumnDesc, 6> kFlagColumns{{
    {10124010, 120, 4, 1},
    {10124016, 115, 4, 1},
    {10124017, 115, 4, 1},
    {10124018, 115, 4, 1},
    {10124019, 110, 4, 1},
    {10124020, 75, 4, 1},
}};
// Titles for flag rows 2 to 5, by index from 0. The last three reuse the text numbers of input
// functions '0', '1' and '2', the functions that make those rows active.
constexpr std::array<int, 4> kFlagRowTitles{10124011, 10124013, 10124014, 10124015};
constexpr int kServedPrintKind = 0;

// The model's answers about the input functions.
constexpr bool kOffersDataInputs = false;       // 'A' and 'B' (a question of the common services)
// Together with kOffersDataInputs this decides code 'A': it is offered only when data inputs are
// offered and 'A' is not withheld. Code 'B' depends on the first constant alone.
constexpr bool kWithholdsInputA = true;
constexpr bool kOffersInputsDEF = false;
constexpr bool kWithholdsInputSemicolon = false;
constexpr bool kOffersSignallingInputs = false;  // 'K' to 'N'
// Keeps '1' and '2' out of the input choices. A port that already stores one of them keeps its
// code, but its function cell shows an empty text.
constexpr bool kWithholdsInputs1And2 = true;
constexpr bool kEightPortLayout = false;

// The eight-port layout's time: milliseconds / 10 - 1.
constexpr int kTimeMinimum = 10;
// The largest time is stored as 2550 / 10 - 1 = 254, which leaves 255 free to mean off.
constexpr int kTimeMaximum = 2550;
constexpr int kTimeStep = 10;
constexpr int kTimeOff = 255;

// SignallingBlock byte 153 and the ports it binds in the eight-port layout.
constexpr std::size_t kSignallingPortBinding = 153;

// Gives an empty span for a block shorter than 107 bytes, the end of the eleven per-port times.
// Each public method that reads or writes the block tests for this before using an offset.
std::span<std::uint8_t> Block() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    return block.size() >= xb::kUsedSize ? block : std::span<std::uint8_t>();
}

// The masks are 16-bit little-endian words because eleven ports do not fit in a byte: port 10 is
// bit 2 of the byte at offset + 1.
bool Bit(std::span<const std::uint8_t> block, std::size_t offset, int port) {
    return ((byteorder::ReadLe16(block, offset) >> port) & 1) != 0;
}

// Reads the word, changes one bit and writes it back, so the bits of the other ports survive.
void SetBit(std::span<std::uint8_t> block, std::size_t offset, int port, bool set) {
    const std::uint16_t word = byteorder::ReadLe16(block, offset);
    const auto mask = static_cast<std::uint16_t>(1u << port);
    byteorder::WriteLe16(block, offset,
                         static_cast<std::uint16_t>(set ? word | mask : word & ~mask));
}

std::uint8_t& Code(std::span<std::uint8_t> block, int port) {
    return block[xb::kFirstPortFunction + static_cast<std::size_t>(port)];
}

std::uint8_t CodeOf(std::span<const std::uint8_t> block, int port) {
    return block[xb::kFirstPortFunction + static_cast<std::size_t>(port)];
}

bool IsValidPort(int port) {
    return port >= 0 && port < Rules::PortsShown();
}

// Another port of the given direction carries one of the codes.
bool OtherCarries(std::span<const std::uint8_t> block, int port, bool input,
                  std::string_view codes) {
    for (int other = 0; other < Rules::kPortCount; ++other) {
        // Only ports with the same direction count, since the same code names another function on
        // the other side. The port itself is skipped, so its current code stays available to it.
        // An unassigned port holds 0xFF, which is in none of the code strings used here.
        if (other != port && Bit(block, xb::kDirectionMask, other) == input &&
            codes.find(static_cast<char>(CodeOf(block, other))) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Decides whether the model offers an input code at all, apart from conflicts with other ports,
// which IsPortFunctionAllowed checks. A code without its own case is accepted, so this does not
// prove that the code is in kInputFunctions.
bool IsInputCodeOffered(int port, int code) {
    const std::uint8_t binding = [] {
        const std::span<const std::uint8_t> signalling =
            CMemory::Instance().Sections().SignallingBlock;
        // A block too short to hold the binding byte reads as 0, which matches none of the
        // bindings '1', '2' and '3'.
        return signalling.size() > kSignallingPortBinding ? signalling[kSignallingPortBinding]
                                                          : std::uint8_t{0};
    }();
    switch (code) {
        case 'A':
            return kOffersDataInputs && !kWithholdsInputA;
        case 'B':
            return kOffersDataInputs;
        case '7':
            return false;
        case 'D':
        case 'E':
        case 'F':
            return kOffersInputsDEF;
        case ';':
            return !kWithholdsInputSemicolon;
        case 'K':
        case 'L':
        case 'M':
        case 'N': {
            if (!kOffersSignallingInputs || (binding != '2' && binding != '3')) {
                return false;
            }
            // Each of these codes belongs to one fixed port: 'K' to port 7, 'L' to 6, 'M' to 2 and
            // 'N' to 1. These are the ports that EightPortState makes read-only under the same
            // bindings.
            constexpr std::array<int, 4> kPortOfCode{7, 6, 2, 1};
            return port == kPortOfCode[static_cast<std::size_t>(code - 'K')];
        }
        case '1':
        case '2':
            return !kWithholdsInputs1And2;
        default:
            return true;
    }
}

std::span<const Choice> DirectionList(bool input) {
    if (input) {
        return kInputFunctions;
    }
    return kOutputFunctions;
}

// A value that is not in the list gives an empty text, so an unknown stored code shows as a blank
// cell.
std::string ChoiceText(std::span<const Choice> choices, int value) {
    for (const Choice& entry : choices) {
        if (entry.value == value) {
            return Text(entry.textNumber);
        }
    }
    return {};
}

bool IsInList(std::span<const Choice> choices, int value) {
    return std::ranges::any_of(choices, [value](const Choice& entry) { return entry.value == value; });
}

// The eight-port layout's states of the signalling-bound ports.
int EightPortState(std::span<const std::uint8_t> block, int port, int column, int elevenState) {
    const std::span<const std::uint8_t> signalling = CMemory::Instance().Sections().SignallingBlock;
    const std::uint8_t binding =
        signalling.size() > kSignallingPortBinding ? signalling[kSignallingPortBinding] : 0;
    // Binding '1' takes the first group of ports, '2' the second, and '3' both.
    const bool firstSet = binding == '1' || binding == '3';
    const bool secondSet = binding == '2' || binding == '3';
    const std::span<const std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    if ((port == 1 || port == 2) && features.size() > feature_block::kWord110 + 1 &&
        (byteorder::ReadLe16(features, feature_block::kWord110) & feature_block::kRtsCtsBit) == 0 &&
        CFeatureViewRules::IsComFunctionThreeOnPortOne()) {
        return Rules::kCellDisabled;
    }
    if (column == Rules::kDirectionColumn || column == Rules::kFunctionColumn) {
        // Ports 0, 3, 4 and 5 form the first group; 1, 2, 6 and 7 form the second. With binding
        // '1', port 3 is read-only here while port 6 goes on to the COM port test.
        const bool first = port == 0 || port == 3 || port == 4 || port == 5;
        if ((first && firstSet) || (!first && secondSet)) {
            return Rules::kCellReadOnly;
        }
        constexpr std::size_t kSecondComPortFunction =
            feature_block::kFirstPortFunction + feature_block::kPortStride;
        const bool comPortTakesIt = (port == 6 || port == 7) &&
                                    features.size() > kSecondComPortFunction &&
                                    features[kSecondComPortFunction] != feature_block::kUnset;
        // This replaces the eleven-port state rather than adding to it, so the direction of ports
        // 4 and 5, fixed in the eleven-port grid, can be edited here when no binding holds them.
        return comPortTakesIt ? Rules::kCellDisabled : Rules::kCellEditable;
    }
    if (column == Rules::kLevelColumn && CodeOf(block, port) == '<' && firstSet) {
        return Rules::kCellEditable;
    }
    return elevenState;
}

}  // namespace

bool CExtFuncViewRules::UsesEightPortLayout() {
    return kEightPortLayout;
}

int CExtFuncViewRules::PortsShown() {
    return UsesEightPortLayout() ? xb::kEightPortCount : kPortCount;
}

// Rows count from 1, ports from 0. The answer depends on the port's present direction and code, so
// it must be asked again after a commit.
int CExtFuncViewRules::IsPortCellEnabled(int row, int column) {
    const std::span<const std::uint8_t> block = Block();
    const int port = row - 1;
    if (block.empty() || !IsValidPort(port) || column < kDirectionColumn || column > kSwitchColumn) {
        return kCellDisabled;
    }
    const bool input = Bit(block, xb::kDirectionMask, port);
    const std::uint8_t code = CodeOf(block, port);
    int state = kCellEditable;
    switch (column) {
        case kDirectionColumn:
            // Ports 4 and 5 have a fixed direction in the eleven-port layout.
            state = port == 4 || port == 5 ? kCellDisabled : kCellEditable;
            break;
        case kFunctionColumn:
            break;
        case kLevelColumn:
            // These codes have no level to set. The lists differ by direction: '>' disables the
            // level of an input only, ';' that of an output only, and '=' does so for both.
            if (code == kNone || (input && (code == '=' || code == '>' || code == '?')) ||
                (!input && (code == ';' || code == '<' || code == '='))) {
                state = kCellDisabled;
            } else {
                // Inputs show their level but do not let it be edited, as CommitPortCell gives all
                // inputs a common level when one is added.
                state = input ? kCellReadOnly : kCellEditable;
            }
            break;
        default:
            // Only an input with a function has this cell, and 'K' to 'N' are excluded. Outputs
            // are always disabled here.
            state = input && code != kNone && (code < 'K' || code > 'N') ? kCellEditable
                                                                          : kCellDisabled;
            break;
    }
    return UsesEightPortLayout() ? EightPortState(block, port, column, state) : state;
}

// Returns the raw stored value and fills in the text to show. A short block or a bad port or
// column returns 0 and leaves the text untouched, and 0 is also a valid value, so the result alone
// does not reveal a failure.
int CExtFuncViewRules::GetPortCellText(std::string& text, int port, int column) {
    const std::span<const std::uint8_t> block = Block();
    if (block.empty() || !IsValidPort(port) || column < kDirectionColumn ||
        column > kSwitchColumn) {
        return 0;
    }
    text.clear();
    const bool input = Bit(block, xb::kDirectionMask, port);
    switch (column) {
        case kDirectionColumn:
            text = ChoiceText(kDirectionChoices, input ? 1 : 0);
            return input ? 1 : 0;
        case kFunctionColumn: {
            const std::uint8_t code = CodeOf(block, port);
            // A stored code that is unknown, not offered, or in conflict with another port shows a
            // blank text, yet its code is still returned below.
            if (IsInList(DirectionList(input), code) && IsPortFunctionAllowed(port, column, code)) {
                text = ChoiceText(DirectionList(input), code);
            }
            return code;
        }
        case kLevelColumn: {
            const bool level = Bit(block, xb::kLevelMask, port);
            text = ChoiceText(kLevelChoices, level ? 1 : 0);
            return level ? 1 : 0;
        }
        default:
            break;
    }
    if (UsesEightPortLayout()) {
        const std::uint8_t time = block[xb::kFirstPortTime + static_cast<std::size_t>(port)];
        // Byte 0 shows as 10 and byte 49 as 500. The value 255 must be caught first, or it would
        // show as 2560.
        text = time == kTimeOff ? Text(kTimeOffText) : std::to_string((time + 1) * kTimeStep);
        return time;
    }
    const bool on = Bit(block, xb::kSwitchMask, port);
    text = ChoiceText(kSwitchChoices, on ? 1 : 0);
    return on ? 1 : 0;
}

// Rows and ports match one to one, so this only checks the range; -1 means the row has no port.
int CExtFuncViewRules::GetPortOfRow(int index) {
    return index >= 0 && index < PortsShown() ? index : -1;
}

int CExtFuncViewRules::GetColumnDesc(GridColumnDesc& out, int gridKind, int printKind,
                                     int column) {
    if (printKind != kServedPrintKind || column < 0) {
        return 0;
    }
    // Copies the column's entry into out, or returns 0 and leaves out unchanged when the grid has
    // no such column.
    const auto pick = [&out, column](std::span<const GridColumnDesc> columns) {
        if (column >= static_cast<int>(columns.size())) {
            return 0;
        }
        out = columns[static_cast<std::size_t>(column)];
        return 1;
    };
    switch (gridKind) {
        case kPortGridKind:
            if (pick(kPortColumns) == 0) {
                return 0;
            }
            if (column == kSwitchColumn && UsesEightPortLayout()) {
                // The last column holds a time instead of a switch in the eight-port layout, so
                // its title changes with it.
                out.textNumber = kTimeColumnTitle;
            }
            return 1;
        case kChannelGridKind:
            if (pick(kChannelColumns) == 0) {
                return 0;
            }
            if (column == kZoneColumn && HasZoneColumn()) {
                out.width = kZoneColumnWidth;
            }
            return 1;
        case kFlagGridKind:
            return pick(kFlagColumns);
        default:
            return 0;
    }
}

// The index counts from 0 in each grid, including the flag grid, whose rows are numbered from 2
// elsewhere.
int CExtFuncViewRules::GetRowTitle(std::string& text, int gridKind, int printKind, int index) {
    if (printKind != kServedPrintKind || index < 0) {
        return 0;
    }
    switch (gridKind) {
        case kPortGridKind:
            if (index >= PortsShown()) {
                return 0;
            }
            text = Text((UsesEightPortLayout() ? kFirstEightPortTitle : kFirstElevenPortTitle) +
                        index);
            return 1;
        case kChannelGridKind:
            if (index >= kChannelListEntries) {
                return 0;
            }
            text = std::to_string(index + 1);
            return 1;
        case kFlagGridKind:
            if (index >= static_cast<int>(kFlagRowTitles.size())) {
                return 0;
            }
            text = Text(kFlagRowTitles[static_cast<std::size_t>(index)]);
            return 1;
        default:
            return 0;
    }
}

// Tells whether the port may take the code in its present direction. GetPortCellChoices filters
// with it and CommitPortCell checks with it again, so the offered list and the accepted codes
// follow the same rule.
int CExtFuncViewRules::IsPortFunctionAllowed(int port, int /*column*/, int code) {
    const std::span<const std::uint8_t> block = Block();
    // Clearing a function is allowed before any other check, even when the block is too short or
    // the port is out of range.
    if (code == kNone) {
        return 1;
    }
    if (block.empty() || !IsValidPort(port)) {
        return 0;
    }
    const bool input = Bit(block, xb::kDirectionMask, port);
    // Code '6' stands in the output list so that its text is known, but it is refused for outputs
    // here and therefore never offered.
    if (!input && code == '6') {
        return 0;
    }
    if (input && !IsInputCodeOffered(port, code)) {
        return 0;
    }
    const char codeText[] = {static_cast<char>(code), '\0'};
    // A code may be used once per direction. An input and an output may both carry '3', as these
    // are different functions.
    if (OtherCarries(block, port, input, codeText)) {
        return 0;
    }
    if (input) {
        // Inputs '0', '1' and '2' exclude one another, and '2' also excludes '7'. Each pair is
        // tested from both sides, so the order of assignment does not matter. '7' may stand beside
        // '0' or '1'.
        if ((code == '2' && OtherCarries(block, port, true, "701")) ||
            (code == '7' && OtherCarries(block, port, true, "2")) ||
            (code == '0' && OtherCarries(block, port, true, "21")) ||
            (code == '1' && OtherCarries(block, port, true, "20"))) {
            return 0;
        }
    }
    return 1;
}

std::vector<ComboVocabularyEntry> CExtFuncViewRules::GetPortCellChoices(int port, int column) {
    const std::span<const std::uint8_t> block = Block();
    std::vector<ComboVocabularyEntry> choices;
    if (block.empty() || !IsValidPort(port)) {
        return choices;
    }
    switch (column) {
        case kDirectionColumn:
            choices.assign(kDirectionChoices.begin(), kDirectionChoices.end());
            break;
        case kFunctionColumn:
            for (const Choice& entry : DirectionList(Bit(block, xb::kDirectionMask, port))) {
                // The filter reads the ports as they are now, so a commit on one port can change
                // the choices of the others, and lists fetched earlier become outdated.
                if (IsPortFunctionAllowed(port, column, entry.value) == 1) {
                    choices.push_back(entry);
                }
            }
            break;
        case kLevelColumn:
            choices.assign(kLevelChoices.begin(), kLevelChoices.end());
            break;
        case kSwitchColumn:
            // The eight-port layout has a typed time in this column, stored through
            // CommitPortTime, so there is nothing to choose from.
            if (!UsesEightPortLayout()) {
                choices.assign(kSwitchChoices.begin(), kSwitchChoices.end());
            }
            break;
        default:
            break;
    }
    return choices;
}

// Stores one cell and then brings the dependent data into line. The result says whether the value
// was stored and which other port, if any, lost its function. A refused value changes nothing.
CExtFuncViewRules::PortCommit CExtFuncViewRules::CommitPortCell(int port, int column, int value) {
    const std::span<std::uint8_t> block = Block();
    PortCommit result;
    if (block.empty() || !IsValidPort(port) || column < kDirectionColumn ||
        column > kSwitchColumn ||
        (column != kSwitchColumn && IsPortFunctionAllowed(port, column, value) == 0)) {
        return result;
    }
    // These three values must be read before the write; the steps after it compare them with the
    // new state to see what has changed.
    const int dataInputBefore = IsPortFunctionAssigned('A', 1, -1);
    const bool wasInput = Bit(block, xb::kDirectionMask, port);
    const std::uint8_t oldCode = CodeOf(block, port);
    switch (column) {
        case kDirectionColumn:
            if (value == 1) {
                // A new input takes the level the inputs share; mixed levels become set.
                bool anySet = false;
                // With no input present both flags keep their starting values, and the new input
                // gets a set level. The level is clear only when there is at least one input and
                // all of them are clear.
                bool allSet = true;
                for (int other = 0; other < kPortCount; ++other) {
                    if (Bit(block, xb::kDirectionMask, other)) {
                        const bool set = Bit(block, xb::kLevelMask, other);
                        anySet = anySet || set;
                        allSet = allSet && set;
                    }
                }
                // The port becomes an input only after the levels have been collected, so a former
                // output's own level has no say. The loop that follows then includes it and writes
                // the common level to it as well.
                SetBit(block, xb::kDirectionMask, port, true);
                for (int other = 0; other < kPortCount; ++other) {
                    if (Bit(block, xb::kDirectionMask, other)) {
                        SetBit(block, xb::kLevelMask, other, allSet || anySet);
                    }
                }
            } else {
                SetBit(block, xb::kDirectionMask, port, false);
                if (UsesEightPortLayout()) {
                    block[xb::kFirstPortTime + static_cast<std::size_t>(port)] = kTimeOff;
                }
            }
            // The old code belongs to the list of the old direction and would name a different
            // function in the new one, so the port starts without a function. Committing the
            // direction it already has clears the function too.
            Code(block, port) = static_cast<std::uint8_t>(kNone);
            break;
        case kFunctionColumn:
            Code(block, port) = static_cast<std::uint8_t>(value);
            // A time set for the previous function is not carried over to the new one.
            if (UsesEightPortLayout()) {
                block[xb::kFirstPortTime + static_cast<std::size_t>(port)] = kTimeOff;
            }
            break;
        case kLevelColumn:
            SetBit(block, xb::kLevelMask, port, value != 0);
            break;
        default:
            SetBit(block, xb::kSwitchMask, port, value != 0);
            break;
    }
    result.stored = true;
    ApplyInputFlagDefaults();
    CZoneManage& zones = CZoneManage::Instance();
    // The zone edit views are refreshed only when the answer for input 'A' differs from the one
    // taken before the write.
    if (IsPortFunctionAssigned('A', 1, -1) != dataInputBefore) {
        zones.RefreshZoneEditViews();
    }
    const bool stillInputOne = Bit(block, xb::kDirectionMask, port) && CodeOf(block, port) == '1';
    // Input '7' may not remain once input '1' is gone. This covers both ways of losing it:
    // choosing another function and turning the port into an output.
    if (wasInput && oldCode == '1' && !stillInputOne) {
        for (int other = 0; other < kPortCount; ++other) {
            if (Bit(block, xb::kDirectionMask, other) && CodeOf(block, other) == '7') {
                Code(block, other) = static_cast<std::uint8_t>(kNone);
                // Reported so that the caller can tell that a second row has changed. The search
                // stops at the first match, as a code is accepted only once per direction.
                result.clearedPort = other;
                break;
            }
        }
    }
    if (column == kFunctionColumn) {
        zones.RefreshKeyView();
    }
    return result;
}

// Stores a typed time, in the eight-port layout only. Zero means off and is kept out of the range
// limits; any other number goes through the 10 to 2550 limits, so 500 milliseconds is stored as
// 500 / 10 - 1 = 49.
CExtFuncViewRules::PortCommit CExtFuncViewRules::CommitPortTime(int port, const std::string& text) {
    const std::span<std::uint8_t> block = Block();
    PortCommit result;
    if (block.empty() || !IsValidPort(port) || !UsesEightPortLayout()) {
        return result;
    }
    std::string typed = text;
    const int number = CCommon::ClampIntText(typed, -1, 0, 1);
    const int milliseconds =
        number == 0 ? 0 : CCommon::ClampIntText(typed, kTimeMaximum, kTimeMinimum, kTimeStep);
    block[xb::kFirstPortTime + static_cast<std::size_t>(port)] =
        static_cast<std::uint8_t>(number == 0 ? kTimeOff : milliseconds / kTimeStep - 1);
    result.stored = true;
    ApplyInputFlagDefaults();
    return result;
}

void CExtFuncViewRules::SpinPortTime(int port, int delta) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty() || !IsValidPort(port) || !UsesEightPortLayout()) {
        return;
    }
    std::uint8_t& time = block[xb::kFirstPortTime + static_cast<std::size_t>(port)];
    // Off is passed to the spin helper as 255. This cannot be confused with a time, because real
    // times are multiples of 10.
    const int milliseconds = time == kTimeOff ? kTimeOff : (time + 1) * kTimeStep;
    const int stepped = CCommon::SpinValueWithSpecial(milliseconds, kTimeMaximum, kTimeMinimum,
                                                      kTimeStep, kTimeOff, delta);
    // Reverses the conversion above: 255 goes back as off, 10 becomes 0 and 2550 becomes 254.
    time = static_cast<std::uint8_t>(stepped == kTimeOff ? kTimeOff : stepped / kTimeStep - 1);
}
