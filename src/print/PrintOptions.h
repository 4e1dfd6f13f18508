#pragma once

#include <array>
#include <cstdint>

// What one report prints: 42 signed fields. A selection field is 0 (off) or nonzero (on); the
// last four are the zone and 5-tone system ranges, counted from 1. The print-item selection
// fills it from its check boxes and range edits; the radio-information job only turns on its
// own page.
struct PrintOptions {
    static constexpr int kFieldCount = 42;

    // Selection fields, by the item of the selection dialog that sets them.
    static constexpr int kModel = 0;
    static constexpr int kFrequencyTable = 1;
    static constexpr int kOptionalFeatures1 = 2;
    static constexpr int kKeyAssignment = 3;
    static constexpr int kScanInformation = 4;
    static constexpr int kDtmf = 5;
    static constexpr int kTwoTone = 6;
    static constexpr int kCorvalink = 7;
    static constexpr int kMdc1200 = 8;
    static constexpr int kDfc = 9;
    static constexpr int kSpecialAlertTone = 10;
    static constexpr int kEmergency = 11;
    static constexpr int kExtendedFunction = 12;
    static constexpr int kTestFrequency = 13;
    static constexpr int kEmbeddedMessage = 14;
    static constexpr int kProtectedMessage = 15;
    static constexpr int kTechnicianSetting = 16;
    static constexpr int kZoneInformation = 17;
    static constexpr int kIdentification = 18;
    static constexpr int kHuntOptions = 19;
    static constexpr int kTimers = 20;
    static constexpr int kCounters = 21;
    static constexpr int kRadioInformation = 22;
    static constexpr int kOptionalFeatures2 = 23;
    static constexpr int kEncryption = 24;
    static constexpr int kDisplayCustomization = 25;
    static constexpr int kUnused26 = 26;
    static constexpr int kSiteInformation = 27;
    static constexpr int kControlChannelHuntTable = 28;
    static constexpr int kSystemParameter = 29;
    static constexpr int kEncode = 30;
    static constexpr int kDecode = 31;
    static constexpr int kSelcallList = 32;
    static constexpr int kStatusList = 33;
    static constexpr int kVorlaneTone = 34;
    static constexpr int kEncodeFormat = 35;
    static constexpr int kDecodeFormat = 36;
    static constexpr int kProductInformation = 37;
    // Ranges, 1-based.
    static constexpr int kZoneFrom = 38;
    static constexpr int kZoneTo = 39;
    static constexpr int kSystemFrom = 40;
    static constexpr int kSystemTo = 41;

    static constexpr int kZoneMin = 1;
    static constexpr int kZoneMax = 128;
    static constexpr int kSystemMin = 1;
    static constexpr int kSystemMax = 16;

    std::array<std::int32_t, kFieldCount> field{};

    bool IsOn(int index) const { return field.at(static_cast<std::size_t>(index)) != 0; }
    std::int32_t& operator[](int index) { return field.at(static_cast<std::size_t>(index)); }
    std::int32_t operator[](int index) const { return field.at(static_cast<std::size_t>(index)); }
};

// Every selection off, the ranges at their full extent.
void InitPrintOptions(PrintOptions& options);
