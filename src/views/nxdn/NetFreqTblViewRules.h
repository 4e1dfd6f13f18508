#pragma once

#include <cstddef>
#include <cstdint>

// The NXDN network frequency table screen. Its entries (1023 of 16 bytes in the
// FrequencyTableBlock, entry n for frequency-table number n + 1) are what the failsoft lists,
// the preferential hunt entries and the control-channel hunt tables name by number.
class CNetFreqTblViewRules {
public:
    static constexpr int kEntryCount = 1023;
    static constexpr std::size_t kEntrySize = 16;
    static constexpr std::size_t kReceiveFrequencyField = 0;
    static constexpr std::uint32_t kUnsetFrequency = 0xFFFFFFFF;

    // Whether frequency-table number index + 1 names an entry in use: the table holds the entry
    // and its receive frequency is set. A model without a frequency table (the one this program
    // serves) has no number in use. The flag is the callers' kind of question; every kind gets
    // the same answer.
    static bool IsNumberInUse(int index, int flag = 0);
};
