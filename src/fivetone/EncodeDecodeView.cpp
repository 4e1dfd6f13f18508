/*
 * Shows the settings for side tone, message display, stack and message memory on tabbed pages. The
 * rows in kRows are built into controls first, then bound to the observer's settings, and one
 * shared combo box serves the rows that need a list. Closing this screen also closes the decode
 * configuration screen if it is open.
 */
#include "fivetone/EncodeDecodeView.h"

#include <QVBoxLayout>

#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/FivetoneScreenRows.h"
#include "fivetone/MemoryDecodeConfiguration.h"
#include "fivetone/MemoryEncodeDecode.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "model/Memory.h"
#include "platform/ControlHost.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenParts.h"

using Transceiver::CTabAutoVisibleSupport;
using Transceiver::Fivetone::CMemoryEncodeDecode;

namespace {

// The same table drives the making, laying out and binding of the controls, so a row changed here
// changes in all three.
constexpr SettingItemDesc kRows[] = {
    {2151, 2151, 0, 0, ItemKind::CheckBox},     // side tone
    {2159, 2160, 0, 0, ItemKind::ComboOrText},  // message display type
    {2155, 0, 0, 0, ItemKind::GroupBox},        // stack
    {2156, 2157, 0, 0, ItemKind::ComboOrText},  // queue type
    {2044, 2044, 0, 0, ItemKind::CheckBox},     // message memory
    {2045, 2045, 0, 0, ItemKind::CheckBox},     // ID/message stack with time stamp
};

}  // namespace

CEncodeDecodeView::CEncodeDecodeView() : observer_(*CMemory::Instance().EncodeDecodeObserver()) {
    // Has to run before the attaching and binding, which look the controls up by id.
    BuildControls();
    AttachObserver(observer_, GetItem<CTabAutoVisibleSupport>(kTabs));
    fivetone_screen::BindRows(*this, kRows);
    BindComboIndex(kShareCombo, &shareIndex_);
}

CEncodeDecodeView::~CEncodeDecodeView() {
    // The decode configuration is shown from this screen: it goes with it.
    if (auto* decode = CMemory::Instance().DecodeConfigurationObserver();
        decode != nullptr && decode->GetView() != nullptr) {
        decode->GetView()->CloseFrame();
    }
    ReleaseObserver();
}

void CEncodeDecodeView::BuildControls() {
    auto* column = new QVBoxLayout(this);
    auto* tabs = new CTabAutoVisibleSupport(this);
    AddControl(kTabs, tabs);
    column->addWidget(tabs);
    FormBuilder builder(*this);
    fivetone_screen::ProvideSettingControls(builder, kRows);
    column->addWidget(builder.BuildRows(kRows, this));
    column->addStretch(1);
    column->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    // This combo is not added to the column layout, because it is laid over whichever row is using
    // it.
    shareCombo_ = fivetone_screen::MakeOverlayCombo(*this, kShareCombo);
}

void CEncodeDecodeView::OnInitialUpdate() {
    CFormTransceiverView::OnInitialUpdate();
    ShowObserverSettings();
    FitFrameToPagesWhenShown();
}
