#pragma once

#include "core/RowCopyBuffer.h"

// The copy buffer of the group ID list's rows (32-byte records).
class CGrpIdCopy final : public CRowCopyBuffer {
public:
    static CGrpIdCopy& Instance();

    CGrpIdCopy();
};
