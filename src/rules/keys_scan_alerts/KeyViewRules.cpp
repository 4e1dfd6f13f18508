/*
 * Keeps the radio's key assignments in the 8-byte slots of KeyBlock: which keys exist, which
 * function fits in which cell, and what else changes when one is set. CommitKeyCell tests a cell
 * with IsSlotColumnEnabled and IsFunctionAllowed, writes it with its matching hold function and
 * time, and compares the watched functions before and after so that other screens hear of a
 * change. Nothing is cached here; the memory sections are read again on each call. Byte reads
 * beyond the block give 0xFF, which also stands for no function, so a model without a key block
 * looks like one with nothing assigned.
 */
#include "rules/keys_scan_alerts/KeyViewRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <array>
#include <span>
#include <string_view>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"

namespace {

// KeyBlock layout.
constexpr std::size_t kKeypadType1 = 1;
constexpr std::size_t kKeypadType2 = 2;
constexpr std::size_t kKeypadOperation = 3;
constexpr std::size_t kOptionFlags = 12;
constexpr std::size_t kFirstSlot = 16;
constexpr std::size_t kSlotSize = 8;
// The press function stands in byte 0 or in byte 3, and the hold function in byte 2 decides which,
// so no code should read either byte as the press function without looking at the hold byte first.
constexpr std::size_t kPressA = 0;
constexpr std::size_t kSecond = 1;
constexpr std::size_t kHold = 2;
constexpr std::size_t kPressB = 3;
constexpr std::size_t kHoldTime = 4;
// The option bits differ in sense: this one turns its feature off when clear, while the two below
// turn theirs off when set.
constexpr std::uint16_t kStarHashPatternBit = 1u << 3;
constexpr std::uint16_t kRemKeyOffBit = 1u << 7;
constexpr std::uint16_t kOptionMicrophoneOffBit = 1u << 6;

// KeyMenuBlock layout: eight category records of 16 bytes (count first), then the codes.
constexpr int kMenuCategories = 8;
// KeyViewMenuRules.cpp has the same layout under its own constants; the two sets must stay equal,
// or the search here and the editing there would look at different bytes.
constexpr std::size_t kCategoryRecordSize = 16;
constexpr std::size_t kMenuCodes = 128;
constexpr std::size_t kMenuCodeBytes = 128;

constexpr std::uint8_t kNoFunction = 0xFF;
constexpr std::uint8_t kNone = 0xFF;
constexpr int kPortableRadio = 1;
constexpr int kMobileRadio = 2;

// Slots with a role of their own.
constexpr int kFirstDigitSlot = 11;
constexpr int kLastDigitSlot = 20;
constexpr int kFirstLetterSlot = 21;
constexpr int kLastLetterSlot = 24;
constexpr int kStarSlot = 25;
constexpr int kHashSlot = 26;
constexpr int kRemKeySlot = 27;
constexpr int kLastPlainSlot = 10;
constexpr int kLastSlot = 28;
constexpr int kSideSlot1 = 6;
constexpr int kSideSlot2 = 7;

// Function codes with a rule of their own.
constexpr int kEmergencyFunction = 37;
constexpr int kSecondFunctionEnabler = 41;
constexpr int kBacklightFunction = 8;
constexpr int kMenuBacklightFunction = 157;
constexpr int kExclusiveSideFunction = 156;

// Hold times in milliseconds.
constexpr int kDefaultHoldTime = 1000;
// The limits and the step are in milliseconds, as stored; the cell shows and takes seconds, so the
// same range is 0.1 to 5.0 there.
constexpr int kShortestHoldTime = 100;
constexpr int kLongestHoldTime = 5000;
constexpr int kHoldTimeStep = 100;
constexpr double kMillisecondsPerSecond = 1000.0;
// The emergency key's time, a word of the emergency settings.
constexpr std::size_t kEmergencyKeyTimeWord = 12;

// Hold functions that leave a chosen press function in byte 0 (the companions of a press).
constexpr std::array<int, 9> kCompanionHolds{17, 20, 40, 61, 63, 91, 93, 99, 101};
// Hold functions after which a press function kept in byte 3 moves back to byte 0.
constexpr std::array<int, 6> kPressBackHolds{17, 20, 91, 93, 99, 101};
// Functions whose assigned state other screens follow.
constexpr std::array<int, 6> kWatchedFunctions{45, 67, 8, 37, 145, 156};
constexpr int kHomeChannelFunction = 45;
constexpr int kScanFunction = 67;

// Hold functions (and times) that come with a press function.
struct Companion {
    int press;
    int hold;
    int time;
};
// SetDefaultHoldFunction looks a press function up here. A press that is not listed gets no hold
// and 1000 ms, which is also what the rows with 0xFF say. A hold of 0xFF leaves the press in byte
// 0.
constexpr std::array<Companion, 38> kCompanions{{
    {28, 29, 3000},  {30, 31, 3000},  {32, 33, 3000}, {34, 35, 3000},  {39, 40, 2000},
    {45, 46, 3000},  {58, 59, 1000},  {60, 61, 1000}, {62, 63, 1000},  {64, 89, 1000},
    {67, 65, 2000},  {74, 102, 1000}, {90, 91, 1000}, {92, 93, 1000},  {94, 95, 2000},
    {98, 99, 1000},  {100, 101, 1000}, {103, 104, 1000}, {43, 80, 1000}, {44, 80, 1000},
    {48, 80, 1000},  {49, 80, 1000},  {71, 80, 1000}, {72, 80, 1000},  {81, 80, 1000},
    {108, 80, 1000}, {109, 80, 1000}, {110, 80, 1000}, {111, 80, 1000}, {115, 80, 1000},
    {116, 80, 1000}, {117, 80, 1000}, {118, 80, 1000}, {119, 80, 1000}, {68, 0xFF, 1000},
    {69, 0xFF, 1000}, {26, 0xFF, 1000}, {255, 0xFF, 1000},
}};
// Hold functions that start with a time of their own.
constexpr std::array<int, 6> kThreeSecondHolds{27, 29, 31, 33, 35, 46};
// These times agree with the ones in kCompanions, so a hold function starts with the same time
// whether it came along with its press or was chosen by itself. A change in one table needs the
// same change in the other.
constexpr std::array<int, 3> kTwoSecondHolds{40, 65, 95};

// Hold functions that leave the press function in byte 0.
constexpr std::array<int, 7> kPressInByte0Holds{17, 20, 40, 91, 93, 99, 101};
// Press functions that take no hold function.
constexpr std::array<int, 8> kNoHoldPresses{39, 57, 58, 74, 79, 86, 94, 156};
// Functions offered in every column of every key.
constexpr std::array<int, 18> kAlwaysOffered{255, 16, 19, 26, 43, 44, 48, 49,  53,
                                             54,  55, 56, 65, 67, 68, 80, 145, 154};
constexpr std::array<int, 6> kOtherModelFunctions{128, 129, 130, 131, 132, 152};

template <std::size_t N>
bool Contains(const std::array<int, N>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::span<std::uint8_t> KeyBlock() {
    return CMemory::Instance().Sections().KeyBlock;
}

// The slot's 8 bytes; empty when the served model has no key block.
std::span<std::uint8_t> SlotBytes(int slot) {
    const std::span<std::uint8_t> block = KeyBlock();
    // Slot 7, for example, starts at 16 + 8 * 7 = 72. The whole slot has to fit into the block, so
    // a caller that gets a span which is not empty may use all 8 bytes without further checks.
    const std::size_t start = kFirstSlot + kSlotSize * static_cast<std::size_t>(slot);
    if (slot < 0 || slot >= CKeyViewRules::kSlotCount || block.size() < start + kSlotSize) {
        return {};
    }
    return block.subspan(start, kSlotSize);
}

void SetHoldTime(std::span<std::uint8_t> slot, int milliseconds) {
    // Stored low byte first: 3000 is 0x0BB8 and becomes B8 0B in bytes 4 and 5.
    byteorder::WriteLe16(slot, kHoldTime, static_cast<std::uint16_t>(milliseconds));
}

// A press function kept in byte 3 moves to byte 0 (and the other way round).
void MovePress(std::span<std::uint8_t> slot, std::size_t from, std::size_t to) {
    // An empty source leaves the target alone; without this test, a press function already
    // standing in the target byte would be overwritten with 0xFF.
    if (slot[from] != kNoFunction) {
        slot[to] = slot[from];
        slot[from] = kNoFunction;
    }
}

// The start time for a key that gets the emergency function; 1000 ms stands in when the emergency
// settings are too short to hold the word.
int EmergencyKeyTime() {
    const std::span<const std::uint8_t> emergency = CMemory::Instance().Sections().EmergencyBlock;
    return emergency.size() >= kEmergencyKeyTimeWord + 2
               ? byteorder::ReadLe16(emergency, kEmergencyKeyTimeWord)
               : kDefaultHoldTime;
}

// An offset outside the block reads as 0xFF instead of failing, so the queries built on this need
// no check of their own for a model without a key block.
std::uint8_t KeyByte(std::size_t offset) {
    const std::span<const std::uint8_t> block = KeyBlock();
    return offset < block.size() ? block[offset] : kNone;
}

std::uint8_t SlotByte(int slot, std::size_t field) {
    return KeyByte(kFirstSlot + kSlotSize * static_cast<std::size_t>(slot) + field);
}

std::uint16_t OptionFlags() {
    const std::span<const std::uint8_t> block = KeyBlock();
    // Without the word all bits read as set, so the key at slot 27 does not exist and the option
    // microphone counts as off.
    return block.size() >= kOptionFlags + 2 ? byteorder::ReadLe16(block, kOptionFlags) : 0xFFFF;
}

// The press function as the key grids show it: byte 0 while the hold function leaves it there.
int PressFunction(int slot) {
    // With hold 65 and press 67 the press is read from byte 3; once the hold is 0xFF it is read
    // from byte 0. Code that changes the hold byte therefore has to move the press function along
    // with it.
    const int hold = SlotByte(slot, kHold);
    return hold == kNoFunction || Contains(kPressInByte0Holds, hold) ? SlotByte(slot, kPressA)
                                                                     : SlotByte(slot, kPressB);
}

bool IsOneOf(std::uint8_t value, std::string_view characters) {
    return characters.find(static_cast<char>(value)) != std::string_view::npos;
}

// Whether this radio, with its keypad and keypad operation, has the key at all. Slots 0 to 10 and
// 28 do not depend on any setting; the others are tied to the keypad bytes, the radio type or an
// option bit.
bool SlotExists(int slot) {
    const bool keypad = KeyByte(kKeypadType1) != kNone || KeyByte(kKeypadType2) != kNone;
    const std::uint8_t operation = KeyByte(kKeypadOperation);
    const int radioType = CRadioModel::Instance().GetRadioType();
    if ((slot >= 0 && slot <= kLastPlainSlot) || slot == kLastSlot) {
        return true;
    }
    if (slot >= kFirstDigitSlot && slot <= kLastDigitSlot) {
        // The digits are free for functions only while the keypad has no operation of its own,
        // that is, while the byte is 0xFF.
        return keypad && operation == kNone;
    }
    if (slot >= kFirstLetterSlot && slot <= kLastLetterSlot) {
        return radioType == kMobileRadio && KeyByte(kKeypadType2) == '1' &&
               !IsOneOf(operation, "23@");
    }
    if (slot == kStarSlot) {
        return keypad && !IsOneOf(operation, "123@H");
    }
    if (slot == kHashSlot) {
        // Operation '2' takes this key only while the pattern bit is clear, and '@' does not take
        // it, whereas the star key is lost under both.
        const bool patternOff = (OptionFlags() & kStarHashPatternBit) == 0;
        return keypad && !(operation == '2' && patternOff) && !IsOneOf(operation, "13H");
    }
    if (slot == kRemKeySlot) {
        // The other way to this key (a model without it, Option Microphone off) is not this
        // model's.
        return radioType == kPortableRadio && (OptionFlags() & kRemKeyOffBit) == 0;
    }
    return false;
}

}  // namespace

// Tells whether a cell can be edited, judged by what the slot holds now, so the answer for one
// column can change after a commit in another.
bool CKeyViewRules::IsSlotColumnEnabled(int slot, int column) {
    if (!SlotExists(slot)) {
        return false;
    }
    switch (column) {
        case kPressColumn:
        case kSecondColumn:
        case kHoldTimeColumn:
            // While a key holds the emergency function only its hold cell stays open, which is the
            // way to take the function off again.
            return SlotByte(slot, kHold) != kEmergencyFunction;
        case kHoldColumn:
            // Such a press may still bring a hold function with it: 94 gets 95 from kCompanions,
            // and the closed cell keeps that pair together.
            return !Contains(kNoHoldPresses, PressFunction(slot));
        default:
            return false;
    }
}

// Judges the function against the model, the column and what other keys and the menu hold; it does
// not ask whether the slot exists, which is the part of IsSlotColumnEnabled. Code 255 is in the
// list that is offered everywhere, so clearing an open cell passes this test.
bool CKeyViewRules::IsFunctionAllowed(int slot, int column, int code) {
    const bool firstModel = CRadioModel::Instance().IsFirstModel();
    if (Contains(kAlwaysOffered, code)) {
        return true;
    }
    switch (code) {
        case 148:
        case 150:
            return firstModel;
        case kBacklightFunction:
            // Functions 8 and 157 exclude each other: 8 is refused while 157 is in the menu, and
            // IsMenuFunction refuses 157 while 8 is on a key. IsFunctionInMenu only searches bytes
            // and does not ask back about keys, so the two rules do not call each other in a
            // circle.
            return !CFeatureViewRules::IsKeyCodeEightOff() &&
                   IsFunctionInMenu(kMenuBacklightFunction) == 0;
        case kEmergencyFunction:
            return column == kHoldColumn && (slot == kSideSlot2 || slot == kRemKeySlot);
        case kSecondFunctionEnabler:
        case 51:
            return column == kPressColumn || column == kHoldColumn;
        case 57:
        case 69:
            return column == kPressColumn;
        case 94:
            return !firstModel && column == kPressColumn;
        case 95:
            // The hold cell is closed while the press is 94, so 95 arrives through
            // SetDefaultHoldFunction. This case is what lets IsFunctionAssigned find it and
            // GetKeySlotText show it.
            return !firstModel && column == kHoldColumn && PressFunction(slot) == 94;
        case kExclusiveSideFunction:
            if (column != kPressColumn) {
                return false;
            }
            // Each of the two side keys may take the function only while the other does not have
            // it in byte 0; slot 27 is not part of that exclusion.
            return (slot == kSideSlot1 &&
                    SlotByte(kSideSlot2, kPressA) != kExclusiveSideFunction) ||
                   (slot == kSideSlot2 &&
                    SlotByte(kSideSlot1, kPressA) != kExclusiveSideFunction) ||
                   slot == kRemKeySlot;
        default:
            return !firstModel && Contains(kOtherModelFunctions, code);
    }
}

// Goes by the hold byte alone, without asking whether the key exists or allows the function. When
// no slot matches, the result is false and the slot handed back is kSlotCount, which must not be
// used as an index.
bool CKeyViewRules::FindEmergencyKey(int* outSlot) {
    int slot = 0;
    while (slot < kSlotCount && SlotByte(slot, kHold) != kEmergencyFunction) {
        ++slot;
    }
    if (outSlot != nullptr) {
        *outSlot = slot;
    }
    return slot < kSlotCount;
}

// Copies the delay from the emergency settings into the hold time of each slot whose hold function
// is the emergency function, so that the two places agree. The key view is refreshed even if no
// slot matched, but not when the settings are too short to read.
void CKeyViewRules::SetEmergencyKeyDelay() {
    constexpr std::size_t kHoldTimeWord = 4;
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    const std::span<std::uint8_t> keys = sections.KeyBlock;
    const std::span<const std::uint8_t> emergency = sections.EmergencyBlock;
    if (emergency.size() < emergency_block::kKeyDelayWord + 2) {
        return;
    }
    const std::uint16_t delay = byteorder::ReadLe16(emergency, emergency_block::kKeyDelayWord);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t record = kFirstSlot + kSlotSize * static_cast<std::size_t>(slot);
        if (record + kSlotSize <= keys.size() && keys[record + kHold] == kEmergencyFunction) {
            byteorder::WriteLe16(keys, record + kHoldTimeWord, delay);
        }
    }
    CZoneManage::Instance().RefreshKeyView();
}

