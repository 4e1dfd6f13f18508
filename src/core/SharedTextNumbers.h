#pragma once

// The language texts that many screens and the model use alike, named once.
namespace text_number {

inline constexpr int kProductLine = 10001001;
inline constexpr int kVersion = 10001003;
inline constexpr int kOk = 10002001;
inline constexpr int kCancel = 10002002;
inline constexpr int kClose = 10002003;
inline constexpr int kHelp = 10002004;
inline constexpr int kUnsupportedModel = 10026014;
inline constexpr int kYes = 10029011;
inline constexpr int kNo = 10029012;
inline constexpr int kOn = 10029013;
inline constexpr int kOff = 10029014;
// "OFF" as a setting's value, and "none" where a choice names nothing.
inline constexpr int kOffValue = 10029001;
inline constexpr int kOffTimer = 10029020;
inline constexpr int kDataFile = 10038001;
// What a save chooser says to a typed name that holds a double quote.
inline constexpr int kQuoteInTypedName = 10026230;

}  // namespace text_number
