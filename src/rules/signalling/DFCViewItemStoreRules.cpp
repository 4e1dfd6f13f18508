// Storing what the user gave a signalling item: a tick, a chosen value, a typed text or a spin
// step. Typed numbers are clamped into their range (never refused) or mapped to their off value,
// so a field always holds a valid coding afterwards.

#include <algorithm>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "rules/signalling/DFCViewItemFieldRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using dfcitems::ItemField;
using dfcitems::ItemKey;
using dfcitems::Kind;

// The CommonArea bytes that follow Low Cut and Noise Suppressor.
constexpr std::size_t kLowCutCopy = 0x447;
constexpr std::size_t kNoiseSuppressorCompanion = 0x448;
constexpr std::uint8_t kNoiseSuppressorOff = '0';
constexpr std::uint8_t kEmptyByte = 0xFF;

// Lies above kMaxId (65519), so none never collides with an ID clamped to that limit.
constexpr int kNoneWord = 0xFFFF;
constexpr int kNoneByte = 0xFF;
constexpr int kMaxId = 65519;
constexpr std::uint8_t kBaseIdTypeZero = '0';
constexpr int kIdZeroText = 10071502;
constexpr std::size_t kUnitNameSize = 14;
constexpr double kMillisecondsPerSecond = 1000.0;

const ItemField& Field(int page, int item) {
    // Only called for items of the field table.
    return *dfcitems::FindField(page, item);
}

int Read(int page, int item) {
    return dfcitems::ReadField(Field(page, item));
}

void Write(int page, int item, int value) {
    dfcitems::WriteField(Field(page, item), value);
}

// CCommon::ClampIntText takes the maximum before the minimum, the reverse of this function. It
// works on a copy, so the caller's text stays unchanged.
int Clamped(const std::string& text, int minimum, int maximum) {
    std::string number = text;
    return CCommon::ClampIntText(number, maximum, minimum, 1);
}

int Clamped(const std::string& text, const ItemField& field) {
    return Clamped(text, field.minimum, field.maximum);
}

void SetCommonByte(std::size_t offset, std::uint8_t value) {
    const std::span<std::uint8_t> common = dfcitems::AreaBytes(dfcitems::Area::kCommon);
    if (offset < common.size()) {
        common[offset] = value;
    }
}

// The Base ID item that goes with a Base ID Type item (page 4 or the GPS page 10).
bool IsBaseIdTypeZero(int page) {
    return Read(page, page == 4 ? 5 : 0) == kBaseIdTypeZero;
}

// The text must not be empty, since its first character is read; StoreNumber handles empty text
// before the call. With type '0', a text that starts with the same character as the zero text, or
// whose leading number is 0 or absent, stores 0. With another type the same input is clamped into
// the field's range.
void StoreBaseId(const ItemField& field, const std::string& text) {
    int id = 0;
    const std::string zeroText = CLanguage::Instance().GetText(kIdZeroText);
    const bool meansZero = (!zeroText.empty() && text.front() == zeroText.front()) ||
                           dfcitems::LeadingNumber(text) == 0;
    if (!(IsBaseIdTypeZero(field.page) && meansZero)) {
        id = Clamped(text, field);
    }
    dfcitems::WriteField(field, id);
}

void StoreEncodeBlock(int item, const std::string& text) {
    constexpr int kFirst = 7;
    constexpr int kLast = 8;
    // Empty text for either end clears both ends, so the block is not left half set.
    if (text.empty()) {
        Write(4, kFirst, kNoneWord);
        Write(4, kLast, kNoneWord);
        return;
    }
    // A last ID that is none or below the new first opens up to 65519: with last at 50, typing 80
    // as first gives 80 to 65519.
    if (item == kFirst) {
        const int first = Clamped(text, 1, kMaxId);
        const int last = Read(4, kLast);
        if (last == kNoneWord || last < first) {
            Write(4, kLast, kMaxId);
        }
        Write(4, kFirst, first);
        return;
    }
    // Typing the last ID while first is none starts the block at 1. First is set before the clamp,
    // which reads it back as the lower limit: with first at 30, a typed 20 becomes 30.
    if (Read(4, kFirst) == kNoneWord) {
        Write(4, kFirst, 1);
    }
    Write(4, kLast, Clamped(text, std::max(1, Read(4, kFirst)), kMaxId));
}