// Returns 1 and the first key that carries the function, or 0 with the caller's slot left
// untouched. Hold and press are searched on all keys before any second function, so a press on
// slot 9 is found ahead of a second function on slot 3.
int CKeyViewRules::IsFunctionAssigned(int code, int* outSlot) {
    const auto found = [outSlot](int slot) {
        if (outSlot != nullptr) {
            *outSlot = slot;
        }
        return 1;
    };
    bool someKeyHolds41 = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // A key without an open cell is passed over, so bytes left in the slot of a key that this
        // keypad setting does not have do not count as an assignment.
        if (!IsSlotColumnEnabled(slot, kPressColumn) && !IsSlotColumnEnabled(slot, kSecondColumn) &&
            !IsSlotColumnEnabled(slot, kHoldColumn)) {
            continue;
        }
        const int hold = SlotByte(slot, kHold);
        const int press = PressFunction(slot);
        // Second functions can be reached only if some key enables them, so the search below them
        // depends on function 41 being the press or hold function of at least one key.
        someKeyHolds41 |= hold == kSecondFunctionEnabler || press == kSecondFunctionEnabler;
        if (hold == code && IsFunctionAllowed(slot, kHoldColumn, code)) {
            return found(slot);
        }
        if (press == code && IsFunctionAllowed(slot, kPressColumn, code)) {
            return found(slot);
        }
    }
    if (!someKeyHolds41) {
        return 0;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The byte alone is not enough: the cell must be open and the function still allowed
        // there, as in the first pass.
        if (IsSlotColumnEnabled(slot, kSecondColumn) && SlotByte(slot, kSecond) == code &&
            IsFunctionAllowed(slot, kSecondColumn, code)) {
            return found(slot);
        }
    }
    return 0;
}

