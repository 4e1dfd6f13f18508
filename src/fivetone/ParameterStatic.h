#pragma once

#include "fivetone/FivetoneStatic.h"
#include "fivetone/OwnerList.h"

namespace Transceiver::Fivetone {

// A group box of the system-parameter screen, which follows the set like every other setting.
class ParameterStatic : public FivetoneStatic, public OwnerList {
public:
    using FivetoneStatic::FivetoneStatic;
};

}  // namespace Transceiver::Fivetone
