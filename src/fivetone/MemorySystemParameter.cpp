/*
 * Presents one system-parameter set at a time across four tab pages, with a list above them that
 * picks the set. The constructor ties the settings to their controls and places in the set's
 * record, registers them in page order and selects set 0. Selecting a set gives its index to the
 * settings, rebuilds the scan choices and reloads, so the settings share one index that must
 * change before any load. A change of standard derives the tone period and receive gap, then
 * reloads this observer and, if there is one, the encode/decode observer.
 */
#include "fivetone/MemorySystemParameter.h"

#include <array>

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryEncodeDecode.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

namespace {

namespace layout = fivetone_layout;
using Kind = ParameterSpinSetting::Kind;
using Role = SpecialSetting::Role;

constexpr int kTabNames[] = {10150004, 10150005, 10150006, 10150007};
// The pages: the list stands above them; the other settings fill them in order.
constexpr int kFirstPageEnd = 26;
// Each page end is one past the page's last setting and also the next page's first index: the
// first page holds settings 1-25, the decode page 26-27, the PTT page 28-31 and the last page 32
// alone.
constexpr int kDecodePageEnd = 28;
constexpr int kPttPageEnd = 32;
constexpr int kOthersPageEnd = 33;
constexpr float kReceiveGapPerTonePeriod = 1.5F;

}  // namespace

// Looks the period up by the standard's number, so standard 8 gives 33. A negative number gets
// 0xFFFF just as one past the table does, and callers must expect that value.
std::uint16_t GetStandardTonePeriod(int standard) {
    constexpr std::array<std::uint16_t, 12> kPeriods{70, 100, 40, 70, 70, 100, 70, 70, 33, 70, 70, 70};
    return standard >= 0 && standard < static_cast<int>(kPeriods.size())
               ? kPeriods[static_cast<std::size_t>(standard)]
               : 0xFFFF;
}

// The four auto-reset check boxes keep the address of autoResetTimer_ to decide whether they are
// enabled, so the timer must live as long as they do; as members of the same object they share its
// lifetime.
CMemorySystemParameter::CMemorySystemParameter()
    : tonePeriod_({2005, 2071, 2011, 10150023, 0x47102, layout::kTonePeriod, Kind::kByte, 20, 255, 1, 3}),
      receiveGapPeriod_({2006, 2072, 2012, 10150024, 0x47103, layout::kReceiveGap, Kind::kReceiveGap, 0,
                         1275, 5, 4}),
      groupTone_(2010, 2076, 2014, 10150026, 0x47105, layout::kGroupTone),
      repeatTone_(2015, 2077, 2016, 10150027, 0x47106, layout::kRepeatTone),
      monitorKeyAction_(2017, 2078, 10150028, 0x47107, layout::kMonitorKeyAction,
                        {{0xFF, 10029014}, {'0', 10005002}, {'1', 10150098}, {'2', 10031057}}),
      digitEntryMethod_(2018, 2079, 10150029, 0x47108, layout::kFlags, {{0, 10150093}, {1, 10150094}},
                        layout::kDigitEntryMethodBit),
      dstFrequency_({2020, 2081, 2022, 10150031, 0x4710A, layout::kDstFrequency, Kind::kDstFrequency, 300,
                     3000, 1, 4}),
      dstDuration_({2021, 2082, 2023, 10150032, 0x4710B, layout::kDstDuration, Kind::kWord, 60, 6000, 10, 4}),
      selectableSelcallDigit_(2216, 10150033, 0x4710C, layout::kSelcallDigitMask, true),
      selectableStatusDigit_(2130, 10150034, 0x4710D, layout::kStatusDigitMask, false),
      selectableReceiveDigit_(2138, 10150035, 0x4710E, layout::kReceiveDigitMask, false),
      automaticClose_(2146, 10150036, 0x4710F, layout::kAutomaticCloseMask, false),
      groupDigitSelectable_(2074, 10150091, 0x47110, layout::kGroupDigitSelectableBit),
      copyFromDefaultTxRxAddress_(2027, 10150037, 0x47111, layout::kCopyFromDefaultBit),
      selcallDigitDisplay_(2041, 10150038, 0x47112, layout::kSelcallDigitDisplayBit),
      autoReset_(2118, 10062005),
      autoResetTimer_({2084, 2119, 2086, 10092007, 0x47113, layout::kAutoResetTimer, Kind::kTimer, 0, 300, 1, 3}),
      autoResetLcd_(2121, 10112001, 0x47115, layout::kAutoResetLcdBit, &autoResetTimer_),
      autoResetLed_(2120, 10092008, 0x47114, layout::kAutoResetLedBit, &autoResetTimer_),
      autoResetAlertTone_(2122, 10092003, 0x47116, layout::kAutoResetAlertToneBit, &autoResetTimer_),
      autoResetMonitor_(2123, 10092010, 0x47117, layout::kAutoResetMonitorBit, &autoResetTimer_),
      centerLineObj_(2124, 0),
      decodeGroup_(2098, 10150005),
      decodeSs_(2043, 2107, 0x47201, layout::kDecodeSs, Role::kDecode),
      pressingPtt_(2109, 10150039),
      pressingSs_(2063, 2114, 0x47301, layout::kPressingSs, Role::kPressing),
      releasingPtt_(2115, 10150040),
      releasingSs_(2066, 2117, 0x47302, layout::kReleasingSs, Role::kReleasing) {
    SetHelpBase(kHelpBase);
    // Captions stay empty here and are filled by BuildProperties. Index 0 is in no group, which
    // keeps the list visible whichever page is shown.
    AddTabGroup(0, "", 1, kFirstPageEnd);
    AddTabGroup(1, "", kFirstPageEnd, kDecodePageEnd);
    AddTabGroup(2, "", kDecodePageEnd, kPttPageEnd);
    AddTabGroup(3, "", kPttPageEnd, kOthersPageEnd);
    // The position in this list is the index the tab groups count with. Adding, removing or moving
    // a setting means adjusting the page ends above, or it lands on a neighbouring page.
    for (CTransceiverProperty* setting : std::initializer_list<CTransceiverProperty*>{
             &list_, &fiveToneStandard_, &tonePeriod_, &receiveGapPeriod_, &monitorFunction_, &groupTone_,
             &repeatTone_, &monitorKeyAction_, &digitEntryMethod_, &scanConfiguration_, &dstFrequency_,
             &dstDuration_, &selectableSelcallDigit_, &selectableStatusDigit_, &selectableReceiveDigit_,
             &automaticClose_, &groupDigitSelectable_, &copyFromDefaultTxRxAddress_, &selcallDigitDisplay_,
             &autoReset_, &autoResetTimer_, &autoResetLcd_, &autoResetLed_, &autoResetAlertTone_,
             &autoResetMonitor_, &centerLineObj_, &decodeGroup_, &decodeSs_, &pressingPtt_, &pressingSs_,
             &releasingPtt_, &releasingSs_, &othersGrid_}) {
        AddProperty(*setting);
    }
    RegisterProperties();
    // Has to follow the AddProperty loop, because the index is handed out by walking the
    // registered properties.
    SelectParameterSet(0);
}

