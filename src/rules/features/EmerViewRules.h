#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The emergency settings screen.
class CEmerViewRules {
public:
    // EmergencyBlock: the fixed emergency zone and channel (1-based, 0xFF none) and the two
    // flag bytes that say whether they are used: byte 60 bit 0 clear and byte 61 bit 1 set.
    static constexpr std::size_t kZoneByte = 0;
    static constexpr std::size_t kChannelByte = 1;
    static constexpr std::size_t kTypeFlagsByte = 60;
    static constexpr std::size_t kModeFlagsByte = 61;
    static constexpr std::uint8_t kChannelTypeBit = 1u << 0;
    static constexpr std::uint8_t kFixedChannelBit = 1u << 1;

    // What this model answers beyond the radio model description: no per-channel emergency
    // type, no third page, no emergency-key delay of 0, emergency channels up to 30 on the first
    // model, and refused channels reported by their own texts.
    static constexpr bool kOffersPerChannelType = false;
    static constexpr bool kHasChannelPage = false;
    static constexpr bool kAllowsZeroKeyDelay = false;
    static constexpr bool kChannelsUpTo100 = false;
    static constexpr bool kReportsRefusedChannelAlike = false;
    // On the first model channel 15 of zone 1 is the call channel.
    static constexpr int kCallChannel = 15;

    // Pages of the screen.
    static constexpr int kMainPage = 0;
    static constexpr int kIdPage = 1;

    // What the fixed emergency channel is (GetEmergencyChannelMode).
    static constexpr int kNoEmergencyChannel = 0;
    static constexpr int kAnalogChannel = 1;
    static constexpr int kNxdnChannel = 2;
    static constexpr int kLuChannel = 3;

    // Bits of GetMissingEmergencyIds: the emergency DTMF IDs that are needed and empty.
    static constexpr int kMissingKeyId = 1 << 0;
    static constexpr int kMissingManDownId = 1 << 1;
    static constexpr int kMissingStationaryId = 1 << 2;
    static constexpr int kMissingMotionId = 1 << 3;
    static constexpr int kMissingLoneWorkerId = 1 << 4;

    // Bit 1 of EmergencyBlock byte 61 clear: every channel carries its own emergency zone and
    // channel.
    static bool IsPerChannelEmergency();
    // Bit 0 of EmergencyBlock byte 61 set while byte 2 holds 254.
    static bool IsCycle254();
    // One emergency zone/channel for all channels, the one of EmergencyBlock bytes 0 and 1.
    static bool UsesFixedChannel();
    // The emergency cycle: 0 (off), 1-200 cycles, 254 or 255.
    static int GetEmergencyCycle();
    // The kind of the fixed emergency zone/channel: none, analogue, NXDN or Lumarion.
    static int GetEmergencyChannelMode();

    // 1 when the item may be edited, 0 when it is shown disabled.
    static int IsItemEnabled(int page, int item);

    // ---- Items of the two pages.
    static constexpr int kMainItemCount = 36;
    static constexpr int kIdItemCount = 9;
    static const std::array<SettingItemDesc, kMainItemCount> kMainRows;
    static const std::array<SettingItemDesc, kIdItemCount> kIdRows;
    // The rows of a page; empty for a page the screen does not have.
    static std::span<const SettingItemDesc> PageRows(int page);

    // The emergency mic sense list (the optional features' mic sense lists are the same).
    static constexpr std::array<ComboVocabularyEntry, 14> kMicSenseChoices{{
        {10041069, '2'}, {10041070, '0'}, {10041071, '3'}, {10041072, 255}, {10041073, '4'},
        {10041074, '5'}, {10041075, '6'}, {10041076, '7'}, {10041077, '1'}, {10041078, '8'},
        {10041079, '9'}, {10041080, ':'}, {10041081, ';'}, {10041082, '<'},
    }};
    // The special cycle values in list order: 255, 254 and 0.
    static constexpr std::array<ComboVocabularyEntry, 3> kCycleSpecials{{
        {10029003, 255}, {10029025, 254}, {10029020, 0},
    }};
    static constexpr int kCycleMinimum = 1;
    static constexpr int kCycleMaximum = 200;

