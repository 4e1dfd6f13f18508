#pragma once

namespace Transceiver {

// The root of the setting model: settings and the observers that own them.
class CTransceiver {
public:
    CTransceiver() = default;
    virtual ~CTransceiver() = default;
    CTransceiver(const CTransceiver&) = delete;
    CTransceiver& operator=(const CTransceiver&) = delete;
};

}  // namespace Transceiver
