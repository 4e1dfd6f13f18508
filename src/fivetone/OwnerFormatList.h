#pragma once

namespace Transceiver::Fivetone {

// The second base of a format setting: the current format, a format number and its list (0
// encode, 1 decode). Every format setting holds the same pair.
class OwnerFormatList {
public:
    OwnerFormatList() = default;
    virtual ~OwnerFormatList() = default;
    OwnerFormatList(const OwnerFormatList&) = delete;
    OwnerFormatList& operator=(const OwnerFormatList&) = delete;

    void SetFormatIndex(int format) { format_ = format; }
    void SetListIndex(int list) { list_ = list; }
    int GetFormatIndex() const { return format_; }
    int GetListIndex() const { return list_; }

private:
    int format_ = 0;
    int list_ = 0;
};

}  // namespace Transceiver::Fivetone
