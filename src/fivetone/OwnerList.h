#pragma once

#include <cstdint>
#include <span>

#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

// The second base of a system-parameter setting: the parameter set (0-15) it shows. The
// observer sets it on every setting and reloads afterwards.
class OwnerList {
public:
    OwnerList() = default;
    virtual ~OwnerList() = default;
    OwnerList(const OwnerList&) = delete;
    OwnerList& operator=(const OwnerList&) = delete;

    virtual int SetIndex(int index) {
        index_ = index;
        return 1;
    }
    int GetListIndex() const { return index_; }
    // The bytes of the set; empty without a parameter area or for a set it has not.
    std::span<std::uint8_t> ParameterRecord() const {
        return fivetone_layout::ParameterSet(CMemory::Instance().Sections().FivetoneParameterBlock, index_);
    }

private:
    int index_ = 0;
};

}  // namespace Transceiver::Fivetone