void CMemorySystemParameter::BuildProperties() {
    SetTitle(Text(kTitle));
    for (std::size_t page = 0; page < std::size(kTabNames); ++page) {
        SetTabCaption(page, Text(kTabNames[page]));
    }
}

// Returns to set 0 after the base has detached, so a later view starts from the first set and not
// from the one last chosen.
int CMemorySystemParameter::DetachAll() {
    CMemoryObserver::DetachAll();
    SelectParameterSet(0);
    return 1;
}

// Finds the settings that depend on the set by their OwnerList base and skips properties without
// it. A new setting with that base follows the list with no change here.
int CMemorySystemParameter::SelectParameterSet(int set) {
    for (CTransceiverProperty* property : Properties()) {
        if (auto* owner = dynamic_cast<OwnerList*>(property)) {
            owner->SetIndex(set);
        }
    }
    // Read before SelectValue moves the list, since this is the position the caller gets back.
    const int previous = list_.GetSelectedIndex();
    list_.SelectValue(set);
    SetTitle(Text(kTitle) + " - [ " + list_.GetRawText() + " ]");
    // The scan choices depend on the monitor function stored in the chosen set, so they are
    // rebuilt after the index changes and before the values load.
    scanConfiguration_.FillChoices();
    UpdateAll(kExchangeLoad);
    // UpdateAll exchanges data only when some setting asked for it; this call runs the exchange in
    // any case.
    OnValueChanged(kExchangeLoad);
    return previous;
}

void CMemorySystemParameter::OnStandardChanged() {
    const std::uint16_t period = GetStandardTonePeriod(fiveToneStandard_.GetChoiceValue());
    tonePeriod_.SetValue(period);
    // The cast drops the fraction: a period of 70 gives a gap of 105, while 33 gives 49.5 and so
    // 49.
    receiveGapPeriod_.SetValue(static_cast<int>(static_cast<float>(period) * kReceiveGapPerTonePeriod));
    if (CMemoryEncodeDecode* encodeDecode = CMemory::Instance().EncodeDecodeObserver()) {
        encodeDecode->UpdateAll(kExchangeLoad);
    }
    UpdateAll(kExchangeLoad);
}

}  // namespace Transceiver::Fivetone
