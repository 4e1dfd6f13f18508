#pragma once

// Button and icon bits of a message box, and the answers it gives, with the values the radio
// programming world has always used for them, so that code and stored behaviour read the same.
namespace msgbox {

inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kAbortRetryIgnore = 0x2;
inline constexpr unsigned kYesNoCancel = 0x3;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kRetryCancel = 0x5;
inline constexpr unsigned kButtonMask = 0xF;

inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr unsigned kIconMask = 0xF0;

inline constexpr unsigned kDefaultButton2 = 0x100;
inline constexpr unsigned kDefaultButton3 = 0x200;
inline constexpr unsigned kDefaultButtonMask = 0xF00;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The answer of the button a box with these style bits shows first.
constexpr int FirstButtonOf(unsigned style) {
    switch (style & kButtonMask) {
        case kAbortRetryIgnore:
            return kIdAbort;
        case kYesNoCancel:
        case kYesNo:
            return kIdYes;
        case kRetryCancel:
            return kIdRetry;
        default:
            return kIdOk;
    }
}

}  // namespace msgbox
