/*
 * Fills the owner with the process-wide objects, one after another, before CQPXApp::InitInstance
 * starts the program. The sequence is part of the behaviour: moving a line changes which objects
 * exist while a constructor runs and which are still alive while a destructor runs. Two steps also
 * connect objects: the data file is given its password prompt, and the radio link its encrypt
 * mode.
 */
#include "app/ProcessObjectOrder.h"

#include "app/MemMapDlg.h"
#include "app/QPXApp.h"
#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "core/ViewNotifier.h"
#include "files/DataFile.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "files/Merge.h"
#include "files/dialogs/SecurityDlg.h"
#include "link/protocol/RadioCom.h"
#include "link/WriteRadioOptions.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "model/OtapMemory.h"
#include "model/RadioModel.h"
#include "platform/DesktopOpener.h"
#include "platform/ProcessObjects.h"
#include "rules/features/DispCustomImportFolder.h"
#include "rules/nxdn/LuFsChCopy.h"
#include "rules/nxdn/NetSiteNameCopy.h"
#include "rules/nxdn/NormCtrlChCopy.h"
#include "rules/nxdn/SiteCtrlChCopy.h"
#include "rules/signalling/DtmfMemCopy.h"
#include "rules/signalling/GrpIdCopy.h"
#include "rules/signalling/NxdnShortMessageCopy.h"
#include "rules/signalling/NxdnStatusCopy.h"
#include "rules/signalling/SelcallCopy.h"
#include "rules/zones/ChGidCopy.h"
#include "rules/zones/RepInfoCopy.h"
#include "rules/zones/TestFreqCopy.h"
#include "rules/zones/ZnMergeCopy.h"
#include "ui/InitCtrl.h"

void CreateProcessObjects(ProcessObjects& objects) {
    objects.Create<CExportData>();
    objects.Create<CImportData>();
    objects.Create<CLanguage>();
    objects.Create<CRadioCom>();
    objects.Create<CWriteRadioOptions>();
    objects.Create<CCommon>();
    objects.Create<CInitCtrl>();
    // One object per window, so this class has kWindowCount instances in the owner rather than
    // one.
    for (int window = 0; window < CMemMapDlg::kWindowCount; ++window) {
        objects.Create<CMemMapDlg>();
    }
    // The prompt is attached here, well before InitInstance may open a data file named on the
    // command line.
    objects.Create<CDataFile>().SetPasswordPrompt(&CSecurityDlg::VerifyFilePassword);
    objects.Create<CNetFrequency>();
    objects.Create<CMemory>();
    objects.Create<CMerge>();
    objects.Create<CRadioModel>();
    objects.Create<CLuZoneManage>();
    objects.Create<CMessage>();
    objects.Create<CViewNotifier>();
    objects.Create<CNetworkManage>();
    objects.Create<COtapMemory>();
    objects.Create<CDtmfMemCopy>();
    objects.Create<CGrpIdCopy>();
    objects.Create<CNxdnShortMessageCopy>();
    objects.Create<CNxdnStatusCopy>();
    objects.Create<CSelcallCopy>();
    // The row copy buffers of the Zone Information grids, in CChGidCopy::Which order.
    objects.Create<CChGidCopy>(CZoneManage::kKindConv);
    // Takes the same kind as the buffer before it, so only its position tells the two apart.
    // Dropping it as a duplicate would move the two buffers after it up by one.
    objects.Create<CChGidCopy>(CZoneManage::kKindConv);
    objects.Create<CChGidCopy>(CZoneManage::kKindTrunk);
    objects.Create<CChGidCopy>(CZoneManage::kKindLu);
    objects.Create<CRepInfoCopy>();
    objects.Create<CTestFreqCopy>();
    const CQPXApp& app = objects.Create<CQPXApp>();
    // The mode is copied into the link once, so this has to follow the creation of both CRadioCom
    // and CQPXApp. At this point it is still the initial kEncryptModeOn.
    CRadioCom::Instance().SetEncryptMode(app.EncryptMode());
    objects.Create<CZnMergeCopy>();
    objects.Create<CDispCustomImportFolder>();
    objects.Create<CLuFsChCopy>();
    objects.Create<CNetSiteNameCopy>();
    objects.Create<CNormCtrlChCopy>();
    objects.Create<CSiteCtrlChCopy>();
    // Opens the user's guide in the desktop's viewer.
    objects.Create<DesktopOpener>();
}
