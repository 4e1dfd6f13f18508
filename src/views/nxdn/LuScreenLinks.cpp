/*
 * Finds the open Zone Information screen and lets a dependent screen follow its zone; the caller's
 * zone number changes only when FollowZoneInfo answers true, and stays as it was when the view is
 * closed.
 */
#include "views/nxdn/LuScreenLinks.h"

#include "model/ZoneManage.h"
#include "platform/FormView.h"
#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

CZnInfoView* lu_screens::ZoneInfo() {
    const ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CZnInfoView>() : nullptr;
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
