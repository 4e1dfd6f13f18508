// Opening, finding and refreshing the screens of the main frame.
#include <QMdiSubWindow>

#include <string>

#include "app/BitmapClient.h"
#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/MenuLaunchFrame.h"
#include "app/MyTreeBar.h"
#include "app/QPXApp.h"
#include "app/QPXDoc.h"
#include "core/Message.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "print/PrintOptionsPanel.h"
#include "print/QPXView.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/FormView.h"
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
#include "ui/ChildFrame.h"
#include "ui/CommandIds.h"
#include "ui/FrameFit.h"
#include "ui/RepInfoChildFrm.h"
#include "ui/SoftwareKeyboard.h"
#include "ui/SpecialFrame.h"
#include "ui/ZnInfoFrm.h"
#include "ui/ZnMergeFrm.h"

namespace {

// The template a screen was opened from, kept on the screen so that it is found by its template's
// class name as well as by its own class and the classes it derives from.
const char* const kViewClassProperty = "viewClass";

// inherits() walks the meta-object chain, so a name there matches the screen's own class or a
// base. The property covers a template whose name the screen class does not carry.
bool IsOfClass(const FormView& view, const std::string& className) {
    return view.property(kViewClassProperty).toString() == QString::fromStdString(className) ||
           view.inherits(className.c_str());
}

}  // namespace

// Null when the client area is gone or holds no sub-window, and also when the sub-window found is
// not a CChildFrame.
CChildFrame* CMainFrame::ActiveChildFrame() const {
    if (client_ == nullptr) {
        return nullptr;
    }
    // The current sub-window stays current while another application is active, as the active
    // child of a frame does.
    QMdiSubWindow* current = client_->currentSubWindow();
    if (current == nullptr && !client_->subWindowList().isEmpty()) {
        // With screens open but none current, the most recently created one stands in, since the
        // list comes in creation order. Callers can therefore read null as "no screen is open",
        // which the loop in CloseAllChildFrames depends on.
        current = client_->subWindowList().constLast();
    }
    return qobject_cast<CChildFrame*>(current);
}

// A document whose views have all gone counts as no document, so callers never get an empty one.
CQPXDoc* CMainFrame::SharedDocument() const {
    CQPXDoc* document = sharedDocument_.data();
    return document != nullptr && document->HasViews() ? document : nullptr;
}

// Screens opened side by side share one document. The first screen after all have closed gets a
// new one, parented to the main frame.
CQPXDoc* CMainFrame::DocumentForNewView() {
    if (ActiveChildFrame() != nullptr && SharedDocument() != nullptr) {
        return SharedDocument();
    }
    sharedDocument_ = new CQPXDoc(this);
    return sharedDocument_.data();
}

// FrameKind::Child, and any number outside the enumeration, ends in the plain CChildFrame, so the
// result is never null.
std::unique_ptr<CChildFrame> CMainFrame::MakeChildFrame(int frameKind) const {
    switch (static_cast<FrameKind>(frameKind)) {
        case FrameKind::Special:
            return std::make_unique<CSpecialFrame>();
        case FrameKind::ZnInfo:
            return std::make_unique<CZnInfoFrm>();
        case FrameKind::ZnMerge:
            return std::make_unique<CZnMergeFrm>();
        case FrameKind::RepInfo:
            return std::make_unique<CRepInfoChildFrm>();
        case FrameKind::MenuLaunch:
            return std::make_unique<CMenuLaunchFrame>();
        case FrameKind::Child:
            break;
    }
    return std::make_unique<CChildFrame>();
}

