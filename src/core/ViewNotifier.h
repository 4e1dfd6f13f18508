#pragma once

#include <QObject>

// The one place where the model and the screens tell the open screens of a change. Each screen
// connects, when it is made, to the signals of what it shows; a screen that is not open (or not
// built) simply has no connection. The Posted... operations deliver their signal after the current
// event, as a posted program message would; the others signal at once, as a direct call would.
class CViewNotifier final : public QObject {
    Q_OBJECT

public:
    static CViewNotifier& Instance();

    CViewNotifier() = default;

    // Emits the signal once the current event is handled.
    template <class Signal, class... Args>
    void Post(Signal signal, Args... args) {
        QMetaObject::invokeMethod(
            this, [this, signal, args...] { (this->*signal)(args...); }, Qt::QueuedConnection);
    }

signals:
    // ---- Posted: the zone and ID lists a screen's pickers offer changed; pickers says which of
    // the screen's pickers to refill (0 all).
    void ScanViewListChanged(int pickers);
    void EmerViewListChanged(int pickers);
    void KeyViewListChanged(int pickers);
    void ExtFuncViewListChanged(int pickers);
    void FeatureViewListChanged(int pickers);

    // ---- Posted: the screen reloads what it shows.
    void DfcViewRefresh();
    void KeyViewRefresh();
    void FeatureViewRefresh();
    void ExtFuncViewRefresh();
    void SpecialViewRefresh();
    void LuGpsDataViewRefresh();
    void OptBoardViewRefresh();

    // ---- At once.
    // The channel editor's enables follow the channel's values.
    void ChannelEnablesChanged();
    // The group-ID and Lumarion ID editors reload their record.
    void GidRecordChanged();
    void LuIdRecordChanged();
    // The conventional, trunking and Lumarion zone editors reload their zone.
    void ZoneRecordsChanged();
    // The Zone Information grids are drawn again.
    void ZoneGridChanged();
    // The repeater list reloads its zone; reason 1: the zone manager asks.
    void RepeaterZoneChanged(int reason);
    // The network channel editor reloads and enables its items.
    void NetChannelChanged();
    // The signalling screen loads the image again; its ID list grids are built again.
    void DfcViewReload();
    void IdListGridsChanged();
    // The key screen's picture follows the key settings.
    void KeyImageChanged();
    // A key function's assigned state changed (8, 37, 145, 156): the optional features,
    // emergency, DTMF and signalling screens show again the pages that follow it.
    void KeyFunctionAssignmentChanged(int code);
    // The menu categories changed: the signalling and DTMF screens reload their menu pages.
    void KeyMenuChanged();
    // The conventional page of the optional features follows the option settings.
    void ConventionalFeatureEnablesChanged();
    // Every page of the optional features loads the image again (after a write).
    void FeatureViewReloadAll();
    // The main frame's bars (the navigation tree) are drawn again.
    void FrameBarsChanged();
    // The data-file or source-file name of the data changed: the main frame's caption follows.
    void DataFileNamesChanged();
    // The main frame closes every screen (at once), or opens Zone Information (posted).
    void CloseAllViewsRequested();
    void ZoneInformationRequested();
    // The emergency screen shows an item again, or applies a page's enable rules again, after
    // another screen changed data they follow.
    void EmerViewItemChanged(int page, int item);
    void EmerViewPageChanged(int page);
    // The extended function and option board screens show an item again after another screen or
    // a rule changed what it shows.
    void ExtFuncViewItemChanged(int page, int item);
    void OptBoardViewItemChanged(int item);
    // The optional features screen shows an item again (item -1: every item of the page),
    // applies a page's enable rules again, or shows its COM-port grid again.
    void FeatureViewItemChanged(int page, int item);
    void FeatureViewPageChanged(int page);
    void FeatureViewComGridChanged();

    // ---- The Zone Information screen and its copy dialogs move the record and zone editors
    // along with their grids (at once).
    void ChannelSelected(int zone, int channel);
    void GidSelected(int zone, int gid);
    void LuIdSelected(int zone, int id);
    void ConvZoneSelected(int zone);
    void TrunkZoneSelected(int zone);
    void LuZoneSelected(int zone);
    // The repeater list shows the zone; reason 1: the Zone Information screen asks.
    void RepeaterZoneShown(int zone, int reason);
    // Posted: the zone merge screen reloads what it shows.
    void ZnMergeViewRefresh();
    // An editor is about to be closed by the Zone Information screen, not by the user.
    void ChEditViewForcedClose();
    void ConvEditViewForcedClose();
    void TrunkEditViewForcedClose();
    void LuZoneEditViewClosingByOwner();
};