// The GPS report status number block: first and last follow each other.
void StoreGpsStatusBlock(int item, const std::string& text) {
    // Here the other end moves to the typed value and not to a limit: within the field's range, 10
    // to 20 becomes 30 to 30 when 30 is typed as first, and 5 to 5 when 5 is typed as last.
    constexpr int kFirst = 5;
    constexpr int kLast = 6;
    const ItemField& field = Field(10, item);
    const int value = Clamped(text, field);
    dfcitems::WriteField(field, value);
    if (item == kFirst && Read(10, kLast) < value) {
        Write(10, kLast, value);
    } else if (item == kLast && Read(10, kFirst) > value) {
        Write(10, kFirst, value);
    }
}

void StoreUnitName(const ItemField& field, const std::string& text) {
    const std::span<std::uint8_t> block = dfcitems::AreaBytes(field.area);
    if (block.size() < field.offset + kUnitNameSize) {
        return;
    }
    // The view taken by FittingText below points into this copy, so it has to live until the bytes
    // are copied.
    std::string trimmed = text;
    CCommon::TrimRightSpaces(trimmed);
    const std::span<std::uint8_t> name = block.subspan(field.offset, kUnitNameSize);
    // Zeroing all 14 bytes first keeps the tail of a longer old name from staying behind a shorter
    // new one.
    std::ranges::fill(name, std::uint8_t{0});
    const std::string_view fitting = dfcitems::FittingText(trimmed, kUnitNameSize);
    std::ranges::copy(fitting, name.begin());
    CCommon::FillBlankText(name, 0, 0);
}

void StoreSeconds(const ItemField& field, const std::string& text) {
    std::string number = text;
    const double seconds = CCommon::ClampFloatText(number, field.maximum / kMillisecondsPerSecond,
                                                   field.minimum / kMillisecondsPerSecond,
                                                   field.step / kMillisecondsPerSecond);
    // The added 0.5 rounds before the cast cuts off the fraction: 299.9999 becomes 300 instead of
    // 299.
    dfcitems::WriteField(field, static_cast<int>(seconds * kMillisecondsPerSecond + 0.5));
}

// An item whose empty text stores none (0xFF) rather than its minimum.
bool EmptyMeansNone(int page, int item) {
    switch (ItemKey(page, item)) {
        case ItemKey(4, 11):
        case ItemKey(4, 12):
        case ItemKey(7, 1):
        case ItemKey(7, 2):
        case ItemKey(7, 3):
            return true;
        default:
            return false;
    }
}

int StoreNumber(const ItemField& field, const std::string& text) {
    // Items with rules of their own leave first, then fields with an off value, then the items
    // where empty means none; the rest are clamped. The order keeps an empty text that has a
    // meaning from reaching Clamped.
    switch (ItemKey(field.page, field.item)) {
        case ItemKey(4, 6):
        case ItemKey(10, 1):
            if (text.empty()) {
                dfcitems::WriteField(field, kNoneWord);
            } else {
                StoreBaseId(field, text);
            }
            return 1;
        case ItemKey(4, 7):
        case ItemKey(4, 8):
            StoreEncodeBlock(field.item, text);
            return 1;
        case ItemKey(10, 5):
        case ItemKey(10, 6):
            StoreGpsStatusBlock(field.item, text);
            return 1;
        default:
            break;
    }
    if (field.off != dfcitems::kNoOff) {
        // Empty text, the off text and anything whose leading number is 0 or absent all store off.
        // A typed 0 is therefore never clamped up to the minimum in such a field.
        const bool off = text.empty() || text == CLanguage::Instance().GetText(field.offText) ||
                         dfcitems::LeadingNumber(text) == 0;
        dfcitems::WriteField(field, off ? field.off : Clamped(text, field));
        return 1;
    }
    if (text.empty() && EmptyMeansNone(field.page, field.item)) {
        dfcitems::WriteField(field, kNoneByte);
        return 1;
    }
    dfcitems::WriteField(field, Clamped(text, field));
    return 1;
}

