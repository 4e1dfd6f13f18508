#pragma once

#include "core/RowCopyBuffer.h"

// The copy buffer of the ten NXDN short messages (128-byte records).
class CNxdnShortMessageCopy final : public CRowCopyBuffer {
public:
    static CNxdnShortMessageCopy& Instance();

    CNxdnShortMessageCopy();
};