// The codes of all categories lie packed one after another, so the sum of the counts is the length
// to search. Counts of 5, 0xFF and 3 with the rest 0 give 8 codes; bytes behind them are leftovers
// and must not match.
int CKeyViewRules::IsFunctionInMenu(int code) {
    const std::span<const std::uint8_t> menu = CMemory::Instance().Sections().KeyMenuBlock;
    if (menu.size() < kMenuCodes + kMenuCodeBytes) {
        return 0;
    }
    std::size_t used = 0;
    for (int category = 0; category < kMenuCategories; ++category) {
        // An empty byte, as in an image that never held a menu, counts as an empty category.
        const std::uint8_t count = menu[kCategoryRecordSize * static_cast<std::size_t>(category)];
        used += count == kNone ? 0 : count;
    }
    // The counts can add up to more than the area holds, for example 200, so the length is cut to
    // 128 to stay inside the block.
    const auto codes = menu.subspan(kMenuCodes, std::min(used, kMenuCodeBytes));
    return std::find(codes.begin(), codes.end(), code) != codes.end() ? 1 : 0;
}

int CKeyViewRules::GetPressFunction(int slot) {
    return PressFunction(slot);
}

bool CKeyViewRules::IsKeypadSet() {
    return KeyByte(kKeypadType1) != kNone || KeyByte(kKeypadType2) != kNone;
}

