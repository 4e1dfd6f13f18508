#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingItemDesc.h"

// The rules of the scan settings, without widgets: the ScanBlock (priority modes, revert
// channel, timers, scan type, switch word, voting and site-roaming parameters) and the priority
// zone/channel pairs of the CommonArea. The conventional-feature page edits Priority 1 through
// these functions, printing asks them for the texts of all three pages, and the scan settings
// screen stores everything through them. They need no open screen.
class CScanViewRules {
public:
    static constexpr int kScanPage = 0;
    static constexpr int kVotingPage = 1;
    static constexpr int kSiteRoamingPage = 2;
    static constexpr int kPageCount = 3;

    // ScanBlock bytes.
    static constexpr std::size_t kPriority1Byte = 0;
    static constexpr std::size_t kPriority2Byte = 1;
    static constexpr std::size_t kRevertByte = 2;
    static constexpr std::size_t kScanTypeByte = 12;
    static constexpr std::size_t kSwitchWord = 28;
    // CommonArea: the Priority 1 and Priority 2 zone/channel pairs (number + 1, 0xFF none).
    static constexpr std::size_t kPriority1Pair = 0x406;
    static constexpr std::size_t kPriority2Pair = 0x408;

    static constexpr std::uint8_t kNone = 0xFF;
    static constexpr std::uint8_t kPriorityFixed = '0';
    static constexpr std::uint8_t kPrioritySelected = '1';
    static constexpr std::uint8_t kPriorityZone = '2';
    static constexpr std::uint8_t kScanTypeScanList = '2';

    // Page-0 items.
    static constexpr int kItemPriority1 = 0;
    static constexpr int kItemPriority2 = 1;
    static constexpr int kItemPriority1Zone = 2;
    static constexpr int kItemPriority1Channel = 3;
    static constexpr int kItemPriority2Zone = 4;
    static constexpr int kItemPriority2Channel = 5;
    static constexpr int kItemRevert = 6;
    static constexpr int kItemDropoutDelay = 7;
    static constexpr int kItemDwell = 8;
    static constexpr int kItemLookBackA = 9;
    static constexpr int kItemLookBackB = 10;
    static constexpr int kItemScanType = 11;
    static constexpr int kFirstSwitchItem = 12;
    static constexpr int kLastSwitchItem = 20;
    static constexpr int kScanRowCount = 22;
    // Page-1 and page-2 items.
    static constexpr int kItemLinkDelay = 0;
    static constexpr int kItemQuickLevel = 3;
    static constexpr int kItemStandardLevel = 4;
    static constexpr int kItemResumeLevel = 5;
    static constexpr int kVotingRowCount = 7;
    static constexpr int kSiteRoamingRowCount = 8;

    // Levels are minus dBm: a larger number is a weaker level.
    static constexpr int kLevelMinimum = 80;
    static constexpr int kLevelMaximum = 120;
    static constexpr int kLevelStep = 5;

    // Texts.
    static constexpr int kCaptionText = 10027003;
    static constexpr int kZoneRefusedText = 10026047;
    static constexpr int kPriority1ChannelRefusedText = 10026187;
    static constexpr int kPriority2ChannelRefusedText = 10026188;

    static const std::array<SettingItemDesc, kScanRowCount> kScanRows;
    static const std::array<SettingItemDesc, kVotingRowCount> kVotingRows;
    static const std::array<SettingItemDesc, kSiteRoamingRowCount> kSiteRoamingRows;
    static std::span<const SettingItemDesc> PageRows(int page);

    // ---- Texts. Each answers the value (see the screen's item descriptions) and leaves the
    // text untouched where nothing is shown.
    static int GetScanItemText(std::string& text, unsigned item);
    static int GetVotingItemText(std::string& text, unsigned item);
    static int GetSiteRoamingItemText(std::string& text, unsigned item);
    static int GetItemText(std::string& text, int page, unsigned item);
    static int GetPriority1ZoneText(std::string& text);
    static int GetPriority1ChannelText(std::string& text);
    // The text of Priority 1 through its list: the text number, or -1 (text untouched).
    static int GetPriority1Text(std::string& text);

