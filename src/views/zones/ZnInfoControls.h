#pragma once

#include <Qt>

#include <array>

#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "ui/CommandIds.h"
#include "views/zones/ZnInfoGridTables.h"

// The controls of the Zone Information form outside the cell editors, the screens each grid
// opens, and the look-ups of the other screens the form talks to.
namespace zninfo {

// The zone-level controls above the grids.
inline constexpr int kZoneNumberLabel = 1077;
inline constexpr int kZoneNumberEdit = 1078;
inline constexpr int kZoneNumberSpin = 1079;
inline constexpr int kZoneTypeLabel = 1084;
inline constexpr int kZoneTypeCombo = 1213;
inline constexpr int kSignallingLabel = 1085;
inline constexpr int kSignallingEdit = 1216;
inline constexpr int kSignallingList = 1217;
inline constexpr int kZoneNameLabel = 1083;
inline constexpr int kZoneNameEdit = 1214;
inline constexpr int kFreeAreaText = 1082;
inline constexpr int kZoneUpButton = 1074;
inline constexpr int kZoneDownButton = 1076;
inline constexpr int kCollectiveGroup = 1088;
inline constexpr int kSelcallConfBox = 2198;
inline constexpr int kCloseButton = 1011;
inline constexpr int kHelpButton = 111;

// The check boxes of the collective settings.
inline constexpr int kCtcssConfBox = 2192;
inline constexpr int kUcConfBox = 2193;
inline constexpr int kPowerConfBox = 2194;
inline constexpr int kSignalConfBox = 2195;
inline constexpr int kEncryptionConfBox = 2196;
inline constexpr int kMultiConfBox = 2197;

// Commands the screen answers.
inline constexpr int kCopyCommand = cmd::kChannelCopy;
inline constexpr int kFrequencyCopyCommand = cmd::kFrequencyCopy;
inline constexpr int kToneCopyCommand = cmd::kToneCopy;
inline constexpr int kJumpCommand = cmd::kChGidJump;
inline constexpr int kRecordEditCommand = cmd::kChannelEditKey;
inline constexpr int kZoneEditCommand = cmd::kZoneEdit;
inline constexpr int kRepeaterCommand = cmd::kF6;
inline constexpr int kZoneUpCommand = cmd::kZoneUp;
inline constexpr int kZoneDownCommand = cmd::kZoneDown;
inline constexpr int kClipCommand = cmd::kClip;
inline constexpr int kClipWithTitleCommand = cmd::kClipWithTitle;
// Commands the screen takes and does nothing with.
inline constexpr int kGridDeleteCommand = cmd::kGridDelete;
inline constexpr int kGridCopyCommand = cmd::kCopy;
inline constexpr int kGridPasteCommand = cmd::kPaste;
inline constexpr int kMemoryMapCommand = cmd::kShiftF11;
inline constexpr int kShiftF12Command = cmd::kShiftF12;

// The buttons of each grid's group: zone-level screen, record-level screen, repeater screen
// (0 for none).
struct GridButtons {
    int zoneEdit;
    int zoneEditText;
    int recordEdit;
    int recordEditText;
    int repeater;
    int repeaterText;
};
inline constexpr std::array<GridButtons, kGridCount> kGridButtons{{
    {1108, 10002017, 1107, 10002012, 0, 0},
    {1110, 10002017, 1109, 10002019, 1267, 10002018},
    {1112, 10002017, 1111, 10002019, 1271, 10002044},
    {1113, 10002017, 1114, 10002012, 0, 0},
}};

// The record-level and zone-level screens of each grid and the commands that open them.
struct GridScreens {
    const char* recordView;
    void (CViewNotifier::*selectRecord)(int zone, int record);
    int recordCommand;
    const char* zoneView;
    void (CViewNotifier::*selectZone)(int zone);
    int zoneCommand;
};
inline constexpr std::array<GridScreens, kGridCount> kGridScreens{{
    {"CChEditView", &CViewNotifier::ChannelSelected, 32831, "CConvEditView",
     &CViewNotifier::ConvZoneSelected, 32835},
    {"CGidEditView", &CViewNotifier::GidSelected, 32830, "CTrunkEditView",
     &CViewNotifier::TrunkZoneSelected, 32834},
    {"CLuIdEditView", &CViewNotifier::LuIdSelected, 32853, "CLuZoneEditView",
     &CViewNotifier::LuZoneSelected, 32854},
    {"CChEditView", &CViewNotifier::ChannelSelected, 32831, "CConvEditView",
     &CViewNotifier::ConvZoneSelected, 32835},
}};

// The repeater screens: the LTR repeater list of a trunking zone and the Lumarion command.
inline constexpr const char* kRepeaterView = "CRepInfoView";
inline constexpr int kRepeaterListCommand = cmd::kRepeater;
inline constexpr int kLuRepeaterCommand = cmd::kLuRepeater;

inline CZoneManage& Zones() {
    return CZoneManage::Instance();
}

inline bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A screen the program has no factory for yet cannot be opened.
bool CanOpenScreen(const char* viewClass);
void PostRefreshToMerge();
// The zone kind a grid shows.
int KindOfGrid(int grid);

}  // namespace zninfo
