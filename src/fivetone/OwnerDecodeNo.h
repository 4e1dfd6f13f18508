#pragma once

namespace Transceiver::Fivetone {

// The second base of a decode-configuration setting: the decode number less one (0-7) it shows.
class OwnerDecodeNo {
public:
    OwnerDecodeNo() = default;
    virtual ~OwnerDecodeNo() = default;
    OwnerDecodeNo(const OwnerDecodeNo&) = delete;
    OwnerDecodeNo& operator=(const OwnerDecodeNo&) = delete;

    virtual int SetIndex(int index) {
        index_ = index;
        return 1;
    }
    int GetDecodeIndex() const { return index_; }

private:
    int index_ = 0;
};

}  // namespace Transceiver::Fivetone
