/*
 * Looks up and empties byte blocks kept in four process-wide objects, where an empty vector stands
 * for an absent block.
 */
#include "rules/zones/ChGidCopy.h"

#include "platform/ProcessObjects.h"

CChGidCopy::CChGidCopy(int kind) : kind_(kind) {}

CChGidCopy::~CChGidCopy() {
    Clear();
}

// The enumerator's value is the slot number handed to ProcessObjects, so the order of Which
// decides which object comes back.
CChGidCopy& CChGidCopy::Get(Which which) {
    return ProcessObjects::Current().Get<CChGidCopy>(static_cast<std::size_t>(which));
}

void CChGidCopy::ClearAll() {
    for (const Which which : {kFirstConv, kSecondConv, kTrunk, kLu}) {
        Get(which).Clear();
    }
}

void CChGidCopy::Clear() {
    for (std::size_t index = 0; index < buffers_.size(); ++index) {
        if (buffers_[index].empty()) {
            continue;
        }
        buffers_[index] = {};
        if (index == 0) {
            countA_ = 0;
            countB_ = 0;
        }
    }
    rows_ = 0;
}

bool CChGidCopy::HasBuffer(int index) const {
    return index >= 0 && index < kBufferCount && !buffers_[static_cast<std::size_t>(index)].empty();
}
