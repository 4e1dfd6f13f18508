#pragma once

// The field numbers of the zone manager and the network manager that the text exchange file
// carries, shared by the export and the import so that both read and write the same fields.
namespace exchange_fields {

// Conventional channel fields of the zone manager (the list forms of the frequencies and type).
constexpr int kChannelRx = 6;
constexpr int kChannelTx = 7;
constexpr int kChannelType = 5;
constexpr int kChannelTxMode = 8;
constexpr int kChannelRxSignal = 9;
constexpr int kChannelTxSignal = 10;
constexpr int kChannelRxRan = 11;
constexpr int kChannelTxRan = 12;
constexpr int kChannelName = 13;
constexpr int kChannelAnalogSpacing = 20;
constexpr int kChannelNxdnSpacing = 15;
// Group-ID fields of trunking zones.
constexpr int kGidEncode = 2;
constexpr int kGidDecode = 3;
constexpr int kGidName = 4;
// Repeater fields: 0 and 1 belong to the zone.
constexpr int kRepeaterArea = 0;
constexpr int kRepeaterHome = 1;
constexpr int kRepeaterRx = 3;
constexpr int kRepeaterTx = 4;
constexpr int kRepeaterTelephone = 5;
// Hunt-table and site-name fields of the network manager.
constexpr int kNormalHuntNumberField = 1;
constexpr int kSiteHuntNumberField = 2;
constexpr int kSiteNameField = 1;

}  // namespace exchange_fields
