/*
 * Maps the class name of a screen to its frame settings and to a factory that creates it. The
 * constructor first enters every row of kScreenTemplates without a factory, then attaches the
 * factories by name; lookups go through Find. No screen is created here: a factory builds a new
 * view each time it is called and hands ownership to the caller. Turning a pointer to a concrete
 * view into one to FormView needs the full class, which is why the view headers are included.
 */
#include "app/DocTemplates.h"

#include <utility>

#include "app/MenuLaunchView.h"
#include "app/SupportUtilView.h"
#include "fivetone/5ToneSystemParameter.h"
#include "fivetone/DecodeConfigurationView.h"
#include "fivetone/EncodeDecodeFormatView.h"
#include "fivetone/EncodeDecodeView.h"
#include "model/Memory.h"
#include "platform/FormView.h"
#include "views/features/DispCustomView.h"
#include "views/features/EmbPassView.h"
#include "views/features/EmbView.h"
#include "views/features/EmerView.h"
#include "views/features/EncryptionView.h"
#include "views/features/ExtFuncView.h"
#include "views/features/FeatureView.h"
#include "views/features/OptBoardView.h"
#include "views/features/SpecialView.h"
#include "views/keys_scan_alerts/AlertToneView.h"
#include "views/signalling/DFCView.h"
#include "views/signalling/DtmfView.h"
#include "views/zones/P25ConvChEditView.h"
#include "views/zones/P25ConvView.h"
#include "views/zones/P25ConvZnEditView.h"
#include "views/zones/RepEditView.h"
#include "views/zones/RepInfoView.h"
#include "views/zones/TestFreqView.h"
#include "views/zones/ZnMergeView.h"
#include "views/zones/ChEditView.h"
#include "views/keys_scan_alerts/KeyImageView.h"
#include "views/keys_scan_alerts/KeyView.h"
#include "views/keys_scan_alerts/ScanListView.h"
#include "views/keys_scan_alerts/ScanView.h"
#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuGpsDataView.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/nxdn/NetChEditView.h"
#include "views/nxdn/NetCountersView.h"
#include "views/nxdn/NetFreqTblView.h"
#include "views/nxdn/NetSiteInfoView.h"
#include "views/nxdn/NetTimersView.h"
#include "views/zones/ConvEditView.h"
#include "views/zones/GidEditView.h"
#include "views/zones/TrunkEditView.h"
#include "views/zones/ZnInfoView.h"

namespace {

// A 5-tone screen shows the settings of its memory observer and is made only while it exists.
template <class View>
CDocTemplates::Factory WhileObserved(bool (*observed)()) {
    // The check runs on each call of the factory and not when it is registered, so an observer
    // that appears or goes away later is noticed without registering again. With no observer the
    // caller gets a null pointer and must be ready for it.
    return [observed]() -> std::unique_ptr<FormView> {
        return observed() ? std::make_unique<View>() : nullptr;
    };
}

}  // namespace

