#pragma once

#include "rules/nxdn/IContextCopy.h"

// The copy buffer of one site's control-channel hunt list (30 positions); the buffer works on
// the list of its site.
class CSiteCtrlChCopy final : public CIContextCopy {
public:
    static CSiteCtrlChCopy& Instance();

    int Site() const { return site_; }
    // A site outside 0..47 is not taken.
    void SetSite(int site);

protected:
    int ListSize() const override;
    bool HasEntry(int position) const override;
    std::span<std::uint8_t> GetEntry(int position) override;
    int DeleteEntry(int position) override;
    int InsertEntry(int position) override;

private:
    int site_ = 0;
};
