#pragma once

// The numbers of the commands that reach the main frame from its menus, tool bar, keys, the
// Simple Operation screen and the navigation tree. They keep the numbers the program has always
// used, so that every caller names a command the same way.
namespace cmd {

// File.
inline constexpr int kFileNew = 200;
inline constexpr int kFileOpen = 201;
inline constexpr int kFileSave = 202;
inline constexpr int kFileSaveAs = 203;
inline constexpr int kAppExit = 207;

// Program, tools and set-up.
inline constexpr int kProgramRead = 40060;
inline constexpr int kProgramWrite = 40061;
inline constexpr int kRadioInformation = 32816;
inline constexpr int kCommunicationPort = 40011;
inline constexpr int kImport = 32847;
inline constexpr int kExport = 32848;
inline constexpr int kFormatPassword = 32862;
inline constexpr int kKeypad = 32883;
inline constexpr int kTreeFocus = 32846;
inline constexpr int kTreeView = 40008;

// View and window.
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorizontal = 57651;
inline constexpr int kWindowTileVertical = 57652;
inline constexpr int kCloseAllWindows = 40012;

// Help.
inline constexpr int kHelpTopics = 40069;
inline constexpr int kHelpTopicsAdvanced = 32890;
inline constexpr int kAppAbout = 40096;

// Commands the framework's application object maps to its own handlers; no menu carries them.
inline constexpr int kFrameworkFileNew = 57600;
inline constexpr int kFrameworkFileOpen = 57601;
inline constexpr int kFrameworkPrintSetup = 57606;

// Screens.
inline constexpr int kZoneInformation = 32824;
inline constexpr int kOptionalFeatures = 32820;
inline constexpr int kKeyAssignment = 32825;
inline constexpr int kNxdn = 32880;
inline constexpr int kEncryption = 32871;
inline constexpr int kSimpleOperation = 32917;
inline constexpr int kSpecialAlertTone = 32821;
inline constexpr int kP25Conventional = 32872;
inline constexpr int kChannelEdit = 32831;
inline constexpr int kGidEdit = 32830;
inline constexpr int kRepeater = 32832;
inline constexpr int kRepeaterEdit = 32873;
inline constexpr int kTrunkZoneEdit = 32834;
inline constexpr int kConvZoneEdit = 32835;
inline constexpr int kLuZoneEdit = 32854;
inline constexpr int kLuIdEdit = 32853;
inline constexpr int kLuFailsoft = 32895;
inline constexpr int kLuGpsData = 32906;
inline constexpr int kScanList = 32840;
inline constexpr int kKeyImage = 32843;
inline constexpr int kZoneMerge = 32828;
inline constexpr int kExtendedFunction = 32827;
inline constexpr int kDisplayCustomization = 32863;
inline constexpr int kDtmf = 32823;
inline constexpr int kNetChannelEdit = 32864;
inline constexpr int kNetFrequencyTable = 32876;
inline constexpr int kNetTimers = 32878;
inline constexpr int kNetCounters = 32879;
inline constexpr int kNetSiteInformation = 32892;
inline constexpr int kP25ConvZoneEdit = 32874;
inline constexpr int kP25ConvChannelEdit = 32875;
inline constexpr int kFivetoneSystemParameter = 32897;
inline constexpr int kEncodeDecode = 32898;
inline constexpr int kEncodeDecodeFormat = 32901;
inline constexpr int kEncodeDecodeFormatAlternate = 500;

// Keys whose command the frame takes and does nothing with.
inline constexpr int kCtrlP = 32794;
inline constexpr int kCtrlM = 40006;
inline constexpr int kCtrlT = 40064;
inline constexpr int kCtrlE = 32839;

// Screen commands reached through the frame's keys; the active screen handles them.
inline constexpr int kGridDelete = 32740;
inline constexpr int kCopy = 32741;
inline constexpr int kPaste = 32742;
inline constexpr int kCtrlShiftD = 32849;
inline constexpr int kCtrlAltL = 32814;
inline constexpr int kF6 = 32833;
inline constexpr int kZoneUp = 32837;
inline constexpr int kZoneDown = 32838;
inline constexpr int kShiftF8 = 32802;
inline constexpr int kZoneEdit = 32841;
inline constexpr int kShiftF9 = 32804;
inline constexpr int kShiftF10 = 32805;
inline constexpr int kChannelEditKey = 32807;
inline constexpr int kShiftF11 = 32813;
inline constexpr int kShiftF12 = 32845;

// Commands of the Zone Information screen's buttons and grid menu.
inline constexpr int kClip = 32797;
inline constexpr int kChannelCopy = 32798;
inline constexpr int kFrequencyCopy = 32799;
inline constexpr int kToneCopy = 32800;
inline constexpr int kClipWithTitle = 32811;
inline constexpr int kChGidJump = 32842;
inline constexpr int kLuRepeater = 32855;

}  // namespace cmd
