/*
 * Judges whether the edited image may go into a radio and asks the user to confirm passwords it
 * would set. CheckBeforeWrite calls the rule classes and the helpers here, each of which adds text
 * for what failed and nothing for what passed, so an empty string means success. The collected
 * lines are shown in one message, with the failing repeater numbers in a second. The priority
 * channel checks read the image directly, and ConfirmPasswords stands apart from the list.
 */
#include <QWidget>

#include <array>
#include <string>
#include <utility>

#include "core/Language.h"
#include "core/Message.h"
#include "link/protocol/RadioCom.h"
#include "link/WriteRadioDlg.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"

// The checks that stand between the edited data and the radio. They only read the image; every
// failure is listed so the user can mend them all in one go.

namespace {

// Headings and footers of the failure list, by mode.
constexpr int kHeadingBeforeWrite = 10017006;
// Texts for kCheckAfterOwnId, the one mode that has a footer as well as a heading.
constexpr int kHeadingAfterOwnId = 10026157;
constexpr int kFooterAfterOwnId = 10026158;
constexpr int kHeadingBeforeSave = 10017015;

// Failure lines.
constexpr int kPriority1Text = 10081020;
constexpr int kPriority2Text = 10081021;
constexpr int kEmergencyChannelText = 10071046;
// One line per missing emergency DTMF ID, in the order of CEmerViewRules::GetMissingEmergencyIds' bits.
constexpr std::array kMissingEmergencyIdTexts{10072014, 10072015, 10072016, 10072017, 10072018};
constexpr int kEmergencyFleetText = 10072002;
constexpr int kEmergencyCallIdText = 10072003;
constexpr int kEmergencyNxdnIdText = 10072012;
constexpr int kPortCodeRunText = 10121003;
constexpr int kEncryptionKeyNumberText = 10143009;
constexpr int kExtChannelListText = 10120002;
constexpr int kDataZoneChannelText = 10034003;
constexpr int kNxdnDataZoneChannelText = 10034016;
constexpr int kHomeChannelText = 10107511;
// The index is the bit number in the answer of CheckPttIdCodes, so the order of the two texts must
// not change.
constexpr std::array<int, 2> kPttIdCodeTexts{10041036, 10041037};
constexpr int kSubtypeZoneText = 10030054;
constexpr int kSubtypeChannelText = 10030055;
constexpr int kSubtypeCountText = 10026053;
constexpr int kOwnUnitIdText = 10133101;
constexpr int kRepeaterNumberText = 10026085;
constexpr int kGpsListText = 10039401;
constexpr int kNxdnSignallingIdText = 10111017;
constexpr int kPowerOnPairText = 10042031;
constexpr int kPowerOnPairQualifier = 10042024;
constexpr int kStartupBitmapText = 10041060;
constexpr int kKeyChannelText = 10100007;
constexpr int kPairUnsetFails = 1;

// Bits of the data-zone check's answer.
constexpr int kDataZoneFailed = 1;
// The two data-zone bits are independent: an answer of 3 produces both lines.
constexpr int kNxdnDataZoneFailed = 2;
// Passed in place of a zone or channel index to have the whole image checked in one call.
constexpr int kAllZones = -1;
constexpr int kAllChannels = -1;

// The write confirmation.
constexpr int kConfirmText = 10017007;
constexpr int kReadPasswordText = 10046002;
constexpr int kWritePasswordText = 10046003;
constexpr int kWritePasswordNote = 10017008;
constexpr int kConfirmQuestion = 10017009;

// Priority channels: the ScanBlock setting byte and the CommonArea zone/channel pair.
constexpr std::size_t kPriority1SettingByte = 0;
constexpr std::size_t kPriority2SettingByte = 1;
// Each pair is a zone byte followed by a channel byte, so the first priority channel uses 0x406
// and 0x407 and the second 0x408 and 0x409.
constexpr std::size_t kPriority1PairOffset = 0x406;
constexpr std::size_t kPriority2PairOffset = 0x408;
constexpr std::uint8_t kUnset = 0xFF;

// The emergency IDs that must be set while their items are in use.
constexpr int kEmergencyPage = 0;
constexpr int kEmergencyIdPage = 1;
constexpr int kFleetItem = 7;
constexpr int kCallIdItem = 8;
constexpr int kNxdnIdItem = 34;
constexpr std::size_t kFleetByte = 0x2C;
constexpr std::size_t kCallIdWord = 0x2E;
constexpr std::size_t kNxdnIdWord = 0x32;
// Both bytes of the word at 0xFF, the 16-bit counterpart of kUnset.
constexpr std::uint16_t kUnsetWord = 0xFFFF;

// The lines are built by appending: a literal in front of a std::string trips g++ 12's restrict
// warning in optimised builds.
std::string Quoted(int number) {
    std::string line = "\"";
    line += Text(number);
    line += "\"\n";
    return line;
}

// Names zone and channel inside one pair of quotes and puts the reason in brackets on a line of
// its own, which is why Quoted cannot build it.
std::string SubtypeCountLine() {
    std::string line = "\"";
    line += Text(kSubtypeZoneText);
    line += "/ ";
    line += Text(kSubtypeChannelText);
    line += "\"\n(";
    line += Text(kSubtypeCountText);
    line += ")\n";
    return line;
}

// A footer of 0 means that there is none, and CheckBeforeWrite tests for it before fetching a
// text. A mode without a case of its own gets the heading used before a write.
std::pair<int, int> HeadingAndFooter(int mode) {
    switch (mode) {
        case CWriteRadioDlg::kCheckAfterOwnId:
            return {kHeadingAfterOwnId, kFooterAfterOwnId};
        case CWriteRadioDlg::kCheckBeforeSave:
            return {kHeadingBeforeSave, 0};
        default:
            return {kHeadingBeforeWrite, 0};
    }
}

// Gathers the emergency failures: the channel, the missing DTMF IDs, then the three IDs that the
// emergency block must hold while their items are enabled.
std::string EmergencyLines() {
    std::string lines;
    std::string emergencyMessage;
    // Either check failing yields the same line, and the second is skipped once the first has
    // failed, so the line cannot appear twice. The message text that the first call fills in is
    // not shown.
    if (CEmerViewRules::CheckEmergencyChannel(emergencyMessage) == 0 ||
        CZoneManage::Instance().CheckEmergencyZoneChannels(kAllZones, kAllChannels, false) == 0) {
        lines += Quoted(kEmergencyChannelText);
    }
    const int missingIds = CEmerViewRules::GetMissingEmergencyIds();
    for (std::size_t bit = 0; bit < kMissingEmergencyIdTexts.size(); ++bit) {
        // Bit n selects text n: a value of 5 has bits 0 and 2 set and lists 10072014 and 10072016.
        if ((missingIds & (1 << bit)) != 0) {
            lines += Quoted(kMissingEmergencyIdTexts[bit]);
        }
    }
    const auto emergency = CMemory::Instance().Sections().EmergencyBlock;
    // The highest bytes read below are 0x32 and 0x33, so 0x34 bytes are enough for all three IDs.
    // With a shorter block the failures found so far are still returned.
    if (emergency.size() < kNxdnIdWord + 2) {
        return lines;
    }
    // The fleet and the call ID are demanded only while signalling is in use. The NXDN ID further
    // down depends on its item alone.
    const bool signalling = CZoneManage::Instance().IsSignallingInUse() == 1;
    if (CEmerViewRules::IsItemEnabled(kEmergencyIdPage, kFleetItem) == 1 &&
        emergency[kFleetByte] == kUnset && signalling) {
        lines += Quoted(kEmergencyFleetText);
    }
    if (CEmerViewRules::IsItemEnabled(kEmergencyIdPage, kCallIdItem) == 1 &&
        byteorder::ReadLe16(emergency, kCallIdWord) == kUnsetWord && signalling) {
        lines += Quoted(kEmergencyCallIdText);
    }
    if (CEmerViewRules::IsItemEnabled(kEmergencyPage, kNxdnIdItem) == 1 &&
        byteorder::ReadLe16(emergency, kNxdnIdWord) == kUnsetWord) {
        lines += Quoted(kEmergencyNxdnIdText);
    }
    return lines;
}

// The AUX ports and the external-control channel list are programmed on mobile radios only.
std::string PortAndEncryptionLines() {
    const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
    std::string lines;
    if (mobile && CExtFuncViewRules::GetPortCodeRun() == CExtFuncViewRules::kBrokenRun) {
        lines += Quoted(kPortCodeRunText);
    }
    if (CEncryptionViewRules::CheckKeyNumbers() == 0) {
        lines += Quoted(kEncryptionKeyNumberText);
    }
    if (mobile && CExtFuncViewRules::CheckZoneChannels() == 0) {
        lines += Quoted(kExtChannelListText);
    }
    return lines;
}

// Asks the zone manager about the whole image. Some answers are bit masks in which 0 means passed,
// while others are plain results in which 0 means failed, so the comparisons differ on purpose.
std::string ZoneCheckLines() {
    const CZoneManage& zones = CZoneManage::Instance();
    std::string lines;
    const int dataZones = zones.CheckDataZoneChannels(kAllZones);
    if ((dataZones & kDataZoneFailed) != 0) {
        lines += Quoted(kDataZoneChannelText);
    }
    if ((dataZones & kNxdnDataZoneFailed) != 0) {
        lines += Quoted(kNxdnDataZoneChannelText);
    }
    if (zones.CheckHomeChannels() == 0) {
        lines += Quoted(kHomeChannelText);
    }
    const int pttIdCodes = zones.CheckPttIdCodes();
    for (std::size_t bit = 0; bit < kPttIdCodeTexts.size(); ++bit) {
        // An answer of 2 has only bit 1 set and lists the second text, 10041037.
        if ((pttIdCodes & (1 << bit)) != 0) {
            lines += Quoted(kPttIdCodeTexts[bit]);
        }
    }
    // The call needs a place for the zones that failed, but the list names just the rule that was
    // broken.
    std::string failingZones;
    if (zones.CheckSubtypeZoneChannelCounts(failingZones) == 0) {
        lines += SubtypeCountLine();
    }
    return lines;
}

std::string OwnIdAndOptionLines() {
    std::string lines;
    if (!CLuZoneManage::Instance().CheckNxdnIdSet()) {
        lines += Quoted(kOwnUnitIdText);
    }
    if (CFeatureViewRules::CheckStartupBitmap() == 0) {
        lines += Quoted(kStartupBitmapText);
    }
    return lines;
}

// Kept apart from OwnIdAndOptionLines because the repeater check runs between the two in
// CheckBeforeWrite.
std::string LateCheckLines() {
    std::string lines;
    if (!CLuZoneManage::Instance().CheckAllGpsListRefs()) {
        lines += Quoted(kGpsListText);
    }
    if (CZoneManage::Instance().CheckNxdnSignallingIds() == 0) {
        lines += Quoted(kNxdnSignallingIdText);
    }
    return lines;
}

}  // namespace

