#pragma once

#include "rules/nxdn/IContextCopy.h"

// The copy buffer of the normal control-channel hunt list (48 positions).
class CNormCtrlChCopy final : public CIContextCopy {
public:
    static CNormCtrlChCopy& Instance();

protected:
    int ListSize() const override;
    bool HasEntry(int position) const override;
    std::span<std::uint8_t> GetEntry(int position) override;
    int DeleteEntry(int position) override;
    int InsertEntry(int position) override;
};