// Each screen is open at most once per document: a second request restores and activates the
// existing frame and returns its view. Null means that no template, no factory or no form was
// found for the name, and then no frame is created.
FormView* CMainFrame::OpenView(std::string_view viewClass) {
    CQPXDoc* document = DocumentForNewView();
    const std::string className(viewClass);
    for (FormView* view : document->Views()) {
        if (IsOfClass(*view, className)) {
            QMdiSubWindow* frame = view->Frame();
            if (frame != nullptr) {
                if (frame->isMinimized()) {
                    frame->showNormal();
                }
                client_->setActiveSubWindow(frame);
            }
            return view;
        }
    }

    const CDocTemplates::Entry* entry = CQPXApp::Instance().Templates().Find(viewClass);
    if (entry == nullptr || !entry->factory) {
        return nullptr;
    }
    std::unique_ptr<FormView> view = entry->factory();
    if (view == nullptr) {
        return nullptr;
    }
    // Raw pointers to the form and its frame are kept because both owners are moved away below,
    // the form into the frame and the frame into the client area.
    FormView* form = view.get();
    form->setProperty(kViewClassProperty, QString::fromStdString(className));
    // From here on SharedDocument() sees the document as in use, so the next OpenView joins it.
    document->AddView(form);
    std::unique_ptr<CChildFrame> frame = MakeChildFrame(static_cast<int>(entry->screen.frame));
    CChildFrame* child = frame.get();
    child->SetView(std::move(view));
    client_->addSubWindow(frame.release());  // the client area owns its frames
    connect(child, &QObject::destroyed, this, [this] {
        // The menu without the Window popup comes back once the last screen is gone.
        if (!destroying_ && client_ != nullptr && client_->subWindowList().isEmpty() &&
            withScreens_) {
            RebuildMenus(false);
        }
    });
    if (const std::optional<QPoint> position = child->FirstPosition()) {
        child->move(*position);
    }
    // The form is in its document and its frame in the client area by now, so the initial update
    // runs with both in place, before the frame is shown.
    form->InitialUpdate();
    child->show();
    // A frame opens fitted to its form, wholly inside the work area.
    CFrameFit::FitToForm(form);
    client_->setActiveSubWindow(child);
    RebuildMenus(true);
    // Command states come last because the active screen is asked first for each of them, and that
    // is now the new one.
    UpdateCommandStates();
    return form;
}

std::vector<FormView*> CMainFrame::OpenViews() const {
    CQPXDoc* document = SharedDocument();
    if (ActiveChildFrame() == nullptr || document == nullptr) {
        return {};
    }
    return document->Views();
}

// Unlike OpenView, this neither creates a screen nor activates or restores the one it finds.
FormView* CMainFrame::FindOpenView(std::string_view viewClass) const {
    const std::string className(viewClass);
    for (FormView* view : OpenViews()) {
        if (IsOfClass(*view, className)) {
            return view;
        }
    }
    return nullptr;
}

// Closes one frame at a time, asking for the active one again after each. A frame that refuses to
// close ends the loop, and the remaining frames stay open.
void CMainFrame::CloseAllChildFrames() {
    closingAll_ = true;
    while (CChildFrame* frame = ActiveChildFrame()) {
        if (!frame->CloseNow()) {
            break;
        }
        // A closed frame is deleted later; take it out of the client area now, unless closing
        // took it out already.
        if (client_->subWindowList().contains(frame)) {
            // If the frame stayed in the list, ActiveChildFrame() could return it again and the
            // loop would not end. Removal also takes it from the client area's ownership, hence
            // the deleteLater() that follows.
            client_->removeSubWindow(frame);
        }
        frame->deleteLater();
    }
    if (ActiveChildFrame() == nullptr) {
        // Makes commands already queued by PostCommand stale: one posted at count 4 finds 5 when
        // it runs and is dropped. A command meant to survive must be posted after this call. The
        // count stays put if a frame refused to close.
        ++closedAllCount_;
    }
    if (treeVisible_ && treeBar_ != nullptr) {
        treeBar_->hide();
        treeVisible_ = false;
    }
    if (keyboard_ != nullptr) {
        keyboard_->hide();
    }
    closingAll_ = false;
}