// A scan block too short to hold the setting byte counts as passed, since there is no priority
// setting to judge.
int CWriteRadioDlg::CheckPriority1Channel() {
    const auto scan = CMemory::Instance().Sections().ScanBlock;
    return scan.size() > kPriority1SettingByte
               ? CheckPriorityChannel(scan[kPriority1SettingByte], kPriority1PairOffset)
               : 1;
}

int CWriteRadioDlg::CheckPriority2Channel() {
    const auto scan = CMemory::Instance().Sections().ScanBlock;
    return scan.size() > kPriority2SettingByte
               ? CheckPriorityChannel(scan[kPriority2SettingByte], kPriority2PairOffset)
               : 1;
}

// Returns 1 for a pass and 0 for a failure. The setting decides how strict the test is, and any
// setting other than fixed or zone-selectable passes without looking at the pair.
int CWriteRadioDlg::CheckPriorityChannel(std::uint8_t setting, std::size_t pairOffset) {
    const auto& common = CMemory::Instance().Edit().common;
    const std::uint8_t zone = common[pairOffset];
    const std::uint8_t channel = common[pairOffset + 1];
    const CZoneManage& zones = CZoneManage::Instance();
    // Kept as a function so the zone marker is looked up only after the pair has been found to
    // name an existing channel, not for an unset zone of 0xFF.
    const auto isConventional = [&zones, zone] {
        return zones.GetZoneMarker(zone - 1) == CZoneManage::kConvMarker;
    };
    // A fixed priority channel must be set and exist; a zone-selectable one may be left unset.
    if (setting == CScanViewRules::kPriorityFixed) {
        // The image counts zones and channels from 1 and the zone manager from 0: a pair of 3 and
        // 5 is looked up as zone 2, channel 4. The tests for 0xFF come first so that an unset byte
        // is not used as an index.
        if (zone == kUnset || channel == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 0;
        }
        return isConventional() ? 1 : 0;
    }
    if (setting == CScanViewRules::kPriorityZone) {
        // No zone means no priority channel, and the channel byte is then ignored. A zone of 3
        // with a channel of 0xFF is half a pair and fails in the next test.
        if (zone == kUnset) {
            return 1;
        }
        if (channel == kUnset) {
            return 0;
        }
        if (!zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 1;
        }
        return isConventional() ? 1 : 0;
    }
    return 1;
}