int SpinNumber(const ItemField& field, int direction) {
    const int value = dfcitems::ReadField(field);
    int stepped = 0;
    switch (ItemKey(field.page, field.item)) {
        case ItemKey(4, 7):
        case ItemKey(4, 8):
        case ItemKey(7, 3):
            return 0;
        case ItemKey(4, 6):
        case ItemKey(10, 1):
            // Without type '0' the spin stays within the ID range. With it, 0 is passed as a
            // special value beside the range, and a step from none lands on 0 in either direction.
            if (!IsBaseIdTypeZero(field.page)) {
                stepped = CCommon::SpinValue(value, field.maximum, field.minimum, 1, direction);
            } else if (value == kNoneWord) {
                stepped = 0;
            } else {
                stepped = CCommon::SpinValueWithSpecial(value, field.maximum, field.minimum, 1, 0,
                                                        direction);
            }
            break;
        case ItemKey(10, 5):
            // The last number is the upper limit here, so spinning first does not push last along
            // as typing does; item 6 is bounded by first in the same way.
            stepped = CCommon::SpinValue(value, Read(10, 6), field.minimum, 1, direction);
            break;
        case ItemKey(10, 6):
            stepped = CCommon::SpinValue(value, field.maximum, Read(10, 5), 1, direction);
            break;
        default:
            stepped = field.off == dfcitems::kNoOff
                          ? CCommon::SpinValue(value, field.maximum, field.minimum, 1, direction)
                          : CCommon::SpinValueWithSpecial(value, field.maximum, field.minimum, 1,
                                                          field.off, direction);
            break;
    }
    dfcitems::WriteField(field, stepped);
    return 1;
}

}  // namespace

int CDFCViewRules::StoreCheckItem(int page, int item, bool checked) {
    MapPage0Item(page, item);
    const ItemField* field = dfcitems::FindField(page, item);
    if (field == nullptr || (field->kind != Kind::kFlag && field->kind != Kind::kByteCheck)) {
        return 0;
    }
    // The tick is stored before the Low Cut copy below, which reads the new value back from the
    // field.
    dfcitems::SetChecked(*field, checked);
    if (ItemKey(page, item) == ItemKey(5, 11)) {
        // The radio reads Low Cut from the common area too.
        SetCommonByte(kLowCutCopy, static_cast<std::uint8_t>(dfcitems::ReadField(*field)));
    } else if (ItemKey(page, item) == ItemKey(5, 15)) {
        // The companion byte follows the tick with its own coding, 0xFF for on and '0' for off,
        // and is not a copy of the field.
        SetCommonByte(kNoiseSuppressorCompanion, checked ? kEmptyByte : kNoiseSuppressorOff);
    }
    return 1;
}

int CDFCViewRules::StoreComboItem(int page, int item, int value) {
    MapPage0Item(page, item);
    if (page < 1 || page > kLastPage) {
        return 0;
    }
    const ItemField* field = dfcitems::FindField(page, item);
    if (field == nullptr || (field->kind != Kind::kChoice && field->kind != Kind::kConditionKey)) {
        return 0;
    }
    // The value is written as given, so it must be a stored value of the item's list, such as '1',
    // and not a position in the list.
    dfcitems::WriteField(*field, value);
    // Base ID 0 means "all" only with type '0'; another type makes it none.
    const bool baseIdType =
        ItemKey(page, item) == ItemKey(4, 5) || ItemKey(page, item) == ItemKey(10, 0);
    if (baseIdType && value != kBaseIdTypeZero) {
        const int baseIdItem = page == 4 ? 6 : 1;
        if (Read(page, baseIdItem) == 0) {
            Write(page, baseIdItem, kNoneWord);
        }
    }
    return 1;
}

int CDFCViewRules::StoreEditItem(int page, int item, const std::string& text) {
    MapPage0Item(page, item);
    const ItemField* field = dfcitems::FindField(page, item);
    if (field == nullptr) {
        return 0;
    }
    // Flags, choices and the read-only time take no typed text: they answer 0 and store nothing.
    switch (field->kind) {
        case Kind::kNumber:
            return StoreNumber(*field, text);
        case Kind::kSeconds:
            StoreSeconds(*field, text);
            return 1;
        case Kind::kUnitName:
            StoreUnitName(*field, text);
            return 1;
        default:
            return 0;
    }
}

int CDFCViewRules::SpinItem(int page, int item, int direction) {
    MapPage0Item(page, item);
    const ItemField* field = dfcitems::FindField(page, item);
    // A missing area reads as -1 and is turned away here, as there is no value to step from.
    if (field == nullptr || dfcitems::ReadField(*field) < 0) {
        return 0;
    }
    // Seconds are stepped as whole milliseconds with the field's own step, so no rounding is
    // involved; SpinNumber steps by 1.
    if (field->kind == Kind::kSeconds) {
        dfcitems::WriteField(*field, CCommon::SpinValue(dfcitems::ReadField(*field), field->maximum,
                                                        field->minimum, field->step, direction));
        return 1;
    }
    return field->kind == Kind::kNumber ? SpinNumber(*field, direction) : 0;
}
