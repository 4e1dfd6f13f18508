#pragma once

#include "core/RowCopyBuffer.h"

// The copy buffer of the unit ID list's rows (32-byte records).
class CSelcallCopy final : public CRowCopyBuffer {
public:
    static CSelcallCopy& Instance();

    CSelcallCopy();
};
