#pragma once

#include "core/RowCopyBuffer.h"

// The copy buffer of the DTMF memory rows. No area of the radio memory holds those rows, so the
// buffer's table is empty: Copy and Delete find no row and answer 0, Paste has nothing to write,
// and the buffer never holds rows.
class CDtmfMemCopy final {
public:
    // A memory row as the screen shows it: a 14-byte name and 16 packed digits.
    static constexpr std::size_t kRowSize = 14 + 8;

    static CDtmfMemCopy& Instance();

    CDtmfMemCopy();

    int Copy(int first, int last);
    void Paste(int first, int last);
    int Delete(int first, int last);
    // Forgets whatever the buffer held.
    void Clear();
    bool HasData() const { return rows_.HasData(); }

private:
    CRowCopyBuffer rows_;
};
