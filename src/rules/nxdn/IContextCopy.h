#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A copy buffer of control-channel hunt-table rows: rows copied from one hunt list can be pasted
// back into it or into another list of the same kind. A copied row keeps whether its position held
// an entry and the entry's 4 bytes; pasting goes through the network manager, so an entry is made
// only for a frequency-table number in use and only while the hunt area has room. Rows are 1-based:
// row r is position r - 1 of the list. The lists themselves are the subclasses'.
class CIContextCopy {
public:
    // A copied row: its entry's length (4, or 0 for an empty position), then the entry's bytes.
    static constexpr std::size_t kRowSize = 5;
    static constexpr std::uint8_t kEntryLength = 4;

    CIContextCopy() = default;
    virtual ~CIContextCopy() = default;
    CIContextCopy(const CIContextCopy&) = delete;
    CIContextCopy& operator=(const CIContextCopy&) = delete;

    // Copies rows first..last, replacing what the buffer held; 0 and the buffer kept when last is
    // below first.
    int Copy(int first, int last);
    // Pastes the copied rows from row first on; last is not used.
    int Paste(int first, int last);
    // Pastes copied rows srcFirst..srcLast from row first on, as far as the list goes: each target
    // position is emptied, then made again from its row. 0 when the hunt area ran out of room (the
    // positions before stay as pasted), else 1.
    int PasteRange(int srcFirst, int srcLast, int first, int last);
    // Deletes the entries of rows first..last; the others keep their positions. 1 when at least
    // one was deleted.
    int Delete(int first, int last);
    void Clear();

    bool HasData() const { return hasData_; }
    int FirstRow() const { return first_; }
    int LastRow() const { return last_; }

protected:
    // The list the buffer works on.
    virtual int ListSize() const = 0;
    virtual bool HasEntry(int position) const = 0;
    virtual std::span<std::uint8_t> GetEntry(int position) = 0;
    virtual int DeleteEntry(int position) = 0;
    // 1 made, -1 no room, anything else refused.
    virtual int InsertEntry(int position) = 0;

private:
    std::vector<std::array<std::uint8_t, kRowSize>> rows_;
    bool hasData_ = false;
    int last_ = 0;
    int first_ = 0;
};