// Runs all checks in each mode; the mode only picks the heading and footer. The lines appear in
// the order of the calls, so moving a check also moves its line in the message. Returns 1 if
// anything failed, after the user has closed the messages.
int CWriteRadioDlg::CheckBeforeWrite(QWidget* owner, int mode) {
    std::string lines;
    if (CFeatureViewRules::CheckPowerOnZoneChannel(kPairUnsetFails) == 0) {
        lines += '"';
        lines += Text(kPowerOnPairText);
        lines += " (";
        lines += Text(kPowerOnPairQualifier);
        lines += ")\"\n";
    }
    if (CheckPriority1Channel() == 0) {
        lines += Quoted(kPriority1Text);
    }
    if (CheckPriority2Channel() == 0) {
        lines += Quoted(kPriority2Text);
    }
    if (CKeyViewRules::CheckKeyChannels(0) == 0) {
        lines += Quoted(kKeyChannelText);
    }
    lines += EmergencyLines();
    lines += PortAndEncryptionLines();
    lines += ZoneCheckLines();
    lines += OwnIdAndOptionLines();
    // Filled with the zones whose repeater numbers failed. They get a message of their own, as
    // they are details and not another line of the list.
    std::string repeaterZones;
    const bool repeatersFailed =
        CZoneManage::Instance().CheckZoneRepeaterNumbers(repeaterZones) == 0;
    lines += LateCheckLines();

    CMessage& message = CMessage::Instance();
    // Both messages can appear one after the other, and with no failure neither does.
    if (!lines.empty()) {
        const auto [heading, footer] = HeadingAndFooter(mode);
        std::string text = Text(heading) + "\n\n" + lines;
        if (footer != 0) {
            text += '\n';
            text += Text(footer);
            text += "\n\n";
        }
        message.ShowErrorText(owner, text, CMessage::kErrorCaption);
    }
    if (repeatersFailed) {
        message.ShowErrorText(owner, Text(kRepeaterNumberText) + repeaterZones,
                              CMessage::kErrorCaption);
    }
    return !lines.empty() || repeatersFailed ? 1 : 0;
}

// WriteRadio goes on only when this returns kIdOk. With no password in the data it answers kIdOk
// without showing anything; otherwise the user's button is the result.
int CWriteRadioDlg::ConfirmPasswords(QWidget* owner) {
    const CRadioModel& model = CRadioModel::Instance();
    std::string text = Text(kConfirmText);
    bool asked = false;
    if (model.HasReadPassword()) {
        text += "\n\"" + Text(kReadPasswordText) + "\"";
        asked = true;
    }
    if (model.HasWritePassword()) {
        // The note belongs to the write password alone. If both passwords are set, the text names
        // the read password, then the write password, then gives the note and the question.
        text += "\n\"" + Text(kWritePasswordText) + "\"\n\n" + Text(kWritePasswordNote);
        asked = true;
    }
    if (!asked) {
        return msgbox::kIdOk;
    }
    text += "\n\n" + Text(kConfirmQuestion);
    return CMessage::Instance().ShowWarningText(owner, text, CMessage::kWarningQuestionCaption,
                                                msgbox::kOkCancel);
}
