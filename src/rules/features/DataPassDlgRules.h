#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"

// The radio's read and overwrite passwords (FeatureBlock bytes 9-22) and the model information
// flags that tell the read and write sequences that the radio asks for one.
class CDataPassDlgRules {
public:
    static constexpr int kReadItem = 0;
    static constexpr int kOverwriteItem = 1;
    static constexpr int kConfirmationItem = 2;
    static constexpr std::size_t kMaxDigits = 6;

    static const std::array<SettingItemDesc, 3> kItemRows;

    // The digits of the password of the item (the confirmation shows the overwrite password);
    // empty for none.
    static int GetItemText(std::string& text, int item);
    // What a report shows: only whether the password is set.
    static void GetItemPrintText(std::string& text, int item);
    static void GetItemDesc(SettingItemDesc& desc, int item);
    // Stores the read (kReadItem) or overwrite password with its flag; empty clears it.
    static void StorePassword(int item, const std::string& digits);
};
