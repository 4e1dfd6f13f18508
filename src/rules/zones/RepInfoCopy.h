#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The copy buffer of the LTR repeater list's rows. It lives for the whole run, so rows copied on
// one zone can be pasted after the list was closed and opened on another; the main frame empties
// it after every load.
class CRepInfoCopy {
public:
    static constexpr std::size_t kRecordSize = 16;
    // Byte 0 of a row: the source row held a repeater (16) or not (0); bytes 1-16 its record.
    static constexpr std::uint8_t kRowHeldRepeater = 16;
    using Row = std::array<std::uint8_t, kRecordSize + 1>;

    static CRepInfoCopy& Instance();

    // Rows first to last (1-based grid rows: repeater row - 1) of the zone; 1.
    int Copy(int zone, int first, int last);
    // The rows from destination row destFirst on; rows past repeater 20 are dropped and empty
    // rows delete the destination repeater. 0 when the zone had no room for a repeater, else 1.
    int Paste(int zone, int destFirst);
    // Deletes the repeaters of rows first to last; 1 when at least one was deleted.
    static int DeleteRows(int zone, int first, int last);
    void Clear();

    bool IsValid() const { return valid_; }
    int First() const { return first_; }
    int Last() const { return last_; }

private:
    int first_ = 0;
    int last_ = 0;
    bool valid_ = false;
    std::vector<Row> rows_;
};
