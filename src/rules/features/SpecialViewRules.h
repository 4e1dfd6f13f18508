#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/SettingItemDesc.h"

// The special settings: a few FeatureBlock fields the optional features do not show (the XT
// reverse burst phase, the GPS time adjustment and time zone, a parameter byte, three battery
// thresholds shown in volts) and the tuning-frequency table of the BandFrequencyBlock. Printing
// and the screen read them through these rules.
class CSpecialViewRules {
public:
    // Pages: 0 XT phase and GPS time, 1 tuning frequencies, 2 parameter 1, 3 battery thresholds.
    static constexpr int kPageCount = 4;
    static constexpr int kTimePage = 0;
    static constexpr int kTuningPage = 1;
    static constexpr int kParameterPage = 2;
    static constexpr int kBatteryPage = 3;

    // Items of page 0.
    static constexpr int kTvuModeItem = 0;
    static constexpr int kXtPhaseItem = 1;
    static constexpr int kGpsGroupItem = 2;
    static constexpr int kAdjustByGpsItem = 3;
    static constexpr int kTimeZoneSignItem = 4;
    static constexpr int kHoursItem = 5;
    static constexpr int kMinutesItem = 6;
    // Items of page 1, 2 and 3.
    static constexpr int kTuningGridItem = 1;
    static constexpr int kParameterItem = 0;
    static constexpr int kHighStepItem = 1;
    static constexpr int kSufficientStepItem = 3;
    static constexpr int kLowStepItem = 5;

    // FeatureBlock offsets.
    static constexpr std::size_t kHighStepByte = 93;
    static constexpr std::size_t kSufficientStepByte = 94;
    static constexpr std::size_t kLowStepByte = 95;
    static constexpr std::size_t kParameterByte = 98;
    static constexpr std::size_t kXtPhaseByte = 129;
    static constexpr std::size_t kXtCompanionByte = 130;
    static constexpr std::size_t kTvuModeByte = 172;
    static constexpr std::uint8_t kTvuModeBit = 0x08;
    static constexpr std::size_t kTimeZoneWord = 196;
    static constexpr std::size_t kGpsTimeByte = 204;
    static constexpr std::uint8_t kAdjustByGpsBit = 0x40;
    static constexpr std::uint8_t kTimeZoneSignBit = 0x80;

    // Ranges.
    static constexpr int kMaxBatteryStep = 132;
    static constexpr int kMaxParameter = 3;
    static constexpr int kParameterSpecial = 255;
    static constexpr int kMaxHours = 12;
    static constexpr int kMinutesPerHour = 60;
    static constexpr int kMinuteStep = 15;
    static constexpr int kMaxTimeZoneMinutes = kMaxHours * kMinutesPerHour;

    // Texts.
    static constexpr int kParameterSpecialText = 10131011;

    // The choices of the two list items: text numbers and stored values.
    static constexpr std::array<ComboVocabularyEntry, 3> kXtPhaseChoices{
        {{10131501, 180}, {10131503, 240}, {10131502, 120}}};
    static constexpr std::array<ComboVocabularyEntry, 2> kTimeZoneSignChoices{
        {{10131504, 1}, {10131505, 0}}};

    // Tuning-frequency grid: the title row and one row per entry; columns title, receive,
    // transmit.
    static constexpr int kTuningEntries = 5;
    static constexpr int kReceiveColumn = 1;
    static constexpr int kTransmitColumn = 2;
    static const std::array<GridColumnDesc, 3> kTuningColumns;
    static constexpr std::array<int, kTuningEntries> kTuningRowTitles{10024005, 10024006,
                                                                      10024007, 10024008,
                                                                      10024009};

    static const std::array<SettingPageDesc, kPageCount> kPages;

    // 1 when the item may be edited.
    static int IsItemEnabled(int page, int item);
    // Page 0's item texts: the check boxes' on/off text (answers the check state: 1 checked),
    // the list items' texts, the hours "%d" and the minutes "%02d" (answering their number).
    static int GetItemText(std::string& text, int item);
    // Parameter 1: its special text for 255, "%d" for 0-3. Answers the byte; a non-zero flag
    // writes nothing and answers 0.
    static int GetParameterText(std::string& text, int flag);
    // Items 1, 3, 5: the step "%d" (answering it); items 2, 4, 6: the voltage "%.2f".
    static int GetBatteryThresholdText(std::string& text, int item);
    // The voltage of the step shown by item 2, 4 or 6 (0 for another item), written with "%.2f"
    // when text is given.
    static float GetBatteryVoltage(std::string* text, int item);
    static SettingItemDesc* GetItemDesc(SettingItemDesc* out, int page, int item);
    static void GetColumnDesc(GridColumnDesc* out, int page, int item, int column);
    static void GetRowTitle(std::string& text, int page, int item, int rowIndex);

    // ---- Storing and spinning (texts are read as numbers, an empty text as 0).

    static void StoreHours(std::string_view text);
    static void StoreMinutes(std::string_view text);
    static void SpinHours(int direction);
    static void SpinMinutes(int direction);
    static void StoreParameter(std::string_view text);
    static void SpinParameter(int direction);
    // Item 1, 3 or 5 of the battery page.
    static void StoreBatteryStep(int item, std::string_view text);
    static void SpinBatteryStep(int item, int direction);
    static void SetTvuMode(bool checked);
    static void SetAdjustByGps(bool checked);
    // The phase in degrees with its companion byte.
    static void SetXtPhase(int degrees);
    static void SetTimeZoneSign(int value);

    // Stores a typed tuning frequency (column 1 receive, 2 transmit): 1 stored, 0 the text was
    // empty or unreadable and the model's default went in, -1 outside the band (the range end
    // was stored).
    static int StoreTuningFrequency(int entry, int column, std::string& text);

private:
    static std::span<std::uint8_t> Feature();
    static int Byte(std::size_t offset);
    static void SetByte(std::size_t offset, int value);
    static int TimeZoneMinutes();
    static void SetTimeZoneMinutes(int minutes);
    static bool BitSet(std::size_t offset, std::uint8_t bit);
    static void SetBit(std::size_t offset, std::uint8_t bit, bool set);
    static std::size_t BatteryByteOf(int item);
};
