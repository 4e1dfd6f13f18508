#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A program-wide buffer of whole table rows, so that rows copied on one screen can be pasted
// later, in another place of the same table or on another screen of its kind. It keeps the
// records byte for byte, independent of the image; the table is asked for each time, so a table
// that changed its length (or moved) is used as it is now. Rows are grid rows: row r holds record
// r - 1. Every operation stays inside the table's current length.
class CRowCopyBuffer {
public:
    // The table as it is now; its length is its size divided by the record size.
    using TableAccessor = std::span<std::uint8_t> (*)();

    static constexpr std::uint8_t kEmptyByte = 0xFF;

    CRowCopyBuffer(std::size_t recordSize, TableAccessor table);
    virtual ~CRowCopyBuffer() = default;
    CRowCopyBuffer(const CRowCopyBuffer&) = delete;
    CRowCopyBuffer& operator=(const CRowCopyBuffer&) = delete;

    // Copies rows first..last, replacing what the buffer held; 1 when copied. Rows that are not
    // all inside the table (or last below first) copy nothing and keep the buffer: 0.
    int Copy(int first, int last);
    // Writes the copied rows from row first on, as many as fit before the table ends; nothing
    // when the buffer is empty or the row lies outside the table. The buffer keeps its rows.
    // last is not used: a paste always writes what was copied.
    void Paste(int first, int last);
    // Empties rows first..last (the part inside the table); the rows after them do not move.
    // Answers 1.
    int Delete(int first, int last);
    // Forgets the copied rows.
    void Clear();

    bool HasData() const { return hasData_; }
    int FirstRow() const { return first_; }
    int LastRow() const { return last_; }

    // Empties rows first..last of a table of that record size, as far as they lie in it.
    static void EmptyRows(std::span<std::uint8_t> table, std::size_t recordSize, int first,
                          int last);

private:
    int RowCount() const;

    std::size_t recordSize_;
    TableAccessor table_;
    std::vector<std::uint8_t> rows_;
    bool hasData_ = false;
    int last_ = 0;
    int first_ = 0;
};
