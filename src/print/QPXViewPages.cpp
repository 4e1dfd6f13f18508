// The page-type dispatch: which routine draws the body of a page of each type. A type without
// an entry prints its page header only.
#include "model/RadioModel.h"
#include "print/QPXView.h"

// Turns a page type into a pointer to the member routine that draws its body; nothing is drawn
// here. The routines share one signature, taking the page's index within its type and the starting
// y, so a caller can invoke whichever it gets in the same way, once it has ruled out the nullptr
// that unlisted types yield. The zone type is the one case with a choice: the radio model is asked
// on each lookup, so the answer can change when the model does.
CQPXView::PageRoutine CQPXView::FindPageRoutine(int type) const {
    switch (type) {
        case kPageRadioInformation:
            return &CQPXView::PrintRadioInformationPage;
        case kPageModelInfo: return &CQPXView::PrintModelInfoPage;
        case kPageFeatures: return &CQPXView::PrintFeaturePage;
        case kPageKeys: return &CQPXView::PrintKeyPage;
        case kPageScan: return &CQPXView::PrintScanPage;
        case kPageDtmf: return &CQPXView::PrintDtmfPage;
        case kPageSignalling: return &CQPXView::PrintSignallingPage;
        case kPageEncryption: return &CQPXView::PrintEncryptionPage;
        case kPageAlertTones: return &CQPXView::PrintAlertTonePage;
        case kPageEmergency: return &CQPXView::PrintEmergencyPage;
        case kPageExtFunction: return &CQPXView::PrintExtFunctionPage;
        case kPageDisplayText: return &CQPXView::PrintDisplayTextPage;
        case kPageTestFrequency: return &CQPXView::PrintTestFrequencyPage;
        case kPageSpecial: return &CQPXView::PrintSpecialPage;
        case kPageTuningValues: return &CQPXView::PrintTuningValuePage;
        case kPageSiteName: return &CQPXView::PrintSiteNamePage;
        case kPageNetChannel: return &CQPXView::PrintNetChannelPage;
        case kPageNetTimers: return &CQPXView::PrintNetTimerPage;
        case kPageNetCounters: return &CQPXView::PrintNetCounterPage;
        case kPageZone:
            return CRadioModel::Instance().PrintsFirstZoneOnly() ? &CQPXView::PrintFirstZonePage
                                                                 : &CQPXView::PrintZonePage;
        default:
            return nullptr;
    }
}