// The table has to be entered before any SetFactory call. Otherwise SetFactory would make its own
// entry for the name, and the emplace here would not replace it, so the row's frame settings would
// be lost.
CDocTemplates::CDocTemplates() {
    for (const ScreenTemplate& screen : kScreenTemplates) {
        // The empty braces leave the factory unset; until one is attached, CanOpen answers false
        // for this screen.
        entries_.emplace(std::string(screen.viewClass), Entry{screen, {}});
    }
    // Each screen's factory is set here when the screen is built, for example:
    //     SetFactory("CZnInfoView", [] { return std::make_unique<CZnInfoView>(); });
    SetFactory("CZnInfoView", [] { return std::make_unique<CZnInfoView>(); });
    // The name must match the table's spelling exactly. A mistyped name raises no error: it gains
    // an entry of its own with default frame settings, while the real row stays without a factory
    // and cannot be opened.
    SetFactory("CMenuLaunchView", [] { return std::make_unique<CMenuLaunchView>(); });
    SetFactory("CSupportUtilView", [] { return std::make_unique<CSupportUtilView>(); });
    SetFactory("CAlertToneView", [] { return std::make_unique<CAlertToneView>(); });
    SetFactory("CEmerView", [] { return std::make_unique<CEmerView>(); });
    SetFactory("CEncryptionView", [] { return std::make_unique<CEncryptionView>(); });
    SetFactory("CRepInfoView", [] { return std::make_unique<CRepInfoView>(); });
    SetFactory("CRepEditView", [] { return std::make_unique<CRepEditView>(); });
    SetFactory("CTestFreqView", [] { return std::make_unique<CTestFreqView>(); });
    SetFactory("CZnMergeView", [] { return std::make_unique<CZnMergeView>(); });
    SetFactory("CP25ConvView", [] { return std::make_unique<CP25ConvView>(); });
    SetFactory("CP25ConvZnEditView", [] { return std::make_unique<CP25ConvZnEditView>(); });
    SetFactory("CP25ConvChEditView", [] { return std::make_unique<CP25ConvChEditView>(); });
    SetFactory("CChEditView", [] { return std::make_unique<CChEditView>(); });
    SetFactory("CKeyView", [] { return std::make_unique<CKeyView>(); });
    SetFactory("CKeyImageView", [] { return std::make_unique<CKeyImageView>(); });
    SetFactory("CGidEditView", [] { return std::make_unique<CGidEditView>(); });
    SetFactory("CScanListView", [] { return std::make_unique<CScanListView>(); });
    SetFactory("CScanView", [] { return std::make_unique<CScanView>(); });
    SetFactory("CConvEditView", [] { return std::make_unique<CConvEditView>(); });
    SetFactory("CTrunkEditView", [] { return std::make_unique<CTrunkEditView>(); });
    SetFactory("CExtFuncView", [] { return std::make_unique<CExtFuncView>(); });
    SetFactory("CFeatureView", [] { return std::make_unique<CFeatureView>(); });
    SetFactory("COptBoardView", [] { return std::make_unique<COptBoardView>(); });
    SetFactory("CDispCustomView", [] { return std::make_unique<CDispCustomView>(); });
    SetFactory("CEmbView", [] { return std::make_unique<CEmbView>(); });
    SetFactory("CEmbPassView", [] { return std::make_unique<CEmbPassView>(); });
    SetFactory("CSpecialView", [] { return std::make_unique<CSpecialView>(); });
    SetFactory("CDFCView", [] { return std::make_unique<CDFCView>(); });
    SetFactory("CDtmfView", [] { return std::make_unique<CDtmfView>(); });
    SetFactory("CLuIdEditView", [] { return std::make_unique<CLuIdEditView>(); });
    SetFactory("CLuZoneEditView", [] { return std::make_unique<CLuZoneEditView>(); });
    SetFactory("CLuFailsoftView", [] { return std::make_unique<CLuFailsoftView>(); });
    SetFactory("CLuGpsDataView", [] { return std::make_unique<CLuGpsDataView>(); });
    SetFactory("CNetFreqTblView", [] { return std::make_unique<CNetFreqTblView>(); });
    SetFactory("CNetChEditView", [] { return std::make_unique<CNetChEditView>(); });
    SetFactory("CNetSiteInfoView", [] { return std::make_unique<CNetSiteInfoView>(); });
    SetFactory("CNetTimersView", [] { return std::make_unique<CNetTimersView>(); });
    SetFactory("CNetCountersView", [] { return std::make_unique<CNetCountersView>(); });
    // The lambda captures nothing, so it converts to the plain function pointer WhileObserved
    // takes. Each of the four screens from here on tests a different observer, so one may be
    // available while another is not.
    SetFactory("C5ToneSystemParameter", WhileObserved<C5ToneSystemParameter>([] {
                   return CMemory::Instance().SystemParameterObserver() != nullptr;
               }));
    SetFactory("CEncodeDecodeView", WhileObserved<CEncodeDecodeView>([] {
                   return CMemory::Instance().EncodeDecodeObserver() != nullptr;
               }));
    SetFactory("CDecodeConfigurationView", WhileObserved<CDecodeConfigurationView>([] {
                   return CMemory::Instance().DecodeConfigurationObserver() != nullptr;
               }));
    SetFactory("CEncodeDecodeFormatView", WhileObserved<CEncodeDecodeFormatView>([] {
                   return CMemory::Instance().FormatObserver() != nullptr;
               }));
}

// For a name already entered only the factory changes: the stored frame settings stay and the
// frame argument is ignored. A second call for the same name therefore replaces the first factory.
void CDocTemplates::SetFactory(std::string_view viewClass, Factory factory, FrameKind frame) {
    const auto found = entries_.find(viewClass);
    if (found != entries_.end()) {
        found->second.factory = std::move(factory);
        return;
    }
    // A name outside the table gets an entry built from the frame argument, with zero for the
    // other two template fields. The key is a string copy of its own, independent of the caller's
    // view.
    entries_.emplace(std::string(viewClass),
                     Entry{ScreenTemplate{viewClass, frame, 0, 0}, std::move(factory)});
}

// Answers null for an unknown name, so callers must test the result. The lookup takes the
// string_view directly and builds no temporary string.
const CDocTemplates::Entry* CDocTemplates::Find(std::string_view viewClass) const {
    const auto found = entries_.find(viewClass);
    return found == entries_.end() ? nullptr : &found->second;
}

// Tells whether a factory is attached, without calling it. A 5-tone screen therefore counts as
// openable even while its observer is missing, and the null pointer shows up only when the factory
// runs.
bool CDocTemplates::CanOpen(std::string_view viewClass) const {
    const Entry* entry = Find(viewClass);
    return entry != nullptr && entry->factory != nullptr;
}
