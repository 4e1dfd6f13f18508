#pragma once

#include <array>
#include <span>

// The rows of a menu popup: each row gives the item at its position its command and text; a row
// of zeros is a separator.
struct MenuRow {
    int command;
    int textNumber;

    constexpr bool IsSeparator() const { return command == 0 && textNumber == 0; }
};

// One popup of the menu bar: its caption's text number and its rows (the Help popup has none:
// the radio model builds it).
struct MenuPopup {
    int captionText;
    std::span<const MenuRow> rows;
    bool screensOnly;  // only while screens are open
};

namespace menu_tables {

inline constexpr int kFileCaption = 10003001;
inline constexpr int kEditCaption = 10003003;
inline constexpr int kProgramCaption = 10003004;
inline constexpr int kToolCaption = 10003005;
inline constexpr int kSetupCaption = 10003006;
inline constexpr int kViewCaption = 10003007;
inline constexpr int kWindowCaption = 10003008;
inline constexpr int kHelpCaption = 10003009;

inline constexpr MenuRow kSeparator{0, 0};

inline constexpr std::array kFileRows{MenuRow{200, 10003101},
                                      MenuRow{201, 10003102},
                                      MenuRow{202, 10003103},
                                      MenuRow{203, 10003104},
                                      kSeparator,
                                      MenuRow{207, 10003108}};
inline constexpr std::array kEditRows{
    MenuRow{32824, 10003314}, kSeparator, MenuRow{32820, 10003302},
    MenuRow{32825, 10003301}, kSeparator, MenuRow{32880, 10003323},
    MenuRow{32871, 10003332}};
inline constexpr std::array kProgramRows{MenuRow{40060, 10003401}, MenuRow{40061, 10003402}};
inline constexpr std::array kToolRows{MenuRow{32816, 10003501}};
inline constexpr std::array kSetupRows{MenuRow{40011, 10003601}};
inline constexpr std::array kViewRows{MenuRow{59392, 10003702}, MenuRow{59393, 10003703},
                                      kSeparator, MenuRow{32917, 10003704}};
inline constexpr std::array kWindowRows{MenuRow{57650, 10003801},
                                        MenuRow{57651, 10003802},
                                        MenuRow{57652, 10003803},
                                        MenuRow{57649, 10003804},
                                        kSeparator,
                                        MenuRow{40012, 10003805}};

// The popups in their menu-bar order.
inline constexpr std::array kPopups{
    MenuPopup{kFileCaption, kFileRows, false},       MenuPopup{kEditCaption, kEditRows, false},
    MenuPopup{kProgramCaption, kProgramRows, false}, MenuPopup{kToolCaption, kToolRows, false},
    MenuPopup{kSetupCaption, kSetupRows, false},     MenuPopup{kViewCaption, kViewRows, false},
    MenuPopup{kWindowCaption, kWindowRows, true},    MenuPopup{kHelpCaption, {}, false},
};

// Tool tips of the tool bar's buttons (and of one command without a button).
struct ToolTipRow {
    int command;
    int textNumber;
};
inline constexpr std::array kToolTips{ToolTipRow{200, 10005001},   ToolTipRow{201, 10005002},
                                      ToolTipRow{202, 10005003},   ToolTipRow{32794, 10005004},
                                      ToolTipRow{40060, 10005005}, ToolTipRow{40061, 10005006}};

// The tool bar's buttons in order; 0 is a separator.
inline constexpr std::array kToolBarButtons{200, 201, 202, 0, 40060, 40061, 0, 40096};

}  // namespace menu_tables
