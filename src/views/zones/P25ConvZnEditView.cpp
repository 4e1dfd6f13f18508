/*
 * Builds the one-page P25 conventional zone form from a constant table and captions it with the
 * zone's number. The constructor creates the controls; OnInitialUpdate later takes the zone from
 * the Zone Information screen, sets the title and texts, and fits the frame.
 */
#include "views/zones/P25ConvZnEditView.h"

#include <array>
#include <string>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "ui/FrameFit.h"
#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kTitleText = 10032001;
constexpr int kTitleKindText = 10030057;
constexpr int kZoneText = 10030002;

using K = ItemKind;

// The second and third rows share the label id 1927 and its text, so a label id does not identify
// a row; the input id in the second place does.
constexpr std::array<SettingItemDesc, 15> kRows{{
    {1926, 1907, 0, 10034002, K::Edit},
    {1927, 1908, 0, 10034003, K::ComboOrText},
    {1927, 1909, 0, 10034003, K::ComboOrText},
    {1928, 1910, 0, 10034004, K::ComboOrText},
    {1929, 1911, 0, 10034013, K::Edit},
    {1930, 1659, 0, 10034508, K::Edit},
    {1931, 1932, 0, 10039801, K::Edit},
    {1933, 1912, 1913, 10034009, K::EditWithSpin},
    {1934, 1914, 1915, 10034010, K::EditWithSpin},
    {1935, 1916, 1917, 10034011, K::EditWithSpin},
    {1936, 1918, 1919, 10034012, K::EditWithSpin},
    {1920, 1920, 0, 10034015, K::CheckBox},
    {1921, 1921, 0, 10034006, K::CheckBox},
    {1922, 1922, 0, 10034007, K::CheckBox},
    {1923, 1923, 0, 10034008, K::PushButton},
}};

constexpr std::array<SettingPageDesc, 1> kPages{{{kRows, 0}}};

}  // namespace

CP25ConvZnEditView::CP25ConvZnEditView() {
    setObjectName(QStringLiteral("CP25ConvZnEditView"));
    BuildForm({}, 0, kPages, {});
}

void CP25ConvZnEditView::OnInitialUpdate() {
    const ScreenHost* host = ScreenHost::Instance();
    // Without a host or a Zone Information screen zone_ keeps its 0, and the title names zone 1.
    if (const auto* zoneInfo = host != nullptr ? host->FindView<CZnInfoView>() : nullptr) {
        zone_ = zoneInfo->GetCurrentZone();
    }
    // zone_ counts from 0 and the title from 1: zone_ 4 is shown as 5.
    setWindowTitle(Cp932::ToUnicode(Text(kTitleText) + " - " + Text(kTitleKindText) + " [ " +
                                    Text(kZoneText) + " - " + std::to_string(zone_ + 1) + " ]"));
    SetUpTexts({});
    CFrameFit::FitToForm(this);
}
