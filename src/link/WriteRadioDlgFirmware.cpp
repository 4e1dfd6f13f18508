/*
 * Checks, before a radio is written, whether the data uses functions or settings that the radio's
 * firmware is too old for. Two tables pair a minimum version with message texts, and the row
 * number links each table to the code that asks the view rules whether the feature is in use.
 * CheckFirmwareVersion runs the key check first, which refuses outright, and then the feature
 * check, which lists what is affected and lets the user go on. When either ends in a stop, the
 * radio link is closed before 1 is returned.
 */
#include <QWidget>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/Language.h"
#include "core/Message.h"
#include "link/protocol/RadioCom.h"
#include "link/WriteRadioDlg.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/FeatureViewConventionalRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewRules.h"

// Features the radio's firmware must be new enough for. The radio's version is the first four
// bytes of its program information, compared byte by byte with each row's minimum.

namespace {

constexpr std::size_t kVersionBytes = 4;

constexpr int kFirmwareHeading = 10026100;
constexpr int kFirmwareAdvice = 10026153;
constexpr int kKeyFirmwareStop = 10026205;
constexpr int kFeatureFirmwareQuestion = 10026206;

struct KeyFirmwareRow {
    std::string_view minimum;
    int featureText;
    int qualifierText;
    int lineKind;  // 0 adds the advice text
};

constexpr int kKeyQualifier = 10017205;
// The row number has a meaning in IsKeyRowChecked: row 0 needs only the main slot, while a later
// row also needs a side slot. Reordering the rows would pair the wrong minimum with the wrong
// condition.
constexpr std::array kKeyRows{
    KeyFirmwareRow{"1.10", 10017231, kKeyQualifier, 0},
    KeyFirmwareRow{"1.30", 10017237, kKeyQualifier, 0},
};

struct FeatureFirmwareRow {
    std::string_view minimum;
    int featureText;
    int qualifierText;
};

constexpr int kMenuQualifier = 10017201;
// Rows are found by index, so the order here must match kFeatureRowFunctions and the case numbers
// in IsSettingRowUsed. Row 8, for example, is function 163, and row 5 has function 0 and is
// answered by case 5.
constexpr std::array kFeatureRows{
    FeatureFirmwareRow{"1.10", 10107629, kMenuQualifier},
    FeatureFirmwareRow{"1.10", 10107630, kMenuQualifier},
    FeatureFirmwareRow{"1.10", 10107631, kMenuQualifier},
    FeatureFirmwareRow{"1.10", 10107632, kMenuQualifier},
    FeatureFirmwareRow{"1.10", 10107633, kMenuQualifier},
    FeatureFirmwareRow{"1.20", 10044609, 10017234},
    FeatureFirmwareRow{"1.20", 10111020, 10017235},
    FeatureFirmwareRow{"1.20", 10042034, 10017236},
    FeatureFirmwareRow{"1.20", 10107634, kMenuQualifier},
    FeatureFirmwareRow{"1.20", 10107635, kMenuQualifier},
    FeatureFirmwareRow{"1.30", 10107640, kMenuQualifier},
    FeatureFirmwareRow{"1.30", 10044009, 10044604},
    FeatureFirmwareRow{"1.30", 10044611, 10044610},
    FeatureFirmwareRow{"1.30", 10044613, 10044612},
};

// The key function whose slots need a newer firmware, and the slots that matter.
constexpr int kKeyFirmwareFunction = 156;
constexpr int kKeyFirmwareSlot = 27;
constexpr std::array kKeyFirmwareSideSlots{6, 7};

// Menu functions of the feature rows; 0 where the row is a setting.
constexpr std::array kFeatureRowFunctions{157, 158, 159, 160, 161, 0, 0, 0, 163, 162, 164, 0, 0, 0};

// The first differing byte decides, and equal versions are not below. For "1.20" against "1.30"
// the first two bytes match, then '2' < '3' gives true. Plain byte order works because the
// minimums share one layout, a digit, a dot and two digits. programInfo must hold at least four
// bytes.
bool IsBelow(CWriteRadioDlg::ProgramInfo programInfo, std::string_view minimum) {
    for (std::size_t i = 0; i < kVersionBytes; ++i) {
        const auto have = programInfo[i];
        const auto need = static_cast<std::uint8_t>(i < minimum.size() ? minimum[i] : 0);
        if (have != need) {
            return have < need;
        }
    }
    return false;
}

std::string RowLine(int featureText, int qualifierText) {
    // Appended piece by piece: a literal in front of a std::string trips g++ 12's restrict
    // warning in optimised builds.
    std::string line = "\"";
    line += Text(featureText);
    line += "\" (";
    line += Text(qualifierText);
    line += ")\n";
    return line;
}

// With the function on slot 27 alone, only row 0 applies, so "1.10" is enough. With it on slot 6
// or 7 as well, row 1 applies too and asks for "1.30".
bool IsKeyRowChecked(std::size_t row) {
    const bool slotUsed = CKeyViewRules::GetPressFunction(kKeyFirmwareSlot) == kKeyFirmwareFunction;
    if (row == 0) {
        return slotUsed;
    }
    return slotUsed && std::ranges::any_of(kKeyFirmwareSideSlots, [](int slot) {
               return CKeyViewRules::GetPressFunction(slot) == kKeyFirmwareFunction;
           });
}

bool IsSettingRowUsed(int row) {
    using Conventional = CFeatureViewConventionalRules;
    switch (row) {
        case 5:
            return Conventional::IsSecondPttTime2One();
        case 6:
            return CDFCViewRules::IsEmergencyStatusOn() == 1;
        case 7:
            return CFeatureViewRules::IsDataInitialOn();
        case 11:
            return Conventional::IsSecondChannelDisplayOn();
        case 12:
            return Conventional::IsSecondPttScanOn();
        case 13:
            return Conventional::IsSecondPttTimeShort();
        // A row without a case counts as unused, so a new setting row is never reported until it
        // gets a case here.
        default:
            return false;
    }
}

int StopWrite() {
    CRadioCom::Instance().EndAndClose();
    return 1;
}

}  // namespace

