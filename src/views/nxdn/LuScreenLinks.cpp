#include "views/nxdn/LuScreenLinks.h"

#include "app/MainFrame.h"
#include "model/ZoneManage.h"
#include "platform/FormView.h"
#include "views/zones/ZnInfoView.h"

CZnInfoView* lu_screens::ZoneInfo() {
    const CMainFrame* frame = CMainFrame::Instance();
    return frame != nullptr ? frame->FindView<CZnInfoView>() : nullptr;
}

bool lu_screens::FollowZoneInfo(FormView& view, int& zone) {
    const CZnInfoView* info = ZoneInfo();
    if (info == nullptr || info->GetCurrentZone() == zone) {
        return false;
    }
    if (CZoneManage::Instance().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindLu) {
        view.CloseFrame();
        return false;
    }
    zone = info->GetCurrentZone();
    return true;
}
