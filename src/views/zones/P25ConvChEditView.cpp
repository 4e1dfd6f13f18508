/*
 * Describes the channel screen as constant tables and leaves the building and paging to
 * CP25ConvFormView. The constructor creates the controls from the tables; OnInitialUpdate then
 * takes the zone and channel from the Zone Information screen, sets the title and texts and fits
 * the frame. The constructor has to come first, because the texts are applied to the controls and
 * tables it registered.
 */
#include "views/zones/P25ConvChEditView.h"

#include <array>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "ui/FrameFit.h"
#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kTitleText = 10031002;
constexpr int kTitleKindText = 10030057;
constexpr std::array<int, 2> kTabTexts{10031027, 10031028};

using K = ItemKind;

// In these tables the third number is nonzero only for EditWithSpin rows, and a CheckBox row
// repeats one id in its first two places. Keep to that pattern when adding a row.
constexpr std::array<SettingItemDesc, 2> kHeadRows{{
    {1957, 1937, 1938, 10039851, K::EditWithSpin},
    {1958, 1939, 1940, 10030001, K::EditWithSpin},
}};

constexpr std::array<SettingItemDesc, 18> kGeneralRows{{
    {1959, 1659, 0, 10031003, K::Edit},        {1960, 1961, 0, 10031004, K::Edit},
    {1962, 1941, 0, 10031019, K::Edit},        {1963, 1942, 0, 10031020, K::Edit},
    {1964, 1943, 0, 10031005, K::ComboOrText}, {1965, 1944, 0, 10031006, K::ComboOrText},
    {1966, 1945, 0, 10039852, K::Edit},        {1967, 1946, 0, 10039853, K::Edit},
    {1968, 1947, 0, 10031007, K::Edit},        {1969, 1948, 0, 10031008, K::Edit},
    {1970, 1949, 0, 10031009, K::Edit},        {1971, 1950, 0, 10039858, K::Edit},
    {1972, 1951, 0, 10031011, K::Edit},        {1973, 1952, 0, 10031014, K::Edit},
    {1974, 1953, 1954, 10031024, K::EditWithSpin},
    {1955, 1955, 0, 10031035, K::CheckBox},    {1956, 1956, 0, 10031029, K::CheckBox},
    {2000, 0, 0, 0, K::StaticText},
}};

constexpr std::array<SettingItemDesc, 16> kOptionRows{{
    {1978, 1978, 0, 10031026, K::CheckBox},
    {1979, 1979, 0, 10031013, K::CheckBox},
    {1980, 1980, 0, 10031015, K::CheckBox},
    {1981, 1981, 0, 10039854, K::CheckBox},
    {1984, 0, 0, 10031012, K::GroupBox},
    {1982, 1982, 0, 10031059, K::CheckBox},
    {1983, 1983, 0, 10031060, K::CheckBox},
    {1990, 0, 0, 10039855, K::GroupBox},
    {1991, 1985, 1986, 10039856, K::EditWithSpin},
    {1992, 1987, 0, 10039855, K::Edit},
    {1993, 1988, 0, 10030042, K::Edit},
    {1989, 1989, 0, 10039857, K::CheckBox},
    {1997, 0, 0, 10031016, K::GroupBox},
    {1994, 1994, 0, 10029005, K::CheckBox},
    {1998, 1995, 1996, 10031017, K::EditWithSpin},
    {1999, 0, 0, 0, K::StaticText},
}};

// The base class keeps spans onto these tables instead of copies, so they need static storage. The
// page order must match kTabTexts: tab 0 shows kGeneralRows and tab 1 kOptionRows.
constexpr std::array<SettingPageDesc, 2> kPages{{
    {kGeneralRows, 0},
    {kOptionRows, 1},
}};

}  // namespace

CP25ConvChEditView::CP25ConvChEditView() {
    setObjectName(QStringLiteral("CP25ConvChEditView"));
    BuildForm(kHeadRows, kTabControl, kPages, {});
}

void CP25ConvChEditView::OnInitialUpdate() {
    const ScreenHost* host = ScreenHost::Instance();
    // With no host or no Zone Information screen open, zone and channel stay at 0.
    if (const auto* zoneInfo = host != nullptr ? host->FindView<CZnInfoView>() : nullptr) {
        zone_ = zoneInfo->GetCurrentZone();
        channel_ = zoneInfo->GetCurrentRecord();
    }
    setWindowTitle(Cp932::ToUnicode(Text(kTitleText) + " - " + Text(kTitleKindText)));
    SetUpTexts(kTabTexts);
    // Fitted last, once the texts are set and only the current page is showing.
    CFrameFit::FitToForm(this);
}
