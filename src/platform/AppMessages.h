#pragma once

// The program's own window messages, numbered as the program has always numbered them. They travel
// as AppMessageEvent with their two parameters.
namespace appmsg {

inline constexpr unsigned kCloseRequest = 0x8002;       // WM_APP_CLOSE_REQUEST
inline constexpr unsigned kRefreshView = 0x8003;        // WM_APP_REFRESH_VIEW
inline constexpr unsigned kAlertTest = 0x800B;          // WM_APP_ALERT_TEST
inline constexpr unsigned kListChanged = 0x800C;        // WM_APP_LIST_CHANGED
inline constexpr unsigned kOpenView = 0x800F;           // WM_APP_OPEN_VIEW
inline constexpr unsigned kPowerOnZoneEdited = 0x8010;  // WM_APP_POWER_ON_ZONE_EDITED
inline constexpr unsigned kEditSetFocus = 0x801E;       // WM_APP_EDIT_SETFOCUS
inline constexpr unsigned kGridFocus = 0x801F;          // WM_APP_GRID_FOCUS
inline constexpr unsigned kRefreshAllViews = 0x8065;    // WM_APP_REFRESH_ALL_VIEWS

inline constexpr unsigned kFirst = 0x8000;
inline constexpr unsigned kLast = 0xBFFF;

}  // namespace appmsg
