// Screens do not observe the radio data: a screen that changed something another open screen
// shows asks the zone manager to tell the others, through the notifier's signals. A signal that
// stands for a posted message is delivered after the current event; the others at once.

#include <cstdint>

#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

// The pickers a list-changed message asks a screen to refill.
constexpr int kAllPickers = 0;
// The key view gets one of two numbers: this one after a change of the zone list, the next after a
// change of the ID lists.
constexpr int kKeyZonePickers = 4;
constexpr int kKeyIdListPickers = 6;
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

CViewNotifier& Notifier() {
    return CViewNotifier::Instance();
}

}  // namespace

void CZoneManage::NotifyZoneListChanged() const {
    // All five signals are posted, so the caller can finish its change before the views refill
    // their pickers.
    CViewNotifier& notifier = Notifier();
    notifier.Post(&CViewNotifier::ScanViewListChanged, kAllPickers);
    notifier.Post(&CViewNotifier::EmerViewListChanged, kAllPickers);
    notifier.Post(&CViewNotifier::KeyViewListChanged, kKeyZonePickers);
    notifier.Post(&CViewNotifier::ExtFuncViewListChanged, kAllPickers);
    notifier.Post(&CViewNotifier::FeatureViewListChanged, kAllPickers);
}

void CZoneManage::NotifyEmerView() const {
    Notifier().Post(&CViewNotifier::EmerViewListChanged, kAllPickers);
}

void CZoneManage::NotifyFeatureView() const {
    Notifier().Post(&CViewNotifier::FeatureViewListChanged, kAllPickers);
}

// Sends the ID list number; the key view's zone pickers are refilled through
// NotifyZoneListChanged.
void CZoneManage::NotifyKeyView() const {
    Notifier().Post(&CViewNotifier::KeyViewListChanged, kKeyIdListPickers);
}

void CZoneManage::RefreshChannelEditView() const {
    emit Notifier().ChannelEnablesChanged();
}

void CZoneManage::RefreshRecordEditViews() const {
    // These signals are delivered at once, so the records must be in their final state before the
    // call.
    CViewNotifier& notifier = Notifier();
    emit notifier.ChannelEnablesChanged();
    emit notifier.GidRecordChanged();
    emit notifier.LuIdRecordChanged();
}

void CZoneManage::RefreshGidEditView() const {
    emit Notifier().GidRecordChanged();
}

void CZoneManage::RefreshLuIdEditView() const {
    emit Notifier().LuIdRecordChanged();
}

void CZoneManage::RefreshZoneEditViews() const {
    emit Notifier().ZoneRecordsChanged();
}

void CZoneManage::RefreshZoneInfoView() const {
    emit Notifier().ZoneGridChanged();
}

void CZoneManage::RefreshRepInfoView() const {
    emit Notifier().RepeaterZoneChanged(kRepInfoReloadByZoneManager);
}

void CZoneManage::RefreshNetChEditView() const {
    emit Notifier().NetChannelChanged();
}

void CZoneManage::RefreshDfcView() const {
    Notifier().Post(&CViewNotifier::DfcViewRefresh);
}

void CZoneManage::ReloadDfcView() const {
    emit Notifier().DfcViewReload();
}

void CZoneManage::RefreshKeyView() const {
    // The refresh is posted and the image signal is not, so receivers of KeyImageChanged run first
    // although it is sent second.
    CViewNotifier& notifier = Notifier();
    notifier.Post(&CViewNotifier::KeyViewRefresh);
    emit notifier.KeyImageChanged();
}

void CZoneManage::RefreshFeatureView() const {
    Notifier().Post(&CViewNotifier::FeatureViewRefresh);
}

void CZoneManage::RefreshExtFuncView() const {
    if (CRadioModel::Instance().RefreshesExtFuncView()) {
        Notifier().Post(&CViewNotifier::ExtFuncViewRefresh);
    }
}

void CZoneManage::RefreshSpecialView() const {
    Notifier().Post(&CViewNotifier::SpecialViewRefresh);
}

void CZoneManage::RefreshLuGpsDataView() const {
    Notifier().Post(&CViewNotifier::LuGpsDataViewRefresh);
}

// The option board and key view refreshes wait for the current event to end, while the key image
// and the conventional feature enables are updated before this returns.
void CZoneManage::RefreshOptionDependentViews() const {
    Notifier().Post(&CViewNotifier::OptBoardViewRefresh);
    RefreshKeyView();
    emit Notifier().ConventionalFeatureEnablesChanged();
}

// The navigation tree is redrawn when it is shown; this build has no print-options panel.
void CZoneManage::RefreshFrameBars() const {
    emit Notifier().FrameBarsChanged();
}

// Brings everything that names a unit or group ID in line after the lists have changed. The caller
// must have stored the new lists already, because the grids are redrawn first and the clean-ups
// test against the lists.
void CZoneManage::ApplyIdListChange() {
    emit Notifier().IdListGridsChanged();
    // The clean-up has to come before the refresh below it: the record screens are told at once
    // and would otherwise show references that are about to go. The persistent group IDs and the
    // zone screens follow the same order.
    ClearAllInvalidIdReferences();
    RefreshRecordEditViews();
    ClearInvalidPersistentGidsAll();
    RefreshZoneEditViews();
    CDFCViewRules::ResetGidScan();
    // Invalid references are cleared before the pickers are asked to refill, and the DFC condition
    // keys before the DFC refresh.
    CKeyViewRules::ClearInvalidListRefs();
    Notifier().Post(&CViewNotifier::KeyViewListChanged, kKeyIdListPickers);
    CDFCViewRules::ClearInvalidConditionKeys();
    Notifier().Post(&CViewNotifier::DfcViewRefresh);
}

int CZoneManage::ZoneChannelWarningText(int dialogId, int kind) {
    // Kind matters for the conventional edit dialog alone. There a trunk or LU kind gives text
    // 10026125, the conventional kind 10026126 and other kinds the general 10026048.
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
        // A dialog without a case of its own gets the general text, so a new caller still shows a
        // warning.
        default:
            return kZoneChannelWarningText;
    }
}

void CZoneManage::ShowZoneChannelWarning(QWidget* view, int dialogId, int kind) {
    CMessage::Instance().ShowErrorId(view, ZoneChannelWarningText(dialogId, kind));
}