// The two lists run in step, so the text at an index belongs to the code at the same index; both
// keep the order of KeyFunctionTable and lose what they held before.
int CKeyViewRules::GetOfferedFunctions(int slot, int column, std::vector<std::string>& texts,
                                       std::vector<int>& codes) {
    texts.clear();
    codes.clear();
    for (const KeyFunctionEntry& entry : KeyFunctionTable()) {
        if (IsFunctionAllowed(slot, column, entry.code)) {
            texts.push_back(CLanguage::Instance().GetText(entry.textNumber));
            codes.push_back(entry.code);
        }
    }
    return static_cast<int>(codes.size());
}

// Replaces the hold function and time with those that belong to a press function: 67 brings hold
// 65 and 2000 ms, while 57 is not listed and gets no hold and 1000 ms. The press bytes are left as
// they are; the caller has to place the press according to the new hold.
void CKeyViewRules::SetDefaultHoldFunction(int slot, int code) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty()) {
        return;
    }
    const auto companion = std::ranges::find(kCompanions, code, &Companion::press);
    const bool known = companion != kCompanions.end();
    bytes[kHold] = static_cast<std::uint8_t>(known ? companion->hold : kNoFunction);
    SetHoldTime(bytes, known ? companion->time : kDefaultHoldTime);
}

