/*
 * Binds the shared copy logic of the base class to the hunt list of one site, adding the chosen
 * site to each call on the network manager.
 */
#include "rules/nxdn/SiteCtrlChCopy.h"

#include "model/NetworkManage.h"
#include "platform/ProcessObjects.h"

namespace {

CNetworkManage& Network() {
    return CNetworkManage::Instance();
}

}  // namespace

CSiteCtrlChCopy& CSiteCtrlChCopy::Instance() {
    return ProcessObjects::Current().Get<CSiteCtrlChCopy>();
}

// The site must be set before a copy or paste, since every override reads it; a refused number
// leaves the former site in force.
void CSiteCtrlChCopy::SetSite(int site) {
    if (site >= 0 && site < CNetworkManage::kSiteCount) {
        site_ = site;
    }
}

int CSiteCtrlChCopy::ListSize() const {
    return CNetworkManage::kSiteEntryCount;
}

bool CSiteCtrlChCopy::HasEntry(int position) const {
    return Network().HasSiteHuntEntry(site_, position) != 0;
}

std::span<std::uint8_t> CSiteCtrlChCopy::GetEntry(int position) {
    return Network().GetSiteHuntEntry(site_, position);
}

int CSiteCtrlChCopy::DeleteEntry(int position) {
    return Network().DeleteSiteHuntEntry(site_, position);
}

int CSiteCtrlChCopy::InsertEntry(int position) {
    return Network().InsertSiteHuntEntry(site_, position);
}