// Takes over a data file already loaded into the as-read memory. The model check comes before
// anything is closed or copied, so a rejected file costs only the as-read area, which is refilled
// with the empty byte, while open screens and edited data remain.
void CMainFrame::RefreshAfterLoad() {
    CMemory& memory = CMemory::Instance();
    CRadioModel& model = CRadioModel::Instance();
    const auto asReadModelInfo = std::span(memory.AsRead().main)
                                     .subspan<CMemory::kModelInfoOffset, CMemory::kModelInfoSize>();
    if (!model.IsSupportedModelInfo(asReadModelInfo)) {
        CMessage::Instance().ShowErrorId(this, kUnsupportedModelText);
        memory.AsRead().main.fill(CMemory::kEmptyByte);
        return;
    }
    CloseAllChildFrames();
    CDataFile::Instance().CopyReadToEdit();
    model.ApplyBandLimits();
    memory.ConvertAfterLoad(1);
    memory.SetIdListPointers();
    // Taken after the band limits and the conversion, so the snapshot includes what those steps
    // change.
    CDataFile::Instance().TakeSnapshot();
    RebuildMenus(false);
    UpdateCaption();
    // Queued, so the zone screen opens only once control is back in the event loop, normally after
    // the rest of this function has run. It must follow CloseAllChildFrames, which would otherwise
    // cancel it.
    PostCommand(cmd::kZoneInformation);
    ClearCopyBuffers();
    if (model.HasFivetoneData()) {
        memory.CreateFivetoneObservers();
    }
    memory.SaveBackup();
    memory.SaveReference();
}

// Run after a file load and after a radio read, so that entries copied from the previous data
// cannot be pasted into the new. A further copy buffer needs its own line here.
void CMainFrame::ClearCopyBuffers() {
    CZnMergeCopy::Instance().Clear();
    CChGidCopy::ClearAll();
    CRepInfoCopy::Instance().Clear();
    CTestFreqCopy::Instance().Clear();
    CDtmfMemCopy::Instance().Clear();
    CSelcallCopy::Instance().Clear();
    CGrpIdCopy::Instance().Clear();
    CNxdnStatusCopy::Instance().Clear();
    CNxdnShortMessageCopy::Instance().Clear();
    CLuFsChCopy::Instance().Clear();
    CNetSiteNameCopy::Instance().Clear();
    CNormCtrlChCopy::Instance().Clear();
    CSiteCtrlChCopy::Instance().Clear();
}

// The result is 0 in every case and does not tell whether a view was refreshed.
int CMainFrame::RefreshAllViews() {
    CQPXDoc* document = SharedDocument();
    if (ActiveChildFrame() == nullptr || document == nullptr) {
        return 0;
    }
    for (FormView* view : document->Views()) {
        AppMessageEvent::Send(view, appmsg::kRefreshView);
    }
    return 0;
}

// The command is queued, so the sender's handler can finish first, and closing all screens in
// between cancels it. The focus moves to the main frame at once, before the screen opens.
int CMainFrame::OnOpenViewMessage(int command) {
    PostCommand(command);
    setFocus();
    return 0;
}

// ---- Printing

bool CMainFrame::CanOpenView(std::string_view viewClass) const {
    return CQPXApp::Instance().Templates().CanOpen(viewClass);
}

CQPXView* CMainFrame::FindActivePrintView() const {
    return CQPXApp::Instance().PrintView();
}

int CMainFrame::ShowPrintSetup(QWidget* owner) {
    return CQPXApp::ShowPrintSetup(owner);
}

void CMainFrame::NewDocument() {
    CQPXApp::Instance().NewDocument();
}

void CMainFrame::ClosePrintDocument() {
    CQPXApp::Instance().ClosePrintDocument();
}

// The print view is looked up only after NewDocument(). The document is closed even when no view
// was found, so the two calls stay paired.
void CMainFrame::PrintRadioInformation(CRadioInfo* dialog) {
    NewDocument();
    if (CQPXView* view = FindActivePrintView(); view != nullptr) {
        view->PrintRadioInformation(dialog);
    }
    ClosePrintDocument();
}

PrintOptionsPanel* CMainFrame::GetPrintPanel() const {
    return printPanel_.data();
}

void CMainFrame::SetPrintPanel(PrintOptionsPanel* panel) {
    printPanel_ = panel;
}