// Sets only the time that a hold function starts with: 95 gives 2000 ms, 80 gives the usual 1000,
// and the emergency function takes its time from the emergency settings.
void CKeyViewRules::SetDefaultHoldTime(int slot, int code) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty()) {
        return;
    }
    int time = kDefaultHoldTime;
    if (Contains(kThreeSecondHolds, code)) {
        time = 3000;
    } else if (Contains(kTwoSecondHolds, code)) {
        time = 2000;
    } else if (code == kEmergencyFunction) {
        time = EmergencyKeyTime();
    }
    SetHoldTime(bytes, time);
}

namespace {

using WatchedStates = std::array<int, kWatchedFunctions.size()>;

// One entry of 0 or 1 for each watched function, in the order of kWatchedFunctions. The slot is
// not recorded, so a function that moves to another key between two snapshots counts as unchanged.
WatchedStates AssignedWatchedFunctions() {
    WatchedStates states{};
    std::ranges::transform(kWatchedFunctions, states.begin(), [](int watched) {
        return CKeyViewRules::IsFunctionAssigned(watched, nullptr);
    });
    return states;
}

// The screens that follow a watched function hear of each one whose assignment changed.
void NotifyAssignmentChanges(const WatchedStates& before) {
    // Must run after the bytes are written, since it takes the second snapshot itself and compares
    // it with the one the caller took before writing.
    const WatchedStates after = AssignedWatchedFunctions();
    CViewNotifier& notifier = CViewNotifier::Instance();
    bool zoneEditorsFollow = false;
    for (std::size_t index = 0; index < kWatchedFunctions.size(); ++index) {
        const int watched = kWatchedFunctions[index];
        if (after[index] == before[index]) {
            continue;
        }
        // Both of these concern the zone editors, so they are gathered into one refresh after the
        // loop instead of one for each function.
        if (watched == kHomeChannelFunction || watched == kScanFunction) {
            zoneEditorsFollow = true;
        } else {
            emit notifier.KeyFunctionAssignmentChanged(watched);
        }
    }
    if (zoneEditorsFollow) {
        CZoneManage::Instance().RefreshZoneEditViews();
    }
}

}  // namespace

