#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Transceiver::Fivetone {

// A format record's name field as the format list shows it: its 12 bytes up to the first 0x00
// (all 12 when there is none). Empty for a record the area has not.
std::string StoredFormatName(std::span<const std::uint8_t> record);

// The name a format reference of the format language matches: the name field without its 0xFF
// bytes, up to the first 0x00. A free record's is empty, so nothing can refer to it.
std::string ReferenceName(std::span<const std::uint8_t> record);

// Names are equal without regard to the case of their single-byte letters; the two bytes of a
// double-byte character compare exactly.
bool SameFormatName(std::string_view a, std::string_view b);

}  // namespace Transceiver::Fivetone
