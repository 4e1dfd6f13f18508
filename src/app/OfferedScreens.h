#pragma once

#include <array>
#include <string_view>

#include "ui/CommandIds.h"

// One screen that this model's menus open: its class, the command that opens it, and the picture
// of it that the user's guide shows, taken with the given tab in front.
struct OfferedScreen {
    std::string_view viewClass;
    int command;
    int pictureTab;
    std::string_view picture;
};

// Every screen a user of this model can open, in the order the guide shows them: Zone
// Information first, whose current row Channel Edit edits. The guide's pictures, the guide's test
// and the tests that walk every offered screen all read this one list, so a screen offered or
// dropped is pictured and tested without a second list to keep in step.
inline constexpr std::array kOfferedScreens{
    OfferedScreen{"CZnInfoView", cmd::kZoneInformation, 0, "channel-information.png"},
    OfferedScreen{"CChEditView", cmd::kChannelEdit, 0, "channel-edit.png"},
    OfferedScreen{"CFeatureView", cmd::kOptionalFeatures, 0, "optional-features-common.png"},
    // The Side Keys tab: the keys a technician sets first.
    OfferedScreen{"CKeyView", cmd::kKeyAssignment, 1, "key-assignment.png"},
    OfferedScreen{"CKeyImageView", cmd::kKeyImage, 0, "key-image.png"},
    OfferedScreen{"CDFCView", cmd::kNxdn, 0, "nxdn.png"},
    OfferedScreen{"CEncryptionView", cmd::kEncryption, 0, "encryption.png"},
    OfferedScreen{"CMenuLaunchView", cmd::kSimpleOperation, 0, "simple-operation.png"},
};
