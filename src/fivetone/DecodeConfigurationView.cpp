/*
 * Builds and runs the decode configuration screen from one table of rows. The constructor makes
 * the controls from kRows, attaches the observer that the memory object supplies and then binds
 * the same rows, so the controls exist before they are bound. OnInitialUpdate shows the settings
 * and sets the texts and the title. While the screen is in use, PreTranslateScreenKey applies the
 * enabling rules before Tab leaves certain fields and closes the screen on Escape.
 */
#include "fivetone/DecodeConfigurationView.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/Language.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/FivetoneScreenRows.h"
#include "fivetone/MemoryDecodeConfiguration.h"
#include "fivetone/PropertyObserver.h"
#include "model/Memory.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/ScreenParts.h"

using Transceiver::CComboBoxTransceiver;
using Transceiver::Fivetone::CMemoryDecodeConfiguration;

namespace {

// The settings caption only the single tone, monitor, LED and vibrator rows; the screen names
// the others.
constexpr SettingItemDesc kRows[] = {
    {2171, 2172, 2173, 10159100, ItemKind::EditWithSpin},  // decode number
    {CDecodeConfigurationView::kSingleTone, CDecodeConfigurationView::kSingleTone, 0, 0,
     ItemKind::CheckBox},
    {2176, 0, 0, 10159101, ItemKind::GroupBox},  // decode code
    {2175, 2195, 0, 10159102, ItemKind::Edit},
    {2177, 2158, 0, 10159103, ItemKind::Edit},
    {2178, 2159, 0, 10159104, ItemKind::Edit},
    {2179, 2160, 0, 10159105, ItemKind::ComboOrText},      // display
    {2180, 2161, 0, 10042025, ItemKind::Edit},             // text
    {2181, 0, 0, 10092003, ItemKind::GroupBox},            // alert tone
    {2182, 2163, 2162, 10159106, ItemKind::EditWithSpin},  // individual
    {2183, 2165, 2164, 10111014, ItemKind::EditWithSpin},  // group
    {2184, 2166, 0, 0, ItemKind::ComboOrText},             // monitor
    {2185, 2167, 0, 0, ItemKind::ComboOrText},             // LED
    {2186, 2168, 0, 10150002, ItemKind::ComboOrText},      // transpond
    {2187, 2169, 0, 10027003, ItemKind::ComboOrText},      // scan
    {2188, 2189, 0, 10150042, ItemKind::ComboOrText},      // emergency
    {2190, 2191, 0, 10159107, ItemKind::ComboOrText},      // remote
    {2192, 2192, 0, 10159108, ItemKind::CheckBox},         // store queue
    {2193, 2193, 0, 10041019, ItemKind::CheckBox},         // horn alert
    {2194, 2194, 0, 10159109, ItemKind::CheckBox},         // transfer
    {2196, 2196, 0, 0, ItemKind::CheckBox},                // vibrator
};
constexpr int kTitle = 10159110;
// These numbers, and the 2 passed to SetGroupExtent, are positions in kRows counted from 0. The
// decode code group spans rows 2 to 7 and the alert tone group rows 8 to 10, so a row added or
// removed above them shifts them.
constexpr int kLastCodeRow = 7;
constexpr int kAlertGroupRow = 8;
constexpr int kLastAlertRow = 10;

// Leaving these with Tab changes what the others may take: the rules run before Tab moves on.
constexpr int kRuleControls[] = {CDecodeConfigurationView::kSingleTone, 2195, 2158, 2160};

// A focus widget that is no combo box, or no widget at all, counts as having no open list.
bool IsListOpen(const QWidget* focus) {
    const auto* combo = qobject_cast<const QComboBox*>(focus);
    return combo != nullptr && combo->view()->isVisible();
}

}  // namespace

// The observer is held by reference, so the memory object must already have one here.
CDecodeConfigurationView::CDecodeConfigurationView()
    : observer_(*CMemory::Instance().DecodeConfigurationObserver()) {
    BuildControls();
    AttachObserver(observer_, nullptr);
    BindSettings();
}

CDecodeConfigurationView::~CDecodeConfigurationView() {
    ReleaseObserver();
}

void CDecodeConfigurationView::BuildControls() {
    auto* column = new QVBoxLayout(this);
    FormBuilder builder(*this);
    fivetone_screen::ProvideSettingControls(builder, kRows);
    builder.SetGroupExtent(2, kLastCodeRow);
    builder.SetGroupExtent(kAlertGroupRow, kLastAlertRow);
    column->addWidget(builder.BuildRows(kRows, this));
    column->addStretch(1);
    column->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    shareCombo_ = fivetone_screen::MakeOverlayCombo(*this, kShareCombo);
}

void CDecodeConfigurationView::BindSettings() {
    fivetone_screen::BindRows(*this, kRows);
    // GetShareComboIndexVariable returns the address of this same variable, so both sides work on
    // one index.
    BindComboIndex(kShareCombo, &shareIndex_);
}

void CDecodeConfigurationView::OnInitialUpdate() {
    CFormTransceiverView::OnInitialUpdate();
    ShowObserverSettings();
    CInitCtrl::Instance().SetItemTexts(*this, kRows);
    // The caption text is CP932, while Qt takes Unicode.
    setWindowTitle(Cp932::ToUnicode(Text(kTitle)));
    FitFrameToPagesWhenShown();
}

bool CDecodeConfigurationView::PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) {
    const int focusId = GetControlId(focus);
    // Ctrl+Tab is left alone, and Shift+Tab normally reaches Qt as Key_Backtab, so it does not
    // match either.
    if (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier) == 0 &&
        std::find(std::begin(kRuleControls), std::end(kRuleControls), focusId) !=
            std::end(kRuleControls)) {
        // The order matters: the field handles the loss of focus first, then UpdateAll reloads the
        // settings. Returning false lets Tab move on afterwards.
        if (auto* control = dynamic_cast<Transceiver::CPropertyObserver*>(focus)) {
            control->Notify(Transceiver::kKillFocus);
        }
        observer_.UpdateAll(Transceiver::kExchangeLoad);
        return false;
    }
    // With a list open, Escape is passed on and the screen stays.
    if (key.key() == Qt::Key_Escape && !IsListOpen(focus)) {
        CloseFrame();
        return true;
    }
    return false;
}
