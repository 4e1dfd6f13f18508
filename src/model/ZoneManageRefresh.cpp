// Screens do not observe the radio data: a screen that changed something another open screen
// shows asks the zone manager to tell the others. Each refresh finds the open screens of the
// classes concerned through the main frame and either posts them a program message (handled
// after the current one) or calls their reload function at once. Reload functions are invokable
// methods of the screens, called by name, so that this layer needs none of the screens' headers;
// a screen that is not open, or not built with that function, is left alone.

#include <QMetaObject>
#include <QWidget>

#include <cstdint>

#include "app/MainFrame.h"
#include "app/MyTreeView.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/FormView.h"
#include "ui/Message.h"
#include "views/keys_scan_alerts/KeyView.h"
#include "views/signalling/DFCView.h"

namespace {

// The pickers a list-changed message asks a screen to refill.
constexpr std::intptr_t kAllPickers = 0;
constexpr std::intptr_t kKeyZonePickers = 4;
constexpr std::intptr_t kKeyIdListPickers = 6;
constexpr int kRepInfoReloadByZoneManager = 1;

// The dialogs that show the zone-CH warning, and its texts.
constexpr int kScanDialog = 101;
constexpr int kConvEditDialog = 172;
constexpr int kTrunkEditDialog = 173;
constexpr int kLuZoneEditDialog = 198;
constexpr int kLuGpsDataDialog = 273;
constexpr int kScanWarningText = 10026087;
constexpr int kDataZoneWarningText = 10026125;
constexpr int kNxdnDataZoneWarningText = 10026126;
constexpr int kZoneChannelWarningText = 10026048;
constexpr int kGpsListWarningText = 10026175;

// The page of the optional-features screen whose enables follow the option settings.
constexpr const char* kConventionalFeaturePage = "CFeatureViewConventional";

QObject* FindView(const char* viewClass) {
    const CMainFrame* frame = CMainFrame::Instance();
    return frame == nullptr ? nullptr : frame->FindOpenView(viewClass);
}

void Post(const char* viewClass, unsigned message, std::intptr_t wParam = 0) {
    if (QObject* view = FindView(viewClass)) {
        AppMessageEvent::Post(view, message, wParam);
    }
}

void Call(QObject* target, const char* function) {
    if (target != nullptr) {
        QMetaObject::invokeMethod(target, function, Qt::DirectConnection);
    }
}

void Call(const char* viewClass, const char* function) {
    Call(FindView(viewClass), function);
}

QObject* FindChildOfClass(QObject* parent, const char* className) {
    if (parent == nullptr) {
        return nullptr;
    }
    const QList<QObject*> children = parent->findChildren<QObject*>();
    for (QObject* child : children) {
        if (child->inherits(className) || child->objectName() == QLatin1String(className)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void CZoneManage::NotifyZoneListChanged() const {
    Post("CScanView", appmsg::kListChanged, kAllPickers);
    Post("CEmerView", appmsg::kListChanged, kAllPickers);
    Post("CKeyView", appmsg::kListChanged, kKeyZonePickers);
    Post("CExtFuncView", appmsg::kListChanged, kAllPickers);
    Post("CFeatureView", appmsg::kListChanged, kAllPickers);
}

void CZoneManage::NotifyEmerView() const {
    Post("CEmerView", appmsg::kListChanged, kAllPickers);
}

void CZoneManage::NotifyFeatureView() const {
    Post("CFeatureView", appmsg::kListChanged, kAllPickers);
}

void CZoneManage::NotifyKeyView() const {
    Post("CKeyView", appmsg::kListChanged, kKeyIdListPickers);
}

void CZoneManage::RefreshChannelEditView() const {
    Call("CChEditView", "RefreshEnables");
}

void CZoneManage::RefreshRecordEditViews() const {
    Call("CChEditView", "RefreshEnables");
    Call("CGidEditView", "ReloadGid");
    Call("CLuIdEditView", "Reload");
}

void CZoneManage::RefreshGidEditView() const {
    Call("CGidEditView", "ReloadGid");
}

void CZoneManage::RefreshLuIdEditView() const {
    Call("CLuIdEditView", "Reload");
}

void CZoneManage::RefreshZoneEditViews() const {
    Call("CConvEditView", "ReloadZone");
    Call("CTrunkEditView", "ReloadZone");
    Call("CLuZoneEditView", "ReloadZone");
}

void CZoneManage::RefreshZoneInfoView() const {
    Call("CZnInfoView", "ReloadGrid");
}

void CZoneManage::RefreshRepInfoView() const {
    if (QObject* view = FindView("CRepInfoView")) {
        QMetaObject::invokeMethod(view, "ReloadZone", Qt::DirectConnection,
                                  Q_ARG(int, kRepInfoReloadByZoneManager));
    }
}

void CZoneManage::RefreshNetChEditView() const {
    QObject* view = FindView("CNetChEditView");
    Call(view, "LoadItems");
    Call(view, "EnableItems");
}

void CZoneManage::RefreshDfcView() const {
    Post("CDFCView", appmsg::kRefreshView);
}

void CZoneManage::ReloadDfcView() const {
    Call("CDFCView", "Refresh");
}

void CZoneManage::RefreshKeyView() const {
    Post("CKeyView", appmsg::kRefreshView);
    Call("CKeyView", "UpdateKeyImage");
}

void CZoneManage::RefreshFeatureView() const {
    Post("CFeatureView", appmsg::kRefreshView);
}

void CZoneManage::RefreshExtFuncView() const {
    if (CRadioModel::Instance().RefreshesExtFuncView()) {
        Post("CExtFuncView", appmsg::kRefreshView);
    }
}

void CZoneManage::RefreshSpecialView() const {
    Post("CSpecialView", appmsg::kRefreshView);
}

void CZoneManage::RefreshLuGpsDataView() const {
    Post("CLuGpsDataView", appmsg::kRefreshView);
}

void CZoneManage::RefreshOptionDependentViews() const {
    Post("COptBoardView", appmsg::kRefreshView);
    RefreshKeyView();
    Call(FindChildOfClass(FindView("CFeatureView"), kConventionalFeaturePage), "EnableItems");
}

// This build's main frame has no print-options panel; the navigation tree is redrawn when it is
// shown.
void CZoneManage::RefreshFrameBars() const {
    const CMainFrame* frame = CMainFrame::Instance();
    CMyTreeView* tree = frame != nullptr ? frame->GetTreeView() : nullptr;
    if (tree != nullptr && tree->isVisible()) {
        tree->setUpdatesEnabled(true);
        tree->update();
    }
}

void CZoneManage::ApplyIdListChange() {
    Call("CDFCView", "RebuildListGrids");
    ClearAllInvalidIdReferences();
    RefreshRecordEditViews();
    ClearInvalidPersistentGidsAll();
    RefreshZoneEditViews();
    CDFCView::ResetGidScan();
    CKeyView::ClearInvalidListRefs();
    Post("CKeyView", appmsg::kListChanged, kKeyIdListPickers);
    CDFCView::ClearInvalidConditionKeys();
    Post("CDFCView", appmsg::kRefreshView);
}

int CZoneManage::ZoneChannelWarningText(int dialogId, int kind) {
    switch (dialogId) {
        case kScanDialog:
            return kScanWarningText;
        case kConvEditDialog:
            if (kind == kKindTrunk || kind == kKindLu) {
                return kDataZoneWarningText;
            }
            return kind == kKindConv ? kNxdnDataZoneWarningText : kZoneChannelWarningText;
        case kTrunkEditDialog:
        case kLuZoneEditDialog:
            return kDataZoneWarningText;
        case kLuGpsDataDialog:
            return kGpsListWarningText;
        default:
            return kZoneChannelWarningText;
    }
}

void CZoneManage::ShowZoneChannelWarning(QWidget* view, int dialogId, int kind) {
    CMessage::Instance().ShowErrorId(view, ZoneChannelWarningText(dialogId, kind));
}