// A copy of the slot as it is now, which RestoreKeySlot can write back later; it is empty when the
// slot does not exist in the block.
std::vector<std::uint8_t> CKeyViewRules::KeySlotBytes(int slot) {
    const std::span<const std::uint8_t> bytes = SlotBytes(slot);
    return {bytes.begin(), bytes.end()};
}

// Writes a saved slot back byte for byte, without the rules that CommitKeyCell applies, so the
// bytes should come from KeySlotBytes. A copy of the wrong length, such as an empty one, is
// refused before anything changes.
bool CKeyViewRules::RestoreKeySlot(int slot, std::span<const std::uint8_t> saved) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty() || saved.size() != bytes.size()) {
        return false;
    }
    const WatchedStates before = AssignedWatchedFunctions();
    std::ranges::copy(saved, bytes.begin());
    NotifyAssignmentChanges(before);
    return true;
}

// Sets the press, second or hold function of a key. All tests come before the first write, so a
// refused call leaves the slot as it was and sends no notice.
bool CKeyViewRules::CommitKeyCell(int slot, int column, int code) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty() || column < kPressColumn || column > kHoldColumn ||
        !IsSlotColumnEnabled(slot, column) || !IsFunctionAllowed(slot, column, code)) {
        return false;
    }
    // Has to be taken before the first write; afterwards the old state could no longer be told
    // from the new one.
    const WatchedStates before = AssignedWatchedFunctions();
    const auto value = static_cast<std::uint8_t>(code);
    if (column == kPressColumn) {
        // This comes first because the hold byte it writes decides where the press goes. It also
        // replaces a hold function and time that were chosen earlier for this key.
        SetDefaultHoldFunction(slot, code);
        const bool pressInByte0 = bytes[kHold] == kNoFunction || Contains(kCompanionHolds, bytes[kHold]);
        bytes[pressInByte0 ? kPressA : kPressB] = value;
        // The other byte is cleared so that no old press function is left in it. Committing 67
        // ends with 0xFF in byte 0, hold 65, 67 in byte 3 and 2000 ms.
        bytes[pressInByte0 ? kPressB : kPressA] = kNoFunction;
    } else if (column == kSecondColumn) {
        bytes[kSecond] = value;
    } else {
        bytes[kHold] = value;
        SetDefaultHoldTime(slot, code);
        // The press function follows the new hold. With 67 in byte 3, clearing the hold brings 67
        // back to byte 0; with 43 in byte 0, choosing hold 80 takes 43 to byte 3. In both cases
        // PressFunction still finds it.
        if (code == kNoFunction || Contains(kPressBackHolds, code)) {
            MovePress(bytes, kPressB, kPressA);
        } else {
            MovePress(bytes, kPressA, kPressB);
        }
        if (code == kEmergencyFunction) {
            // The emergency key has no press or second function.
            bytes[kPressA] = kNoFunction;
            bytes[kSecond] = kNoFunction;
            bytes[kPressB] = kNoFunction;
        }
    }
    NotifyAssignmentChanges(before);
    return true;
}

