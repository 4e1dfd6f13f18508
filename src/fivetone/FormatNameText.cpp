/*
 * Reads the name field at the start of a format record and compares names. Both readers go through
 * NameField, so a record shorter than the field gives an empty name instead of a read past its
 * end. One reader keeps 0xFF bytes and the other drops them, so their results can differ for the
 * same record.
 */
#include "fivetone/FormatNameText.h"

#include <algorithm>

#include "model/FivetoneLayout.h"
#include "platform/Cp932.h"

namespace Transceiver::Fivetone {

namespace {

std::span<const std::uint8_t> NameField(std::span<const std::uint8_t> record) {
    return record.size() < fivetone_layout::kFormatNameSize
               ? std::span<const std::uint8_t>()
               : record.first(fivetone_layout::kFormatNameSize);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string StoredFormatName(std::span<const std::uint8_t> record) {
    const std::span<const std::uint8_t> field = NameField(record);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return {field.begin(), end};
}

std::string ReferenceName(std::span<const std::uint8_t> record) {
    std::string name;
    for (const std::uint8_t byte : NameField(record)) {
        if (byte == 0) {
            break;
        }
        if (byte != 0xFF) {
            name += static_cast<char>(byte);
        }
    }
    return name;
}

// The second byte of a pair can have the value of an ASCII letter, so folding its case could make
// two different characters equal. A lead byte at the very end has no partner and is compared as a
// single byte.
bool SameFormatName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (Cp932::IsLeadByte(static_cast<std::uint8_t>(a[at])) && at + 1 < a.size()) {
            if (a[at] != b[at] || a[at + 1] != b[at + 1]) {
                return false;
            }
            ++at;
        } else if (Upper(a[at]) != Upper(b[at])) {
            return false;
        }
    }
    return true;
}

}  // namespace Transceiver::Fivetone
