#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The copy buffer of the test-frequency rows: copies of whole entries (receive and transmit
// value). It lives for the whole run; the main frame empties it after every load.
class CTestFreqCopy {
public:
    static constexpr std::size_t kEntrySize = 8;
    using Entry = std::array<std::uint8_t, kEntrySize>;

    static CTestFreqCopy& Instance();

    // Entries first to last (1-based rows); 0 when last is before first.
    int Copy(int first, int last);
    // The copied entries from row destFirst (1-16) on; rows past 16 are dropped. Nothing without
    // a copy.
    void Paste(int destFirst) const;
    // Empties the entries of rows first to last; the band's defaults come back when no receive
    // frequency is left. 1.
    static int DeleteRows(int first, int last);
    void Clear();

    bool IsValid() const { return valid_; }

private:
    bool valid_ = false;
    std::vector<Entry> entries_;
};
