/*
 * Binds the shared copy logic of the base class to the normal hunt list: each override passes its
 * position unchanged to the network manager, which holds the entries.
 */
#include "rules/nxdn/NormCtrlChCopy.h"

#include "model/NetworkManage.h"
#include "platform/ProcessObjects.h"

namespace {

CNetworkManage& Network() {
    return CNetworkManage::Instance();
}

}  // namespace

// One buffer per process-objects set, so every caller works with the same copied entries.
CNormCtrlChCopy& CNormCtrlChCopy::Instance() {
    return ProcessObjects::Current().Get<CNormCtrlChCopy>();
}

int CNormCtrlChCopy::ListSize() const {
    return CNetworkManage::kNormalEntryCount;
}

bool CNormCtrlChCopy::HasEntry(int position) const {
    return Network().HasNormalHuntEntry(position) != 0;
}

std::span<std::uint8_t> CNormCtrlChCopy::GetEntry(int position) {
    return Network().GetNormalHuntEntry(position);
}

int CNormCtrlChCopy::DeleteEntry(int position) {
    return Network().DeleteNormalHuntEntry(position);
}

int CNormCtrlChCopy::InsertEntry(int position) {
    return Network().InsertNormalHuntEntry(position);
}
