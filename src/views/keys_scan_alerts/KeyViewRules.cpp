/*
 * Answers from the stored section bytes and the radio model which key slots exist, which function
 * codes a column may take, and where a code is already in use on a key or in the menu. The checks
 * build on each other: IsFunctionAssigned walks the slots, passes over those without a usable
 * column, and accepts a match only if IsFunctionAllowed agrees. No answer is cached, so each
 * follows the current bytes. SetEmergencyKeyDelay is the one function here that writes to the
 * sections.
 */
#include "views/keys_scan_alerts/KeyViewRules.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "views/features/EmerViewRulesLayout.h"
#include "views/features/FeatureViewRules.h"

namespace {

// KeyBlock layout.
constexpr std::size_t kKeypadType1 = 1;
constexpr std::size_t kKeypadType2 = 2;
constexpr std::size_t kKeypadOperation = 3;
constexpr std::size_t kOptionFlags = 12;
// Slot n starts at byte 16 + 8 * n: slot 6 at 64, and slot 28, the last, at 240.
constexpr std::size_t kFirstSlot = 16;
constexpr std::size_t kSlotSize = 8;
constexpr std::size_t kPressA = 0;
constexpr std::size_t kSecond = 1;
constexpr std::size_t kHold = 2;
// Takes the press function when the hold function needs byte 0; PressFunction decides which of the
// two bytes counts.
constexpr std::size_t kPressB = 3;
constexpr std::uint16_t kStarHashPatternBit = 1u << 3;
constexpr std::uint16_t kRemKeyOffBit = 1u << 7;

// KeyMenuBlock layout: eight category records of 16 bytes (count first), then the codes.
constexpr int kMenuCategories = 8;
constexpr std::size_t kCategoryRecordSize = 16;
// The eight records of 16 bytes fill bytes 0 to 127, so the codes begin right after them.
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

std::span<const std::uint8_t> KeyBlock() {
    return CMemory::Instance().Sections().KeyBlock;
}

// A read past the end gives 0xFF, the same as an empty byte. A short block therefore shows keypad
// settings that are not set and slots without functions.
std::uint8_t KeyByte(std::size_t offset) {
    const std::span<const std::uint8_t> block = KeyBlock();
    return offset < block.size() ? block[offset] : kNone;
}

std::uint8_t SlotByte(int slot, std::size_t field) {
    return KeyByte(kFirstSlot + kSlotSize * static_cast<std::size_t>(slot) + field);
}

std::uint16_t OptionFlags() {
    const std::span<const std::uint8_t> block = KeyBlock();
    // Without the flags every bit reads as set. SlotExists then rejects slot 27 and takes the
    // star/hash pattern as on.
    return block.size() >= kOptionFlags + 2 ? byteorder::ReadLe16(block, kOptionFlags) : 0xFFFF;
}

// The press function as the key grids show it: byte 0 while the hold function leaves it there.
int PressFunction(int slot) {
    // Hold 17 is in the list, so the press function is in byte 0; hold 37 is not, so it is in byte
    // 3. With no hold function (0xFF) it is byte 0 again.
    const int hold = SlotByte(slot, kHold);
    return hold == kNoFunction || Contains(kPressInByte0Holds, hold) ? SlotByte(slot, kPressA)
                                                                     : SlotByte(slot, kPressB);
}

// The keypad bytes hold characters, so '2' is compared and not the number 2. An unset byte (0xFF)
// matches none of the sets used below.
bool IsOneOf(std::uint8_t value, std::string_view characters) {
    return characters.find(static_cast<char>(value)) != std::string_view::npos;
}

bool SlotExists(int slot) {
    const bool keypad = KeyByte(kKeypadType1) != kNone || KeyByte(kKeypadType2) != kNone;
    const std::uint8_t operation = KeyByte(kKeypadOperation);
    const int radioType = CRadioModel::Instance().GetRadioType();
    if ((slot >= 0 && slot <= kLastPlainSlot) || slot == kLastSlot) {
        return true;
    }
    if (slot >= kFirstDigitSlot && slot <= kLastDigitSlot) {
        // The digit slots need a keypad of either type and an operation byte that is not set; any
        // operation value takes them away.
        return keypad && operation == kNone;
    }
    if (slot >= kFirstLetterSlot && slot <= kLastLetterSlot) {
        return radioType == kMobileRadio && KeyByte(kKeypadType2) == '1' &&
               !IsOneOf(operation, "23@");
    }
    if (slot == kStarSlot) {
        // Star and hash differ: '2' always removes star but removes hash only while the pattern
        // bit is clear, and '@' removes star but leaves hash.
        return keypad && !IsOneOf(operation, "123@H");
    }
    if (slot == kHashSlot) {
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

bool CKeyViewRules::IsSlotColumnEnabled(int slot, int column) {
    if (!SlotExists(slot)) {
        return false;
    }
    switch (column) {
        case kPressColumn:
        case kSecondColumn:
        case kHoldTimeColumn:
            // A slot with the emergency function on hold gives up its other three columns. The
            // hold column does not depend on this test, so the function can still be taken off
            // there.
            return SlotByte(slot, kHold) != kEmergencyFunction;
        case kHoldColumn:
            // The reverse dependency: a press function such as 57 closes the hold column.
            return !Contains(kNoHoldPresses, PressFunction(slot));
        default:
            return false;
    }
}

bool CKeyViewRules::IsFunctionAllowed(int slot, int column, int code) {
    const bool firstModel = CRadioModel::Instance().IsFirstModel();
    // Tested first, so these codes pass whatever the slot, the column or the model.
    if (Contains(kAlwaysOffered, code)) {
        return true;
    }
    switch (code) {
        case 148:
        case 150:
            return firstModel;
        case kBacklightFunction:
            // The key function 8 and the menu function 157 exclude each other from this side: 8 is
            // refused while 157 stands in the menu.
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
            // Code 95 is accepted on hold only where the press function of the same slot is 94.
            return !firstModel && column == kHoldColumn && PressFunction(slot) == 94;
        case kExclusiveSideFunction:
            if (column != kPressColumn) {
                return false;
            }
            // Only one of the side slots 6 and 7 may carry this function, so each is refused while
            // the other has it in byte 0. Slot 27 is not bound by that.
            return (slot == kSideSlot1 &&
                    SlotByte(kSideSlot2, kPressA) != kExclusiveSideFunction) ||
                   (slot == kSideSlot2 &&
                    SlotByte(kSideSlot1, kPressA) != kExclusiveSideFunction) ||
                   slot == kRemKeySlot;
        default:
            // Any code without a rule above is refused, apart from the six extra codes on radios
            // that are not the first model.
            return !firstModel && Contains(kOtherModelFunctions, code);
    }
}

// Compares the hold bytes directly and does not ask SlotExists, so a slot that the current keypad
// settings rule out is found too.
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

// The delay is copied as a little-endian word into bytes 4 and 5 of each matching slot. For slot
// 7, whose record starts at 72, a delay of 300 writes 0x2C to byte 76 and 0x01 to byte 77.
void CKeyViewRules::SetEmergencyKeyDelay() {
    constexpr std::size_t kHoldTimeWord = 4;
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    const std::span<std::uint8_t> keys = sections.KeyBlock;
    const std::span<const std::uint8_t> emergency = sections.EmergencyBlock;
    // Without a complete delay word the hold times stay as they are and the view is not refreshed.
    if (emergency.size() < emergency_block::kKeyDelayWord + 2) {
        return;
    }
    const std::uint16_t delay = byteorder::ReadLe16(emergency, emergency_block::kKeyDelayWord);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t record = kFirstSlot + kSlotSize * static_cast<std::size_t>(slot);
        // The whole record must lie inside the block before it is read or written, so a short
        // block loses its last slots but is never overrun.
        if (record + kSlotSize <= keys.size() && keys[record + kHold] == kEmergencyFunction) {
            byteorder::WriteLe16(keys, record + kHoldTimeWord, delay);
        }
    }
    CZoneManage::Instance().RefreshKeyView();
}

// The first pass compares hold and press functions and notes whether a key has function 41; only
// then does a second pass look at second functions. A press or hold match on a late slot therefore
// wins over a second-function match on an earlier one.
int CKeyViewRules::IsFunctionAssigned(int code, int* outSlot) {
    const auto found = [outSlot](int slot) {
        if (outSlot != nullptr) {
            *outSlot = slot;
        }
        return 1;
    };
    bool someKeyHolds41 = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsSlotColumnEnabled(slot, kPressColumn) && !IsSlotColumnEnabled(slot, kSecondColumn) &&
            !IsSlotColumnEnabled(slot, kHoldColumn)) {
            continue;
        }
        const int hold = SlotByte(slot, kHold);
        const int press = PressFunction(slot);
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
    // This cannot be merged into the first loop, because the key with function 41 may come after
    // the slot whose second function matches.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsSlotColumnEnabled(slot, kSecondColumn) && SlotByte(slot, kSecond) == code &&
            IsFunctionAllowed(slot, kSecondColumn, code)) {
            return found(slot);
        }
    }
    return 0;
}

// The codes of all categories lie back to back, so the sum of the counts marks where the used
// codes end. With counts 3, 0 and 5 and the rest empty, bytes 128 to 135 are searched and anything
// left behind them is ignored.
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
    // The cap keeps counts that add up to more than 128 from reaching past the code area.
    const auto codes = menu.subspan(kMenuCodes, std::min(used, kMenuCodeBytes));
    return std::find(codes.begin(), codes.end(), code) != codes.end() ? 1 : 0;
}

int CKeyViewRules::GetPressFunction(int slot) {
    return PressFunction(slot);
}
