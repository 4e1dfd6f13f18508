#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/SettingItemDesc.h"

// The rules of the alert tone screen, without widgets: the eight tones of the AlertToneBlock, the
// texts of their 34 items (repeat count, interval, then frequency and duration of 16 steps), how
// a typed text or a spin click is stored, and the screen's item table. Printing calls the item
// text and description; the screen and the test player call the rest.
class CAlertToneViewRules {
public:
    // AlertToneBlock: eight records of 37 bytes. Bytes 0 and 36 of a record are not ours.
    static constexpr int kToneCount = 8;
    static constexpr std::size_t kRecordSize = 37;
    static constexpr std::size_t kRepeatByte = 1;
    static constexpr std::size_t kIntervalWord = 2;
    static constexpr std::size_t kFirstStep = 4;
    static constexpr int kStepCount = 16;
    static constexpr std::size_t kStepBytes = 2 * kStepCount;

    // Items of a tone: 0 repeat count, 1 interval, 2 + 2k frequency and 3 + 2k duration of step
    // k + 1.
    static constexpr int kRepeatItem = 0;
    static constexpr int kIntervalItem = 1;
    static constexpr int kFirstStepItem = 2;
    static constexpr int kItemCount = 34;
    static constexpr int kRowCount = 79;
    // The strip cell of item i is row kFirstCellRow + i.
    static constexpr int kFirstCellRow = 34;

    // Text numbers of the special values.
    static constexpr int kContinuousText = 10029003;
    static constexpr int kRestText = 10050501;

    // The limits of an item kind, in the units the user types (hertz, milliseconds, seconds).
    struct ItemLimits {
        int minimum;
        int maximum;
        int step;
    };
    static constexpr ItemLimits kRepeatLimits{1, 255, 1};
    static constexpr ItemLimits kIntervalLimits{0, 255, 1};
    static constexpr ItemLimits kFrequencyLimits{400, 2500, 10};
    static constexpr ItemLimits kDurationLimits{0, 2500, 10};
    // Frequencies and durations are stored in tens.
    static constexpr int kStoredUnit = 10;

    static const std::array<SettingItemDesc, kRowCount> kItemRows;

    // The text of an item of a tone and its value (hertz, milliseconds, seconds; 0 for
    // continuous and rest). A value outside its limits gives an empty text. A tone outside 0-7,
    // or an item outside 0-33, answers 0 and leaves the text as it is.
    static int GetItemText(std::string& text, int tone, int item);
    // Copies the row of the item table into desc when the tone is 0-7 (and the row exists);
    // otherwise desc stays as it is. Answers desc.
    static SettingItemDesc* GetItemDesc(SettingItemDesc* desc, unsigned tone, int item);

    // Stores a typed text into the item: clamped to the item's limits and rounded down to its
    // step; an empty text (and for the repeat count and frequency a 0 or the special value's
    // text) stores the special value. Nothing happens for a tone or item out of range.
    static void StoreItemText(int tone, int item, const std::string& text);
    // Moves the stored value one step up (direction > 0) or down, wrapping round.
    static void SpinItem(int tone, int item, int direction);

    // The 37 bytes of the tone; empty when the tone is out of range or the block is missing.
    static std::span<std::uint8_t> ToneRecord(int tone);
    // The 16 {frequency, duration} pairs of the tone; empty as above.
    static std::span<const std::uint8_t> ToneSteps(int tone);

    static bool IsFrequencyItem(int item) { return item >= kFirstStepItem && item % 2 == 0; }
    static bool IsDurationItem(int item) { return item >= kFirstStepItem && item % 2 == 1; }
    static bool IsValidItem(int item) { return item >= 0 && item < kItemCount; }
    static bool IsValidTone(int tone) { return tone >= 0 && tone < kToneCount; }

private:
    static std::size_t ItemByte(int item);
    static void StoreValue(int tone, int item, int stored);
    static int StoredValue(int tone, int item);
};
