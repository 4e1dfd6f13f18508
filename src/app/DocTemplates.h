#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class FormView;

// The child-frame class a screen opens in.
enum class FrameKind {
    Child,       // most screens
    Special,     // first placed 10 pixels in from the client area's corner
    ZnInfo,      // placed at the corner, closes at once
    ZnMerge,     // placed at the corner, closes at once
    RepInfo,     // asks about a missing home repeater before it goes
    MenuLaunch,  // fixed size, closes at once
};

// One screen template: the screen's class, its child frame, its form's number and the command
// that opens it (0 when no command of the main frame does).
struct ScreenTemplate {
    std::string_view viewClass;
    FrameKind frame;
    int dialogId;
    int command;
};

// The screen templates in their registration order.
inline constexpr std::array<ScreenTemplate, 43> kScreenTemplates{{
    {"CZnInfoView", FrameKind::ZnInfo, 156, 32824},
    {"CChEditView", FrameKind::Child, 164, 32831},
    {"CGidEditView", FrameKind::Child, 175, 32830},
    {"CLuIdEditView", FrameKind::Child, 197, 32853},
    {"CRepInfoView", FrameKind::RepInfo, 177, 32832},
    {"CRepEditView", FrameKind::Child, 223, 32873},
    {"CLuGpsDataView", FrameKind::Child, 273, 32906},
    {"CLuFailsoftView", FrameKind::Child, 253, 32895},
    {"CScanListView", FrameKind::Child, 185, 32840},
    {"CConvEditView", FrameKind::Child, 172, 32835},
    {"CTrunkEditView", FrameKind::Child, 173, 32834},
    {"CLuZoneEditView", FrameKind::Child, 198, 32854},
    {"CZnMergeView", FrameKind::ZnMerge, 176, 32828},
    {"CFeatureView", FrameKind::Special, 143, 32820},
    {"CExtFuncView", FrameKind::Child, 163, 32827},
    {"COptBoardView", FrameKind::Child, 167, 32827},
    {"CKeyView", FrameKind::Special, 161, 32825},
    {"CKeyImageView", FrameKind::Special, 170, 32843},
    {"CAlertToneView", FrameKind::Child, 206, 32821},
    {"CScanView", FrameKind::Child, 101, 0},
    {"C5ToneSystemParameter", FrameKind::Child, 193, 32897},
    {"CEncodeDecodeView", FrameKind::Child, 501, 32898},
    {"CDecodeConfigurationView", FrameKind::Child, 503, 0},
    {"CEncodeDecodeFormatView", FrameKind::Child, 510, 32901},
    {"CDtmfView", FrameKind::Child, 139, 32823},
    {"CEmerView", FrameKind::Child, 243, 0},
    {"CTestFreqView", FrameKind::Child, 117, 0},
    {"CEmbView", FrameKind::Child, 107, 0},
    {"CEmbPassView", FrameKind::Child, 184, 0},
    {"CSpecialView", FrameKind::Child, 171, 0},
    {"CDFCView", FrameKind::Child, 192, 32880},
    {"CNetSiteInfoView", FrameKind::Child, 248, 32892},
    {"CNetFreqTblView", FrameKind::Child, 195, 32876},
    {"CNetChEditView", FrameKind::Child, 213, 32864},
    {"CNetTimersView", FrameKind::Child, 205, 32878},
    {"CNetCountersView", FrameKind::Child, 207, 32879},
    {"CEncryptionView", FrameKind::Child, 217, 32871},
    {"CDispCustomView", FrameKind::Child, 211, 32863},
    {"CSupportUtilView", FrameKind::Child, 202, 0},
    {"CP25ConvView", FrameKind::Child, 221, 32872},
    {"CP25ConvZnEditView", FrameKind::Child, 224, 32874},
    {"CP25ConvChEditView", FrameKind::Child, 225, 32875},
    {"CMenuLaunchView", FrameKind::MenuLaunch, 517, 32917},
}};

// The screens the program can open: every screen template with the factory that makes its form.
// A screen that has no factory yet cannot be opened, and the command that opens it stays
// disabled. Screens are told apart by their class name, which is also their Qt class name, so
// the frame finds an open screen of a class (or of a class derived from it) by that name.
class CDocTemplates {
public:
    using Factory = std::function<std::unique_ptr<FormView>()>;

    struct Entry {
        ScreenTemplate screen;
        Factory factory;
    };

    // Registers the program's screen templates with the factories of the screens built so far.
    CDocTemplates();

    // Gives a screen class its factory; a class outside the screen templates is added as a
    // plain child-frame screen without a command (tests register their own small screens so).
    void SetFactory(std::string_view viewClass, Factory factory,
                    FrameKind frame = FrameKind::Child);

    // The template of the class; null when there is none.
    const Entry* Find(std::string_view viewClass) const;
    bool CanOpen(std::string_view viewClass) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};
