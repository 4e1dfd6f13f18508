#include "views/nxdn/LuScreenLinks.h"

#include "app/MainFrame.h"
#include "model/ZoneManage.h"
#include "views/zones/ZnInfoView.h"

CZnInfoView* lu_screens::ZoneInfo() {
    const CMainFrame* frame = CMainFrame::Instance();
    return frame != nullptr ? frame->FindView<CZnInfoView>() : nullptr;
}

lu_screens::Follow lu_screens::FollowZoneInfo(int zone, int& shown) {
    const CZnInfoView* info = ZoneInfo();
    if (info == nullptr || info->GetCurrentZone() == zone) {
        return Follow::Stay;
    }
    shown = info->GetCurrentZone();
    return CZoneManage::Instance().GetZoneKind(shown) == CZoneManage::kKindLu ? Follow::Move
                                                                              : Follow::Close;
}
