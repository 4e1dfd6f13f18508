#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/SettingItemDesc.h"

// The model-information items of the served model: model type, frequency, channel mode,
// firmware type and three options, with their labels, value texts and whether each applies.
// The report pages print them; the rows also carry the control ids of the model-information
// dialog, which describes the same items on screen. Texts are CP932 bytes.
class CModelInfoItems {
public:
    static constexpr int kModelTypeItem = 0;
    static constexpr int kFrequencyItem = 1;
    static constexpr int kFrequencyEditItem = 2;
    static constexpr int kChannelModeItem = 3;
    static constexpr int kFirmwareTypeItem = 4;
    static constexpr int kGpsReceiverItem = 5;
    static constexpr int kOtapItem = 6;
    static constexpr int kSecureModuleItem = 7;
    static constexpr int kItemCount = 8;

    // The row of an item; nothing for a number outside 0-7.
    static std::optional<SettingItemDesc> GetModelInfoItemRow(int item);

    // The value text of an item for the current model; empty for an item without one. Answers
    // false only when the model's channel mode has no text.
    static bool FormatModelInfoItemValue(int item, std::string& text);

    // Whether an item applies: on the report pages (forReport), or on the dialog, which asks
    // the same questions of the model it shows (this program has only the current model).
    static bool IsModelInfoItemAvailable(int item, bool forReport);

    // Whether the model-information report page lists the item: the model type and the
    // frequency only.
    static bool IsModelInfoItemListed(int item);

    // Items 0 and 1 show texts; items 2-7 are inputs. Numbers outside 0-7 count as texts.
    static bool IsModelInfoTextItem(int item);
};
