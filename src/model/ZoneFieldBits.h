#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Common.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"

// Small byte and bit helpers shared by the zone manager's field rules, checks and setters, and by
// the name fields of the network manager. Records are spans of the image; a field that does not
// fit its span reads as "none" and is not written.
namespace zone_field_bits {

inline constexpr std::uint8_t kNoneByte = 0xFF;
inline constexpr std::uint16_t kNoneWord = 0xFFFF;
inline constexpr std::uint32_t kNoneDword = 0xFFFFFFFF;

inline std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes.size() >= offset + 2 ? byteorder::ReadLe16(bytes, offset) : kNoneWord;
}

inline void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    if (bytes.size() >= offset + 2) {
        byteorder::WriteLe16(bytes, offset, value);
    }
}

inline std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes.size() >= offset + 4 ? byteorder::ReadLe32(bytes, offset) : kNoneDword;
}

inline void SetDword(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    if (bytes.size() >= offset + 4) {
        byteorder::WriteLe32(bytes, offset, value);
    }
}

// Bits [shift, shift + width) of the 16-bit word at the offset.
inline int WordBits(std::span<const std::uint8_t> bytes, std::size_t offset, int shift,
                    int width = 1) {
    const unsigned mask = (1u << width) - 1u;
    return static_cast<int>((Word(bytes, offset) >> shift) & mask);
}

inline void SetWordBits(std::span<std::uint8_t> bytes, std::size_t offset, int shift, int width,
                        unsigned value) {
    const unsigned mask = ((1u << width) - 1u) << shift;
    const unsigned word = Word(bytes, offset);
    SetWord(bytes, offset, static_cast<std::uint16_t>((word & ~mask) | ((value << shift) & mask)));
}

inline int ByteBits(std::uint8_t byte, int shift, int width = 1) {
    return (byte >> shift) & ((1 << width) - 1);
}

inline void SetByteBits(std::uint8_t& byte, int shift, int width, unsigned value) {
    const unsigned mask = ((1u << width) - 1u) << shift;
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

// Bit n of a bit map is bit n mod 8 of byte n / 8; outside the map it reads as set ("off").
inline bool MapBit(std::span<const std::uint8_t> map, int position) {
    if (position < 0 || static_cast<std::size_t>(position) / 8 >= map.size()) {
        return true;
    }
    return ((map[static_cast<std::size_t>(position) / 8] >> (position % 8)) & 1u) != 0;
}

inline bool SetMapBit(std::span<std::uint8_t> map, int position, bool value) {
    if (position < 0 || static_cast<std::size_t>(position) / 8 >= map.size()) {
        return false;
    }
    std::uint8_t& byte = map[static_cast<std::size_t>(position) / 8];
    const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
    byte = value ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
    return true;
}

// Byte n of a table; none outside it.
inline std::uint8_t TableByte(std::span<const std::uint8_t> table, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < table.size()
               ? table[static_cast<std::size_t>(position)]
               : kNoneByte;
}

inline bool SetTableByte(std::span<std::uint8_t> table, int position, std::uint8_t value) {
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return false;
    }
    table[static_cast<std::size_t>(position)] = value;
    return true;
}

// A fixed-width name field as text: up to its first NUL.
inline std::string FieldText(std::span<const std::uint8_t> field) {
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

// A name in its NUL-padded field ends at the first NUL, and the spaces that end it are no part of
// it. The names' getters and setters all keep to that, so a name reads back as it was stored and
// an exported name imports to the same bytes.

// A name field as the getters show it: up to its first NUL, without the spaces that end it. (A
// trail byte is never a space, so cutting spaces never splits a double-byte character.)
inline std::string NameText(std::span<const std::uint8_t> field) {
    std::string text = FieldText(field);
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

// A text given for a name ends where the stored name would: at its first NUL. The setters cut it
// there before they trim its trailing spaces, or the spaces in front of the NUL would stay.
inline void CutAtNul(std::string& text) {
    text.resize(std::min(text.size(), text.find('\0')));
}

// A choice list as the callers take it: the text numbers (or texts) and the values they store, in
// two parallel vectors.
template <class T>
struct ChoiceSink {
    std::vector<T>& texts;
    std::vector<int>& values;
    void Clear() {
        texts.clear();
        values.clear();
    }
    void Add(T text, int value) {
        texts.push_back(std::move(text));
        values.push_back(value);
    }
    int Count() const { return static_cast<int>(values.size()); }
};

// The language text number of the value's entry; 0 when the list has no such value.
inline int FindChoiceText(const std::vector<int>& textNumbers, const std::vector<int>& values,
                          int value) {
    const std::size_t count = std::min(textNumbers.size(), values.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (values[index] == value) {
            return textNumbers[index];
        }
    }
    return 0;
}

inline bool InRange(int value, int minimum, int maximum) {
    return value >= minimum && value <= maximum;
}

// At most the length in bytes, without splitting a double-byte character at the end.
inline void CutToBytes(std::string& text, std::size_t length) {
    std::size_t end = 0;
    while (end < text.size()) {
        const bool lead = Cp932::IsLeadByte(static_cast<std::uint8_t>(text[end]));
        const std::size_t next = end + (lead ? 2 : 1);
        if (next > length) {
            break;
        }
        end = next;
    }
    text.resize(std::min(end, text.size()));
}

// The leading whole characters of the text that fit the byte count. Unlike CutToBytes, a lead byte
// at the end of the text without its trail byte is left out too.
inline std::string FittingText(const std::string& text, std::size_t maximum) {
    std::size_t length = 0;
    while (length < text.size()) {
        const bool lead = Cp932::IsLeadByte(static_cast<std::uint8_t>(text[length]));
        const std::size_t next = length + (lead ? 2 : 1);
        if (next > maximum || next > text.size()) {
            break;
        }
        length = next;
    }
    return text.substr(0, length);
}

// Cuts the blanks that end the text before its first NUL; everything after the text is NUL.
inline void CutBlanksBeforeNul(std::span<std::uint8_t> name) {
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    CCommon::CutTrailingSpaces(name.first(static_cast<std::size_t>(end - name.begin())));
    std::fill(std::find(name.begin(), name.end(), std::uint8_t{0}), name.end(), std::uint8_t{0});
}

// A 14-byte record name from a text: ended at its first NUL, cut to 14 bytes, a blank name made
// empty and, when asked, its trailing spaces cut. The clean-up works on the bytes taken, not on the
// padding after them.
template <std::size_t N>
std::array<std::uint8_t, N> NameBytes(std::string text, bool cutSpaces) {
    CutAtNul(text);
    CutToBytes(text, N);
    std::array<std::uint8_t, N> name{};
    std::copy(text.begin(), text.end(), name.begin());
    const std::span<std::uint8_t> taken = std::span(name).first(text.size());
    CCommon::FillBlankText(taken, 0, 0);
    if (cutSpaces) {
        CCommon::CutTrailingSpaces(taken);
    }
    return name;
}

// Clears the field and copies the name in up to its first NUL.
template <std::size_t N>
void StoreName(std::span<std::uint8_t> field, const std::array<std::uint8_t, N>& name) {
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    std::copy_n(name.begin(), std::min<std::size_t>(field.size(), end - name.begin()),
                field.begin());
}

}  // namespace zone_field_bits
