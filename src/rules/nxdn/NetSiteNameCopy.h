#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/RowCopyBuffer.h"

// The site names' copy buffer: rows copied on the site information screen can be pasted over
// other sites. A row keeps whether the site had a name and the name's 14 bytes, taken through the
// network manager (so without a site-name area it copies empty rows). Rows are grid rows: row r
// stands for site r - 1.
class CNetSiteNameCopy final {
public:
    static constexpr int kSiteRows = 48;
    // A copied row: the empty flag, then the name's bytes.
    static constexpr std::size_t kNameLength = 14;
    static constexpr std::size_t kRowSize = 1 + kNameLength;

    static CNetSiteNameCopy& Instance();

    CNetSiteNameCopy();

    // Copies rows first..last, replacing what the buffer held; 0 and the buffer kept when the rows
    // are not all sites (or last is below first).
    int Copy(int first, int last);
    // Writes the copied names from row first on, as far as the sites go; last is not used.
    void Paste(int first, int last);
    // Empties the names of rows first..last; the names after them do not move. Answers 1.
    static int Delete(int first, int last);
    void Clear() { rows_.Clear(); }

    bool HasData() const { return rows_.HasData(); }
    int FirstRow() const { return rows_.FirstRow(); }
    int LastRow() const { return rows_.LastRow(); }

private:
    // The names laid out as copied rows, for the row buffer to copy from and paste into.
    static std::span<std::uint8_t> Staging();

    std::array<std::uint8_t, kSiteRows * kRowSize> staging_{};
    CRowCopyBuffer rows_;
};