// Sets the hold time from the text of the cell, in seconds. No notice is sent, because a time does
// not change which functions are assigned.
bool CKeyViewRules::CommitKeyCell(int slot, std::string holdTimeText) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty()) {
        return false;
    }
    const double seconds =
        CCommon::ClampFloatText(holdTimeText, kLongestHoldTime / kMillisecondsPerSecond,
                                kShortestHoldTime / kMillisecondsPerSecond,
                                kHoldTimeStep / kMillisecondsPerSecond);
    // Rounded rather than cut, because a product such as 0.7 * 1000 may come out slightly below
    // the whole number and would then lose a millisecond.
    SetHoldTime(bytes, static_cast<int>(std::lround(seconds * kMillisecondsPerSecond)));
    return true;
}

void CKeyViewRules::SpinHoldTime(int slot, int direction) {
    const std::span<std::uint8_t> bytes = SlotBytes(slot);
    if (bytes.empty()) {
        return;
    }
    SetHoldTime(bytes, CCommon::SpinValue(byteorder::ReadLe16(bytes, kHoldTime), kLongestHoldTime,
                                          kShortestHoldTime, kHoldTimeStep, direction));
}

// Takes a function off each key that has it as press, second or hold, and then out of the function
// menu.
void CKeyViewRules::UnassignFunction(int code) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::span<std::uint8_t> bytes = SlotBytes(slot);
        if (bytes.empty()) {
            return;
        }
        // The hold function goes together with its press: taking off 67 from a key with 67 and 65
        // clears both and sets the time back to 1000 ms.
        if (PressFunction(slot) == code) {
            bytes[kPressA] = kNoFunction;
            bytes[kHold] = kNoFunction;
            bytes[kPressB] = kNoFunction;
            SetHoldTime(bytes, kDefaultHoldTime);
        }
        if (bytes[kSecond] == code) {
            bytes[kSecond] = kNoFunction;
        }
        // Here only the hold goes. Taking off 65 from the same key leaves 67, which has to move
        // from byte 3 to byte 0, because that is where PressFunction reads once the hold is 0xFF.
        if (bytes[kHold] == code) {
            bytes[kHold] = kNoFunction;
            SetHoldTime(bytes, kDefaultHoldTime);
            MovePress(bytes, kPressB, kPressA);
        }
    }
    RemoveFunctionFromMenu(code);
}

int CKeyViewRules::IsOptionMicrophoneOn() {
    return (OptionFlags() & kOptionMicrophoneOffBit) == 0 ? 1 : 0;
}

// Entries count from 1, so entry 1 asks about function 10 and entry 3 about function 12; a number
// outside the list keys gives false.
bool CKeyViewRules::IsFunctionInUse(int entry) {
    constexpr int kFirstListKeyFunction = 10;
    return entry >= 1 && entry <= kListKeyCount &&
           IsFunctionAssigned(kFirstListKeyFunction - 1 + entry, nullptr) != 0;
}

// Returns the function code of a cell and, if a string is given, its text. The result is 0 for a
// hold time cell or a missing slot. A function that is not allowed in the cell leaves the text
// empty, yet its code is still returned, so an empty text does not mean an empty cell.
int CKeyViewRules::GetKeySlotText(std::string* out, int slot, int column) {
    if (out != nullptr) {
        out->clear();
    }
    if (SlotBytes(slot).empty()) {
        return 0;
    }
    if (column == kHoldTimeColumn) {
        const std::uint16_t time = byteorder::ReadLe16(SlotBytes(slot), kHoldTime);
        if (out != nullptr) {
            // A stored 2500 shows as 2.5; a value outside 100 to 5000 that is not the mark for no
            // time leaves the text empty.
            if (time == kNoHoldTime) {
                *out = CLanguage::Instance().GetText(text_number::kOffValue);
            } else if (time >= kShortestHoldTime && time <= kLongestHoldTime) {
                std::array<char, 16> text{};
                std::snprintf(text.data(), text.size(), "%.1f", time / kMillisecondsPerSecond);
                *out = text.data();
            }
        }
        return 0;
    }
    const int code = column == kPressColumn ? PressFunction(slot)
                     : column == kSecondColumn ? SlotByte(slot, kSecond)
                     : column == kHoldColumn   ? SlotByte(slot, kHold)
                                               : kNoFunction;
    if (out != nullptr && column >= kPressColumn && column <= kHoldColumn &&
        IsFunctionAllowed(slot, column, code)) {
        GetFunctionText(*out, code);
    }
    return code;
}
