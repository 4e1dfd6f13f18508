#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Where each signalling item keeps its value and how it is coded: the table the item texts, the
// store rules and the spin rules of CDFCViewRules share.
namespace dfcitems {

enum class Area : std::uint8_t { kSignalling, kCommon };

enum class Kind : std::uint8_t {
    kNumber,        // a byte or word within a range; an off value may show a text
    kSeconds,       // a word of milliseconds, shown and typed as seconds
    kFlag,          // one bit of a flag byte
    kByteCheck,     // a whole byte: one value for on, another for off
    kChoice,        // a byte, or bits of one, holding the value of a choice
    kUnitName,      // the 14-byte name of the radio
    kConditionKey,  // a 1-based position in the status list
    kPreambleTime,  // the read-only time beside the preamble length
};

inline constexpr int kNoOff = -1;

// Items keyed by page and item, for switches over them.
constexpr int ItemKey(int page, int item) {
    return page * 100 + item;
}

struct ItemField {
    int page = 0;
    int item = 0;
    Kind kind = Kind::kNumber;
    Area area = Area::kSignalling;
    std::size_t offset = 0;
    int width = 1;             // bytes of a number
    std::uint8_t mask = 0xFF;  // the bits of a flag or of a choice
    bool setMeansOn = false;   // a flag that is on when its bit is 1
    int minimum = 0;           // numbers and seconds (in milliseconds)
    int maximum = 0;
    int step = 1;
    int off = kNoOff;  // the stored value that means off or none
    int offText = 0;   // and the text it shows
    int onText = 0;    // check items: texts of on and off
    int offStateText = 0;
    std::uint8_t onByte = 0;  // byte checks: the stored on and off values
    std::uint8_t offByte = 0;
};

// The field of an item of pages 2-10 (not mapped); none for items without a value.
const ItemField* FindField(int page, int item);

// The stored value (of a flag or choice: its bits); -1 when the area is missing or too short.
int ReadField(const ItemField& field);
// Stores the value; nothing when the area is missing or too short.
void WriteField(const ItemField& field, int value);
// The tick state of a flag or byte check, and its store.
bool IsChecked(const ItemField& field);
void SetChecked(const ItemField& field, bool checked);

// The bytes of an area of the image; empty when the served model has none.
std::span<std::uint8_t> AreaBytes(Area area);

// The text's leading number, 0 when it has none.
long long LeadingNumber(const std::string& text);
// The leading whole characters of the text that fit the byte count (a double-byte character is
// never split).
std::string_view FittingText(std::string_view text, std::size_t maximum);

}  // namespace dfcitems
