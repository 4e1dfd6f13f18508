#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/SettingItemDesc.h"

class QWidget;

// The option board screen of radios that are not mobile ones: the option board, the OPT1 and
// OPT11 settings, the voice scrambler switches, the function of pin 11 of the universal connector
// and the vibrator's alert tone cancel, all in the ExtFunctionBlock.
class COptBoardViewRules {
public:
    static constexpr int kOptionBoardItem = 0;
    static constexpr int kOpt1Item = 1;
    static constexpr int kOpt11Item = 2;
    static constexpr int kScramblerGroup = 3;
    static constexpr int kEchoPttItem = 4;
    static constexpr int kBoardProgrammingItem = 5;
    static constexpr int kPin11Item = 6;
    static constexpr int kVibratorGroup = 7;
    static constexpr int kAlertToneCancelItem = 8;
    static constexpr int kItemCount = 9;
    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    // The pin 11 function that the vibrator's Alert Tone Cancel belongs to.
    static constexpr std::uint8_t kVibratorPin11 = '2';

    // 1 when the item's input may be edited.
    static int IsItemEnabled(int item);
    // The item's text; answers the check state of a check box, else 0.
    static int GetItemText(std::string& text, int item);
    // 0 for Alert Tone Cancel unless pin 11 is the vibrator; printing leaves such items out.
    static int IsItemVisible(int item);
    // A copy of the item's row into out; answers out, or null (out untouched) outside the table.
    static SettingItemDesc* GetItemDesc(SettingItemDesc* out, int item);
    // The choices of a list item: the option board and pin 11 lists; OPT1 and OPT11 have none.
    static std::span<const ComboVocabularyEntry> GetItemChoices(int item);

    // 1 when the pin 11 function is code.
    static int IsOptionBoard(int code);
    // Stores the pin 11 function and removes the key functions it leaves no room for.
    static void SetPin11Function(int code);
    // A list choice; the option board goes through the extended functions' rule, asking the owner.
    // Answers 0 when nothing was stored.
    static int StoreChoice(int item, int value, QWidget* owner);
    static void StoreCheck(int item, bool checked);
};