    // ---- Choice lists (text numbers and the values they store).
    static int GetPriority1Choices(std::vector<int>& texts, std::vector<int>& values);
    static int GetScanChoices(unsigned item, std::vector<int>& texts, std::vector<int>& values);

    // ---- Enable and show rules, item table.
    static bool IsItemEnabled(int page, unsigned item);
    static bool IsPriority1ChannelEnabled();
    static bool IsPriority2ChannelEnabled();
    // 0 hidden, 5 shown.
    static int GetItemShowCmd(int page, unsigned item);
    static SettingItemDesc* GetItemDesc(SettingItemDesc* desc, int page, int item);

    // ---- Stores.

    // Priority 1 with its dependants (Revert CH/GID '4'/'5' and a Priority 2 of '1').
    static void SetPriority1(int value);
    // A Priority 1 channel chosen from a list (0-based channel, 0xFF none); false when refused.
    static bool SetPriority1Channel(unsigned channelIndex);
    static bool SetPriority2Channel(unsigned channelIndex);
    // A typed Priority 1 (2) channel; listed are the texts the channel list offers. False when
    // refused.
    static bool SetPriority1ChannelText(const std::string& text,
                                        const std::vector<std::string>& listed);
    static bool SetPriority2ChannelText(const std::string& text,
                                        const std::vector<std::string>& listed);
    // The stored value of a list choice of item 0, 1, 6 or 11, or a zone (0-based, 0xFF none)
    // of items 2 and 4, or a channel of items 3 and 5; false when refused.
    static bool StoreComboChoice(int item, int value);
    // A typed text of an edit item, clamped to the item's range; false when refused (priority
    // zones and channels only).
    static bool CommitItem(int item, int page, const std::string& text,
                           const std::vector<std::string>& listedChannels = {});
    // Site-roaming levels (items 3-5 of page 2) with their dependencies.
    static void SetSiteRoamingLevel(int item, int value);
    // The range the level may take while typing or spinning.
    static std::pair<int, int> GetSiteRoamingLevelRange(int item);
    // A switch: checked or not.
    static void SetSwitch(int page, int item, bool checked);
    // One spin step of an edit item (up: +1). The value has been committed before.
    static void SpinItem(int page, int item, int direction);

    // The Priority 1 (2) channel list without storing anything: OFF, then the channels that
    // may be chosen. The texts are "%d" of the channel number, the values the 0-based channel.
    static void GetPriorityChannelList(int priority, std::vector<std::string>& texts,
                                       std::vector<int>& values);
    // The priority zone list: OFF, then the conventional zones without a subtype.
    static void GetPriorityZoneList(std::vector<std::string>& texts, std::vector<int>& values);

    // The highest priority channel number that may be typed.
    static int GetPriorityChannelMaximum();
    // Whether priority channels are always channels of zone 1.
    static bool IsPriorityZoneFixed();
    // Whether the Scan List choice of the scan type is left out.
    static bool IsScanListScanTypeWithheld();

private:
    struct Pair {
        std::size_t offset;
        std::size_t modeByte;
    };
    static Pair PairOf(int priority);
    static std::uint8_t Byte(std::size_t offset);
    static void SetByte(std::size_t offset, std::uint8_t value);
    static std::uint8_t PairByte(std::size_t offset);
    static void SetPairByte(std::size_t offset, std::uint8_t value);
    static int Word(std::size_t offset);
    static void SetWord(std::size_t offset, int value);
    static bool IsPriorityZoneUsable(int zone);
    static bool SetPriorityChannel(int priority, unsigned channelIndex);
    static bool SetPriorityChannelText(int priority, const std::string& text,
                                       const std::vector<std::string>& listed);
    static bool SetPriorityZoneText(int priority, const std::string& text);
    static bool StorePriorityZone(int priority, int zone);
    static int GetPairText(std::string& text, std::size_t offset, int maximum);
    static bool IsChannelEnabledFor(int priority);
    static bool IsSwitchOn(int bit);
    static int SwitchText(std::string& text, int bit);
    static void CommitLevel(int page, int item, const std::string& text);
    static void ReapplyStandardVoteLevel();
};
