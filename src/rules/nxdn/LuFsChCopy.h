#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/RowCopyBuffer.h"

// The failsoft list's copy buffer: rows copied on one failsoft screen can be pasted into the list
// of any Lumarion zone. A row keeps whether it held an entry and the entry's bytes; pasting goes
// through the zone manager, so an entry is made only for a frequency-table number in use and
// only while the zone heap has room. Rows are grid rows: row r stands for list position r - 1.
class CLuFsChCopy final {
public:
    // A copied row: its entry's length (4, or 0 for an empty row), then the entry's bytes.
    static constexpr std::size_t kRowSize = 5;
    static constexpr std::uint8_t kEntryLength = 4;

    static CLuFsChCopy& Instance();

    CLuFsChCopy();

    // Copies rows first..last of the zone's list, replacing what the buffer held; 0 and the
    // buffer kept when the rows are not all in the list (or last is below first).
    int Copy(int zone, int first, int last);
    // Pastes the copied rows from row first on, as far as the list goes; last is not used. 0 when
    // the zone heap ran out of room (the rows before stay as pasted).
    int Paste(int zone, int first, int last);
    int PasteRows(int zone, int copiedFirst, int copiedLast, int targetFirst);
    // Deletes the entries of rows first..last; 1 when at least one was deleted.
    static int Delete(int zone, int first, int last);
    void Clear() { rows_.Clear(); }

    bool HasData() const { return rows_.HasData(); }
    int FirstRow() const { return rows_.FirstRow(); }
    int LastRow() const { return rows_.LastRow(); }

private:
    static constexpr std::size_t kListRows = 48;

    // The list laid out as copied rows, for the row buffer to copy from and paste into.
    static std::span<std::uint8_t> Staging();

    std::array<std::uint8_t, kListRows * kRowSize> staging_{};
    CRowCopyBuffer rows_;
};