    // The list of a list item (text numbers and stored values, in list order) as this model
    // offers it; empty for an item without a list.
    static std::vector<ComboVocabularyEntry> GetItemChoices(int page, int item);

    // The item's display text (empty when the stored value is out of range or in no list).
    // Answers the check state of a check box, the number of a number item, else 0. It changes
    // nothing: an analogue emergency channel of zone 1 shows as OFF here and is cleared only by
    // the screen's own display of it.
    static int GetItemText(std::string& text, int page, int item);
    // A copy of the row (page 0 items 0-35, page 1 items 0-8; else the description stays).
    static void GetItemDesc(SettingItemDesc& desc, int page, int item);
    // kHide for page 0 items 1 and 15-30, kShow for every other item.
    static constexpr int kHide = 0;
    static constexpr int kShow = 5;
    static int GetItemShowCmd(int page, int item);

    // The highest emergency channel number: 30 on the first model, else 100.
    static int GetChannelMaximum();
    // The highest pre-alert of the detector whose delay is that item (22, 26 or 29): its delay
    // less 1, or the delay's own maximum less 1 while the delay is OFF.
    static int GetPreAlertMaximum(int delayItem);
    // The label of the emergency zone/channel: zone 1 implied or not.
    static int ZoneChannelTextNumber();

    // The emergency cycle as one value: 0 is stored as byte 61 bit 0 clear with byte 2 = 255,
    // any other value as bit 0 set with byte 2 = the value.
    static void SetEmergencyCycle(int value);
    static bool IsCycleOff();

    // The text of the stored emergency mic sense; false (text unchanged) when it is in no entry.
    static bool GetMicSenseText(std::string& text);
    // Stores the mic sense value (EmergencyBlock byte 3).
    static void SetMicSense(int value);

    // Steps a number with a list of special values around its range: a special steps to the
    // next (up) or previous (down) special, past the last up to the minimum and before the first
    // down to the maximum; a number steps by the step inside the range, from the maximum up to
    // the first special and from the minimum down to the last; anything else goes to the
    // minimum (up) or the maximum (down).
    static int SpinValueWithSpecialList(int value, int maximum, int minimum, int step, int delta,
                                        std::span<const int> specials);
    // The cycle specials the cycle item offers now: 0 only when the channel is not taken from
    // zone 1; 254 not on the first model's call channel.
    static std::vector<int> OfferedCycleSpecials();

    // ---- Entries. Each writes the blocks and what follows from it, as the screen's controls
    // do; the screen then shows the items again.

    // The text typed into the item's edit (clamped to the item's range and rewritten). Answers
    // 0 when the emergency channel was refused, else 1.
    static int StoreText(int page, int item, std::string& text);
    // The value of the entry chosen in the item's list.
    static void StoreChoice(int page, int item, int value);
    // The state of the item's check box.
    static void StoreCheck(int page, int item, bool checked);
    // One spin step of the item's stored value (the edit's text was stored before).
    static void SpinStored(int page, int item, int delta);
    // The first model's call channel takes no cycle 254 and no NXDN emergency ID: after a type
    // or channel change, a call channel with cycle 254 is cleared, and on it the ID turns off.
    static void ApplyCallChannelRules();
    // Channel n (1-based) of zone 1 may be the emergency channel now: it exists among the first
    // channels, and while the cycle is 254 it is an NXDN channel other than the call channel.
    static bool IsOfferedEmergencyChannel(int channel);

    // ---- Checks before a write.

    // The emergency zone/channel (EmergencyBlock bytes 0 and 1) names an existing channel while
    // emergency uses one. 1 pass; 0 fail, with the reason (or nothing for an unset zone) in the
    // message. The close request asks it too.
    static int CheckEmergencyChannel(std::string& message);
    // The emergency DTMF IDs that the settings call for and that are empty (kMissing... bits);
    // 0 when none is missing.
    static int GetMissingEmergencyIds();
};
