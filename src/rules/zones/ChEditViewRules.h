#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The rules of the Channel Edit screen, without widgets: its 53-row item table, which items the
// model has, when each is enabled, what each shows and which choices its list offers, and the
// collective stores that put one value into many channels of a zone. The item number is the zone
// manager's field number of a conventional channel, so every value is read and written through
// the zone manager's channel field catalogue; nothing here keeps a copy of the data.
class CChEditViewRules {
public:
    static constexpr int kItemCount = 53;
    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    // Items the screen itself treats apart from the catalogue.
    static constexpr int kZoneItem = 0;
    static constexpr int kChannelItem = 1;
    static constexpr int kRxItem = 2;
    static constexpr int kTxItem = 3;
    static constexpr int kTypeItem = 5;
    static constexpr int kRxListItem = 6;
    static constexpr int kTxListItem = 7;
    static constexpr int kTransmitModeItem = 8;
    static constexpr int kDecodeToneItem = 9;
    static constexpr int kEncodeToneItem = 10;
    static constexpr int kRanDecodeItem = 11;
    static constexpr int kRanEncodeItem = 12;
    static constexpr int kNameItem = 13;
    static constexpr int kTxPowerItem = 14;
    static constexpr int kOptSignallingItem = 17;
    static constexpr int kSelcallKindItem = 18;
    static constexpr int kSelcallListItem = 19;
    static constexpr int kPttIdItem = 23;
    static constexpr int kPttIdListItem = 24;
    static constexpr int kSystemReferenceItem = 25;
    static constexpr int kRxAddressItem = 26;
    static constexpr int kTxAddressItem = 27;
    static constexpr int kScanAddItem = 28;
    static constexpr int kTalkAroundItem = 30;
    static constexpr int kMuteHoldItem = 33;
    static constexpr int kDataItem = 35;
    static constexpr int kEncryptionItem = 40;
    static constexpr int kMultiKeyItem = 41;
    static constexpr int kBeatShiftItem = 42;
    static constexpr int kVoiceScramblerItem = 46;
    static constexpr int kScramblerCodeItem = 47;
    static constexpr int kEmergencyGroupItem = 48;
    static constexpr int kEmergencyItem = 49;
    static constexpr int kEmergencyZoneItem = 50;
    static constexpr int kEmergencyChannelItem = 51;

    // Texts.
    static constexpr int kNoChannelText = 10170000;
    static constexpr int kNoneText = 10029001;
    static constexpr int kMuteHoldText = 10031026;

    // The choices of an item's list: the texts shown and the values they store.
    struct Choices {
        std::vector<std::string> texts;
        std::vector<int> values;
    };

    // Whether the model names its channels by a fixed plan of frequencies.
    static bool HasFixedPlan();
    // Whether the model has the item at all; the others are never shown.
    static bool IsItemAvailable(int item);
    // The screen's own rule first (the zone and channel numbers, and the channel type and
    // receive list that create a channel), then the zone manager's, which needs the channel.
    static bool IsItemEnabled(int zone, int channel, int item);
    // What the item shows for the channel, and its value; an absent channel shows nothing but
    // the placeholders of the fixed channel plan's type and receive lists.
    static int GetItemValueText(int zone, int channel, int item, std::string& text);
    // The language text of the item's label; empty for an item outside the table.
    static void GetItemLabelText(std::string& text, int item);
    // The item data of the list entry that stands for the channel's value, for a list whose
    // entry texts are not the field's text (the transmit list of the fixed plan names its
    // frequency to fewer decimals); -1 for the other items.
    static int GetItemChoiceValue(int zone, int channel, int item);
    // The entries of a list item (not the tone and RAN pickers, whose lists are their own).
    static Choices GetItemChoices(int zone, int channel, int item);

    // The channels of the zone whose item is enabled: those a collective setting (TX power,
    // signalling, encryption, multi-key list while their box is ticked) goes to.
    static std::vector<int> EnabledChannels(int zone, int item);
    // A RAN chosen with the collective RAN flag: every digital channel but the call channel gets
    // it as its decode RAN and, where it transmits, as its encode RAN. Answers those channels.
    static std::vector<int> StoreRanInDigitalChannels(int zone, const std::string& text);
    // An XT/DXT tone chosen with the collective tone flag: every analog channel gets it as its
    // decode tone and, where it transmits, as its encode tone. Answers those channels.
    static std::vector<int> StoreToneInAnalogChannels(int zone, const std::string& text);

    // The zone a typed number names: clamped to the zones, then moved up to the next zone that
    // is conventional or empty.
    static int ZoneOfTypedNumber(const std::string& text);
    // The zone the zone spin moves to from the typed number: on, with wrap, to the next zone of
    // the current zone type or an empty one.
    static int StepZone(const std::string& text, int delta);
    // The channel a typed number names, clamped to the zone's channel numbers.
    static int ChannelOfTypedNumber(const std::string& text);
    // The next channel number with wrap.
    static int StepChannel(int channel, int delta);
    // The highest channel number of a conventional zone.
    static int ChannelLimit();

private:
    static bool IsDigitalChannel(int zone, int channel);
    static bool IsAnalogChannel(int zone, int channel);
    static bool Transmits(int zone, int channel);
};