bool CWriteRadioDlg::IsFirmwareFeatureUsed(int row) {
    // The range test must come before the lookup, since the row number is used directly as an
    // array index.
    if (row < 0 || row >= static_cast<int>(kFeatureRows.size())) {
        return false;
    }
    const int function = kFeatureRowFunctions[static_cast<std::size_t>(row)];
    return function != 0 ? CKeyViewRules::IsFunctionInMenu(function) == 1 : IsSettingRowUsed(row);
}

// Stops at the first row that fails, so the user sees one error. A radio at "1.20" passes row 0
// and is refused by row 1 only when a side slot is in use too.
int CWriteRadioDlg::CheckKeyFirmware(QWidget* owner, ProgramInfo programInfo) {
    for (std::size_t row = 0; row < kKeyRows.size(); ++row) {
        const KeyFirmwareRow& entry = kKeyRows[row];
        if (!IsKeyRowChecked(row) || !IsBelow(programInfo, entry.minimum)) {
            continue;
        }
        std::string text =
            Text(kFirmwareHeading) + "\n\n" + RowLine(entry.featureText, entry.qualifierText);
        text += entry.lineKind == 0 ? "\n\n" + Text(kFirmwareAdvice) + "\n" : "\n\n";
        text += Text(kKeyFirmwareStop) + "\n";
        CMessage::Instance().ShowErrorText(owner, text, CMessage::kErrorCaption);
        return 1;
    }
    return 0;
}

int CWriteRadioDlg::CheckFeatureFirmware(QWidget* owner, ProgramInfo programInfo) {
    std::string lines;
    for (std::size_t row = 0; row < kFeatureRows.size(); ++row) {
        const FeatureFirmwareRow& entry = kFeatureRows[row];
        // Usage is asked before the version, and failing rows are gathered so that one warning
        // names them together.
        if (IsFirmwareFeatureUsed(static_cast<int>(row)) && IsBelow(programInfo, entry.minimum)) {
            lines += RowLine(entry.featureText, entry.qualifierText);
        }
    }
    if (lines.empty()) {
        return 0;
    }
    const std::string text = Text(kFirmwareHeading) + "\n\n" + lines + "\n\n" +
                             Text(kFirmwareAdvice) + "\n" + Text(kFeatureFirmwareQuestion) + "\n";
    const int answer = CMessage::Instance().ShowWarningText(
        owner, text, CMessage::kWarningQuestionCaption, msgbox::kOkCancel);
    // Only OK lets the write go on; another answer counts as a stop.
    return answer == msgbox::kIdOk ? 0 : 1;
}

int CWriteRadioDlg::CheckFirmwareVersion(QWidget* owner, ProgramInfo programInfo,
                                         ModelInfo /*modelInfo*/) {
    // The order matters: after a key error the || skips the feature question, so the user isn't
    // asked about a write that is already refused.
    if (CheckKeyFirmware(owner, programInfo) != 0 ||
        CheckFeatureFirmware(owner, programInfo) != 0) {
        return StopWrite();
    }
    return 0;
}
