/*
 * Copies, pastes and empties site names through a staging array that holds one fixed-size row per
 * site. Copy fills the array from the network manager before the row buffer takes its rows; Paste
 * lets the row buffer write into the array and then sends those rows back as names. The array is
 * only a workplace, rebuilt on each call; the copied rows live in the row buffer.
 */
#include "rules/nxdn/NetSiteNameCopy.h"

#include <algorithm>
#include <string>

#include "model/NetworkManage.h"
#include "platform/ProcessObjects.h"

namespace {

CNetworkManage& Network() {
    return CNetworkManage::Instance();
}

constexpr std::uint8_t kEmptyRow = 1;

}  // namespace

CNetSiteNameCopy& CNetSiteNameCopy::Instance() {
    return ProcessObjects::Current().Get<CNetSiteNameCopy>();
}

// The row buffer reaches the staging array through Instance(), so it works on that object's array.
CNetSiteNameCopy::CNetSiteNameCopy() : rows_(kRowSize, &CNetSiteNameCopy::Staging) {}

std::span<std::uint8_t> CNetSiteNameCopy::Staging() {
    return Instance().staging_;
}

int CNetSiteNameCopy::Copy(int first, int last) {
    staging_.fill(0);
    for (int site = 0; site < kSiteRows; ++site) {
        const std::span<std::uint8_t> row =
            std::span(staging_).subspan(static_cast<std::size_t>(site) * kRowSize, kRowSize);
        std::string name;
        Network().GetSiteNameText(site, CNetworkManage::kSiteNameField, name);
        row[0] = Network().IsSiteNameEmpty(site) != 0 ? kEmptyRow : 0;
        std::copy_n(name.begin(), std::min(name.size(), kNameLength), row.begin() + 1);
    }
    return rows_.Copy(first, last);
}

void CNetSiteNameCopy::Paste(int first, int /*last*/) {
    if (!rows_.HasData() || first < 1 || first > kSiteRows) {
        return;
    }
    staging_.fill(0);
    rows_.Paste(first, 0);
    // Rows 3 to 5 pasted at row 47 fill sites 46 and 47 and stop at 48.
    for (int i = 0; i <= rows_.LastRow() - rows_.FirstRow(); ++i) {
        const int site = first - 1 + i;
        if (site >= kSiteRows) {
            break;
        }
        const std::span<const std::uint8_t> row =
            std::span(staging_).subspan(static_cast<std::size_t>(site) * kRowSize, kRowSize);
        // A name of all 14 bytes has no NUL: it ends with the row.
        const auto name = row.subspan(1);
        std::string text;
        if (row[0] != kEmptyRow) {
            text.assign(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
        }
        Network().SetSiteNameText(text, site, CNetworkManage::kSiteNameField);
    }
}

int CNetSiteNameCopy::Delete(int first, int last) {
    // Grid row 1 is site 0, hence the shift by one.
    for (int site = std::max(first - 1, 0); site <= last - 1 && site < kSiteRows; ++site) {
        std::string empty;
        Network().SetSiteNameText(empty, site, CNetworkManage::kSiteNameField);
    }
    return 1;
}
