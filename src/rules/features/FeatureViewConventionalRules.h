#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The conventional-feature page of the optional features screen: VOX, PTT hold, the second PTT
// channel, the proceed tones and the Priority 1 scan channel.
class CFeatureViewConventionalRules {
public:
    static constexpr int kListEntryCount = 32;
    static constexpr int kRowCount = 23;

    // Rows.
    static constexpr int kVoxFunctionRow = 1;
    static constexpr int kVoxGainRow = 2;
    static constexpr int kVoxDelayRow = 3;
    static constexpr int kTxInhibitRow = 4;
    static constexpr int kPttHoldRow = 6;
    static constexpr int kSecondChannelGroupRow = 7;
    static constexpr int kSecondChannelRow = 8;
    static constexpr int kSecondPttTimeRow = 9;
    static constexpr int kSecondPttTime2Row = 10;
    static constexpr int kSecondPttBeepRow = 11;
    static constexpr int kSecondPttScanRow = 12;
    static constexpr int kSecondChannelDisplayRow = 13;
    static constexpr int kProceedToneGroupRow = 14;
    static constexpr int kPttReleaseToneRow = 15;
    static constexpr int kConventionalToneGroupRow = 16;
    static constexpr int kProceedToneRow = 17;
    static constexpr int kProceedDelayRow = 18;
    static constexpr int kCarrierSenseRow = 19;
    static constexpr int kPriorityGroupRow = 20;
    static constexpr int kPriority1Row = 21;
    static constexpr int kPriority1ChannelRow = 22;

    static const std::array<SettingItemDesc, kRowCount> kRows;

    // Entry 0-31 of the scrambler code list (the EncryptionKeyIdBlock) is set.
    static bool IsListEntrySet(int index);
    // True when the byte is one of the Second PTT TIME choices; otherwise it becomes the first
    // choice and the answer is false.
    static bool ValidateSecondPttTime(std::uint8_t& value);

    // The row's text as the page shows it; answers the check state of a check box, else 0.
    static int GetItemText(std::string& text, int row);
    // The texts and stored values of a list row; -1 for any other row.
    static int GetChoices(int row, std::vector<std::string>& texts, std::vector<int>& values);
    static bool IsItemEnabled(int row);
    static bool IsItemShown(int row);

    static bool IsSecondPttScanOn();
    static bool IsSecondChannelDisplayOn();
    static bool IsSecondPttTimeShort();
    static bool IsSecondPttTime2One();
    static bool IsChannelOptionOn();

    // ---- Stores.
    // Typed text of rows 2, 18 and 19, clamped.
    static void CommitEdit(int row, const std::string& text);
    // One spin step (delta > 0 up) of rows 2, 18 and 19.
    static void StepEdit(int row, int delta);
    // The stored value of a list entry of rows 3, 9, 10, 13 and 21.
    static void CommitCombo(int row, int value);
    static void CommitCheck(int row, bool checked);
    // The second PTT channel (1-based number of zone 1, or 0xFF none), kept in the CommonArea
    // and in the key settings alike.
    static void SetSecondChannel(std::uint8_t channel);
    // The typed second channel; false, storing nothing, when it is not among listed.
    static bool SetSecondChannelText(const std::string& text,
                                     const std::vector<std::string>& listed);
    // The message for a typed second channel that is not in the list.
    static int SecondChannelRefusedText();
};
