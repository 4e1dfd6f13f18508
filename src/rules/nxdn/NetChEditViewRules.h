#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"

class QWidget;

// The NXDN network channel edit screen's items: one entry of the frequency table as a form, its
// channel number, receive and transmit frequency, spacing and three beat-shift flags. The item
// texts also serve the report of the network channels; n is the entry index 0..1022.
class CNetChEditViewRules {
public:
    static constexpr int kChannelItem = 0;
    static constexpr int kReceiveItem = 1;
    static constexpr int kTransmitItem = 2;
    static constexpr int kSpacingItem = 3;
    static constexpr int kBeatShiftGroupItem = 4;
    static constexpr int kTransceiverBeatShiftItem = 5;
    static constexpr int kTvuBeatShiftItem = 6;
    static constexpr int kKrmBeatShiftItem = 7;
    static constexpr int kItemCount = 8;

    static constexpr int kChannelEdit = 1704;
    static constexpr int kChannelSpin = 1705;
    static constexpr int kReceiveEdit = 1706;
    static constexpr int kTransmitEdit = 1659;
    static constexpr int kSpacingEdit = 1660;
    static constexpr int kSpacingCombo = 2019;
    static constexpr int kTransceiverBox = 2084;
    static constexpr int kTvuBox = 1708;
    static constexpr int kKrmBox = 1709;

    static constexpr int kTickedText = 10029013;
    static constexpr int kUntickedText = 10029014;
    // The option type of the voice guide unit.
    static constexpr int kTvuOptionType = 4;

    static constexpr std::array<SettingItemDesc, kItemCount> kItemRows{{
        {1712, kChannelEdit, kChannelSpin, 10134009, ItemKind::EditWithSpin},
        {1713, kReceiveEdit, 0, 10031003, ItemKind::Edit},
        {1714, kTransmitEdit, 0, 10031004, ItemKind::Edit},
        {1715, kSpacingEdit, 0, 10134007, ItemKind::ComboOrText},
        {1716, 0, 0, 10031012, ItemKind::GroupBox},
        {kTransceiverBox, kTransceiverBox, 0, 10031059, ItemKind::CheckBox},
        {kTvuBox, kTvuBox, 0, 10031060, ItemKind::CheckBox},
        {kKrmBox, kKrmBox, 0, 10031073, ItemKind::CheckBox},
    }};

    // The item's text and value: the channel number n + 1, a frequency (empty when unset), the
    // spacing text and bits, a beat-shift box's check text (value 1 while its bit is clear).
    static int GetItemText(int n, int k, std::string* out);
    // The channel and receive items always; the others only while the entry is in use, the TVU-3
    // box also needing the voice guide option and the KRM box the KRM module.
    static int IsItemEnabled(int n, int k);
    static void GetItemDesc(SettingItemDesc* out, int k);
    // Stores an item: a frequency from the text (warned over warnOwner when outside the radio's
    // range), the spacing value, a box ticked (value 1) or not. Answers 1.
    static int SetItem(int n, int k, std::string* text, int value, QWidget* warnOwner);
    static int SetFrequency(int n, int k, std::string* text, QWidget* warnOwner);

    // The flags-byte bit of a beat-shift item; -1 for another item.
    static int BeatShiftBit(int k);
};
