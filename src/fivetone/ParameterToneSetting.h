#pragma once

#include <cstddef>

#include "fivetone/HexToneCode.h"
#include "fivetone/OwnerList.h"

namespace Transceiver::Fivetone {

// The group or repeat tone of the set: one tone digit byte.
class ParameterToneSetting : public HexToneCode, public OwnerList {
public:
    ParameterToneSetting(int controlId, int labelId, int spinId, int caption, int helpTopic,
                         std::size_t offset);

    void SetCaption() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;

private:
    int caption_;
    std::size_t offset_;
};

}  // namespace Transceiver::Fivetone
