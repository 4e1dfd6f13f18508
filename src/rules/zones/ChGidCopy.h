#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The row copy buffer of one Zone Information grid: room for rows of its zone kind (1 trunking,
// 2 conventional, 3 Lumarion) and two counters that go with the first block. The program keeps
// four, one per grid, and the main frame empties them after every load. No command fills them:
// the grids' own Copy, Paste and Delete do nothing, so their row count stays 0.
class CChGidCopy {
public:
    static constexpr int kBufferCount = 7;

    // The four process-wide buffers, in the order the program creates them.
    enum Which { kFirstConv = 0, kSecondConv = 1, kTrunk = 2, kLu = 3 };

    explicit CChGidCopy(int kind);
    virtual ~CChGidCopy();
    CChGidCopy(const CChGidCopy&) = delete;
    CChGidCopy& operator=(const CChGidCopy&) = delete;

    // The process-wide buffer of that instance.
    static CChGidCopy& Get(Which which);
    // Empties all four process-wide buffers.
    static void ClearAll();

    // Frees every block; freeing the first also zeroes its two counters; no rows remain.
    void Clear();

    int Rows() const { return rows_; }
    int Kind() const { return kind_; }
    int CountA() const { return countA_; }
    int CountB() const { return countB_; }
    bool HasBuffer(int index) const;

private:
    int countA_ = 0;
    int countB_ = 0;
    int rows_ = 0;
    int kind_ = 0;
    // An empty block is an absent one.
    std::array<std::vector<std::uint8_t>, kBufferCount> buffers_;
};
