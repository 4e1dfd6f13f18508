#pragma once

#include <cstddef>

#include "fivetone/EightCheckBoxToContinueInterface.h"
#include "fivetone/OwnerList.h"

namespace Transceiver::Fivetone {

// Eight digit positions of the set ticked in a row of check boxes: one byte, a clear bit for each
// ticked position.
class ParameterDigitMask : public CEightCheckBoxToContinueInterface, public OwnerList {
public:
    static constexpr int kDigitLabels = 2089;

    ParameterDigitMask(int firstBox, int caption, int helpTopic, std::size_t offset, bool ownsLabels);

    void SetCaption() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;

private:
    int caption_;
    std::size_t offset_;
};

}  // namespace Transceiver::Fivetone
