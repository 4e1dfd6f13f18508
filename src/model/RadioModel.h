#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The description of the radio model this program serves: which type codes, variants and
// frequency codes it accepts, its display name and band, its default frequencies and band limits,
// whether it is a portable or a mobile radio, and the answers to every feature question that the
// screens, menus, checks, radio link and data files ask. The tables are built in: this build
// serves one model in one band (351 MHz) and one destination. Every feature question answers a
// constant of this model; the callers keep the code for the other answer.
//
// It keeps the view of the edit image's model information record and reads and sets the
// password and edited flags there. Texts are CP932 bytes.
class CRadioModel {
public:
    // The model information record: type code, variant, frequency code, option word, flags word.
    static constexpr std::size_t kModelInfoSize = 16;
    static constexpr std::size_t kTypeCodeSize = 10;
    static constexpr std::size_t kIdentitySize = 12;  // type code, variant, frequency code
    static constexpr std::size_t kTypeVariantOffset = 10;
    static constexpr std::size_t kFrequencyCodeOffset = 11;
    static constexpr std::size_t kOptionWordOffset = 12;
    static constexpr std::size_t kFlagsWordOffset = 14;
    static constexpr std::uint16_t kEmptyOptionWord = 0xFFFF;

    // Flags word bits; a clear bit means "on".
    static constexpr std::uint16_t kReadPasswordBit = 1u << 0;
    static constexpr std::uint16_t kWritePasswordBit = 1u << 1;
    static constexpr std::uint16_t kFlag4Bit = 1u << 4;  // clear: the data is refused
    static constexpr std::uint16_t kEditedBit = 1u << 5;
    static constexpr std::uint16_t kNewDataBit = 1u << 6;

    // Band numbers.
    static constexpr int kNoBand = -1;
    static constexpr int kBandVhf = 0;
    static constexpr int kBandUhf = 1;
    static constexpr int kBand800 = 2;
    static constexpr int kBand900 = 3;
    static constexpr int kBand351 = 4;
    static constexpr int kBandCount = 5;

    // Radio types.
    static constexpr int kPortableRadio = 1;
    static constexpr int kMobileRadio = 2;

    // Default frequency tables.
    static constexpr int kTestFrequencyRows = 6;
    static constexpr int kTuningFrequencyRows = 5;
    static constexpr int kFrequencyColumns = 2;

    // The model information of a new data set.
    static constexpr std::array<std::uint8_t, kModelInfoSize> kDefaultModelInfo{
        'P', 'H', 'V', 'N', 'R', '7', '1', '6', 0xFF, 0xFF, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};

    using ModelInfoRecord = std::span<const std::uint8_t, kModelInfoSize>;
    using MutableModelInfoRecord = std::span<std::uint8_t, kModelInfoSize>;

    static CRadioModel& Instance();

    // Takes its view of the model information from the process-wide memory image, which exists
    // before it.
    CRadioModel();
    CRadioModel(const CRadioModel&) = delete;
    CRadioModel& operator=(const CRadioModel&) = delete;

    // The current model information record (the edit image's).
    MutableModelInfoRecord ModelInfo() const { return modelInfo_; }

    // ---- Identity and lookups. A record may be any model information record, for example a
    // file header's or a radio's.

    // Index of the first model whose type code starts the record and whose variant equals the
    // record's; -1 when none.
    int FindModel(ModelInfoRecord record) const;
    // Index of the first model whose type code is at least n bytes long and starts with the
    // bytes; -1 otherwise (a shorter type code ends the search).
    int FindModelByTypePrefix(std::span<const std::uint8_t> bytes) const;
    int FindFrequencyRecord(std::uint8_t frequencyCode, std::uint8_t variant) const;
    int FindFrequencyRecordInRange(std::uint8_t frequencyCode, std::uint8_t variant, int first,
                                   int end) const;
    // 0 when the first n bytes (at most 12) equal the alternate type code, -1 otherwise.
    static int CompareModelTypeCode(std::span<const std::uint8_t> bytes);
    // The same over the 12 identity bytes of a record.
    static int CompareExcludedTypeCode(ModelInfoRecord record);
    static bool IsExcludedTypeCode(ModelInfoRecord record);
    bool IsExcludedTypeWritable(ModelInfoRecord record) const;
    bool IsSameModelIdentity(ModelInfoRecord record) const;
    bool IsSameRadioType(ModelInfoRecord record) const;
    bool IsSameFirmwareType(ModelInfoRecord record) const;
    bool IsSameTypeVariant(ModelInfoRecord record) const;
    bool IsSameFrequencyCode(ModelInfoRecord record) const;
    static std::uint8_t GetTypeVariant(ModelInfoRecord record);
    static std::uint8_t GetFrequencyCode(ModelInfoRecord record);
    // Bytes 10-11 of the current record as one little-endian word.
    std::uint16_t GetVariantWord() const;

    // ---- Model checks of loaded data and of a radio.

    // The record's model is known and its frequency record lies in that model's range.
    bool IsSupportedModel(ModelInfoRecord record) const;
    // The record's frequency record exists and its variant and frequency code are exactly those
    // this build serves.
    bool IsSupportedFrequencyCode(ModelInfoRecord record) const;
    bool IsSupportedModelInfo(ModelInfoRecord record) const;
    static bool IsOptionWordEmpty(ModelInfoRecord record);
    bool IsFirstModelInfo(ModelInfoRecord record) const;
    bool IsFirstModel() const;
    bool IsOtherModel() const;

    // ---- Option and variant queries.

    bool HasOptionType(int optionType) const;
    bool IsSecondaryVariant() const;
    bool IsSecondaryModel() const;

    // ---- Flags of a model information record (without a record: the current one).

    bool HasReadPassword() const;
    bool HasReadPassword(ModelInfoRecord record) const;
    bool HasWritePassword() const;
    bool HasWritePassword(ModelInfoRecord record) const;
    bool IsInfoFlag4Clear() const;
    bool IsInfoFlag4Clear(ModelInfoRecord record) const;
    bool IsEditedFlagClear() const;
    bool IsEditedFlagClear(ModelInfoRecord record) const;
    // on: clear the bit (the flag is on); otherwise set it.
    void SetReadPasswordFlag(bool on);
    void SetWritePasswordFlag(bool on);
    void SetFlag4(bool on);
    void SetFlag4(bool on, MutableModelInfoRecord record) const;
    void SetEditedFlag(bool on);
    void SetEditedFlag(bool on, MutableModelInfoRecord record) const;
    // Sets the new-data bit unless keep.
    void SetNewDataFlag(bool keep);
    void SetNewDataFlag(bool keep, MutableModelInfoRecord record) const;
    void SetDefaultModelInfo();

    // ---- Texts.

    // "name  [kind]": the display name and the model kind text. Answers the index, or -1 for an
    // index out of range (dst untouched).
    int FormatModelName(std::string& dst, int index) const;
    // The same for the current or a given record; dst untouched and -1 when the model is unknown.
    int FormatCurrentModelName(std::string& dst) const;
    int FormatModelNameOf(std::string& dst, ModelInfoRecord record) const;
    // The current model's name (empty when unknown) followed by the tag of the current band.
    std::string FormatModelNameWithBand() const;
    // The market name of frequency record n with the locale's decimal point, then the record's
    // extra text. Answers n, or -1 for n out of range (dst untouched).
    int FormatFrequencyRecord(std::string& dst, int n) const;
    // The same for the current record; an empty text and -1 when it has no frequency record.
    int FormatCurrentFrequencyText(std::string& dst) const;
    // The model text of the main window's caption: name, band label, frequency text.
    std::string FormatCaptionModelText() const;
    // The band text of the display-name row with this name and market letter; answers the row,
    // or -1 (dst untouched).
    int LookupModelBandText(std::string& dst, std::string_view name,
                            std::string_view market) const;
    // The firmware-version placeholder of the current model's firmware type, answering that
    // type; an empty text and -1 when the model is unknown.
    int GetFirmwareVersionPlaceholder(std::string& dst) const;
    // The text of a channel-mode value; empty and false for a value without one.
    static bool FormatChannelModeText(std::string& dst, int channelMode);

    // ---- Band and radio type.

    // The band of the current record's frequency record; kNoBand when it has none.
    int GetBand() const;
    bool IsVhfBand() const;
    int GetRadioType() const;
    // The model table holds no mobile model, so no model information makes this build a mobile
    // radio; the tests of the mobile screens stand one in. 0 takes the type from the table again.
    void StandInRadioType(int radioType) { radioTypeStandIn_ = radioType; }

    // ---- Defaults and limits, stored through the process-wide frequency service.

    void InitBandLimits() const;
    void ApplyBandLimits() const;
    // Empties the test frequency table and fills it with the band's defaults.
    void FillDefaultFrequencies() const;
    // Empties the tuning frequency table and fills it with the band's defaults.
    void FillDefaultTuningFrequencies() const;
    // Stores one default tuning frequency (row 0-4, column 0-1) of the current band.
    void LoadDefaultFrequency(int row, int column) const;

    // ---- Operations on the main window.
    // Closes every screen of the main window (none before it exists).
    static void CloseAllViews();
    // Opens the Zone Information screen once the current message is handled.
    static void PostOpenZoneInformation();

    // ---- The Help menu.

    // The Help items of this model in menu order: the command and its text (CP932 bytes).
    struct HelpMenuItem {
        int command = 0;
        std::string text;
    };
    static std::array<HelpMenuItem, 2> GetHelpMenuItems();

    // ---- Feature questions: constants of this model. Each names the question a caller asks;
    // the comment says what a "yes" changes. Where the program never named what a question
    // means, the name says where it is asked.

    // Four constant queries of the model without a name of their own; the first-but-one decides
    // the secondary variant.
    bool HasSlot0Feature() const { return false; }
    bool HasSlot1Feature() const { return false; }
    bool HasSlot2Feature() const { return false; }
    bool HasSlot4Feature() const { return false; }

    // Data areas and files.
    // The option summary area of the radio's second memory is read, written and filed.
    bool HasOptionSummaryArea() const { return true; }
    // The two areas kept only in data files are written into data files.
    bool HasExtraAreas() const { return false; }
    // The 5-tone memory observers exist: the image has both 5-tone areas. The served model has
    // neither (their views stay empty), so it has no 5-tone observer.
    bool HasFivetoneData() const;
    // The 5-tone format language knows "CRC" and "SYNC" (encode) and "CKCRC" and "OPT" (decode).
    bool HasFivetoneCrcCommands() const { return false; }
    // The step search of a 5-tone "RXF"/"TXF" frequency on band 0 is limited to 6250 and 5000 Hz
    // (2500 and 1250 Hz too with the finer steps).
    bool HasFivetoneStepLimit() const { return false; }
    // Source files (".sdt") can be opened and saved, and the caption names the source file.
    bool HasSourceFiles() const { return false; }
    // Saving a data file runs the pre-write checks first.
    bool ChecksDataBeforeSaving() const { return false; }
    // The ID-list directory of a new data set names lists with records.
    bool HasIdLists() const { return true; }

    // New-data defaults.
    // Encryption key records of a new data set get byte 1 = 0.
    bool HasEncryptionKeyOption() const { return false; }
    // The two questions that choose the key-related common-area defaults: 0x34 with the first,
    // else 0x33 with the second, else 0x32.
    bool IsKeyDefaultSetA() const { return false; }
    bool IsKeyDefaultSetB() const { return true; }
    // The feature bits of a new data set go on past the common bits.
    bool HasExtendedFeatureBits() const { return false; }
    // The first display-text table has its 213th entry.
    bool HasExtraDisplayText() const { return false; }
    // A mobile radio's feature byte +0x3E defaults to '1' rather than '0'.
    bool HasMobileFeatureDefault() const { return false; }
    // The option settings are copied from the common area into the feature block after a load.
    bool HasOptionSettingsCopy() const { return false; }

    // Channel plans and frequencies.
    // Channel frequencies are picked from a fixed channel list of the band (the list forms of the
    // channel frequency and type fields, the export's list forms, the fixed-list number byte).
    bool HasFixedChannelList() const { return true; }
    // The digital fixed list and preset channels are those of the 351 MHz plan.
    bool HasDigital351ChannelPlan() const { return IsFirstModel(); }
    // A new data set gets preset channels from the digital or analog list of its band.
    bool HasDigitalPresetChannels() const { return false; }
    bool HasAnalogPresetChannels() const { return false; }
    // Channels carry the Japanese channel labels (call channel 15, "CHS" channels from 31 on).
    bool HasJapaneseChannelLabels() const { return true; }
    // Conventional channels are NXDN only: the analog channel type is not offered.
    bool HasNxdnOnlyChannels() const { return true; }
    // A channel's transmit frequency always follows its receive frequency.
    bool AlwaysDerivesTxFrequency() const { return false; }
    // A channel's derived transmit frequency is 45 MHz below its receive frequency.
    bool HasFixedTxOffset() const { return false; }
    // A repeater's derived transmit frequency is 45 MHz below, rather than 5 MHz above, its
    // receive frequency.
    bool HasRepeaterTxOffset45() const { return false; }
    // The beat-shift frequency list of the transceiver is empty.
    bool HasEmptyBeatShiftList() const { return false; }
    // Repeaters have the KRM module's beat-shift range and field.
    bool HasKrmModuleRange() const { return false; }

    // Channel and zone defaults and rules.
    // New channels default to the analog type.
    bool HasAnalogChannelDefault() const { return false; }
    // New channels default to wide.
    bool HasWideChannelDefault() const { return false; }
    // New channels get the NXDN busy-lockout and mute-hold defaults.
    bool HasNxdnChannelDefaults() const { return true; }
    // The zone subtype does not restrict the channel type and the zone's NXDN fields.
    bool IgnoresZoneSubtype() const { return false; }
    // The Talk Around of a channel shows its receive values in the transmit fields.
    bool HasTalkAroundFollowUp() const { return false; }
    // RANs are 16-bit values of 1-511 (else one byte of 1-63).
    bool HasWideRan() const { return true; }
    // Channel fields the model offers.
    bool HasAnalogOptionalSignalling() const { return false; }
    bool HasPttId() const { return false; }
    bool HasFivetoneSystemReference() const { return false; }
    bool HasGidScan() const { return false; }
    bool HasTalkAround() const { return false; }
    bool HasPttIdPause() const { return false; }
    bool HasVoiceScrambler() const { return false; }
    // Choice '7' of the digital optional signalling is left out.
    bool OmitsDigitalOptionalSignalling7() const { return true; }
    // Choice '2' of the busy channel lockout is offered.
    bool OffersBusyChannelLockout2() const { return false; }
    // Option signalling code '5' is offered.
    bool OffersOptionSignalling5() const { return false; }
    // Option signalling code '5' is cleared whatever the zone's signalling type.
    bool ClearsOptionSignalling5() const { return false; }
    // Channel spacing offers three choices.
    bool HasThreeChannelSpacings() const { return false; }
    // Conventional zones offer the signalling type 0x10002.
    bool HasZoneSignallingType10002() const { return false; }
    // Zones offer their scan-list fields.
    bool HasZoneScanLists() const { return true; }
    // Trunking zones offer the Decode Data Type field.
    bool HasDecodeDataType() const { return false; }
    // Zone time-out timers reach 600 s.
    bool HasLongTot() const { return false; }
    // Zone time-out timers are clamped when zones are merged.
    bool ClampsZoneTot() const { return false; }
    // The persistent GIDs are one common list rather than one per conventional zone.
    bool HasCommonPersistentGidList() const { return true; }
    // A channel type change clears the channel's preset references and scan add.
    bool ClearsReferencesOnTypeChange() const { return true; }
    // The zone/channel emergency check reports with the emergency-channel text.
    bool UsesEmergencyChannelCheckText() const { return true; }
    // The NXDN signalling ID check always passes.
    bool SkipsNxdnSignallingIdCheck() const { return true; }
    // Printing: the zone pages cover the channels of the first zone only.
    bool PrintsFirstZoneOnly() const { return true; }
    // Printing: the signalling report has its extra page of ten rows.
    bool HasExtraDfcPrintPage() const { return true; }
    // Printing: either shortens the extended-function report of the mobile radio by one page.
    bool PrintsExtFunctionsWithoutIntro() const { return false; }
    bool PrintsCompactExtFunctions() const { return true; }
    // The tuning-item table: the model's variant and whether it uses the second block of items.
    bool HasTuningVariant() const { return false; }
    bool HasSecondTuningBlock() const { return false; }
    // The tuning-item table: on the VHF band either gives two items their wide value format.
    bool HasWideTuningFormatA() const { return true; }
    bool HasWideTuningFormatB() const { return false; }
    // The extended-function screen follows zone changes.
    bool RefreshesExtFuncView() const { return false; }
    // LTR trunking zones and their repeaters are imported from text files.
    bool HasLtrTrunking() const { return true; }
    bool HasLtrRepeaters() const { return true; }
    // Channels given by FCC 800 MHz channel numbers: the text import reads the FCC sections.
    bool HasFccChannels() const { return false; }

    // Emergency, extended-function and encryption screens.
    // The emergency channel is always one of zone 1: the emergency zone item is not offered.
    bool TakesEmergencyChannelFromZone1() const { return true; }
    // The analogue emergency IDs (DTMF IDs, fleet and ID) are not offered.
    bool WithholdsAnalogEmergencyIds() const { return true; }
    // The lone-worker items are not offered.
    bool WithholdsLoneWorker() const { return false; }
    // The NXDN emergency ID items are not offered.
    bool WithholdsNxdnEmergencyIds() const { return false; }
    // The encryption keys' key-number column is hidden and its pre-write check skipped.
    bool HidesEncryptionKeyNumber() const { return true; }

    // Optional-features choices.
    // Zone names are at most 4 characters long.
    bool HasShortZoneNames() const { return false; }
    // The Sub LCD Display list leaves out its choice '0'.
    bool WithholdsSubLcdOption0() const { return true; }
    // The Message Type list leaves out '2', '3' and 304, or '1'.
    bool WithholdsMessageType2() const { return true; }
    bool WithholdsMessageTypes3And304() const { return false; }
    bool WithholdsMessageType1() const { return false; }
    // The analogue PTT ID type list leaves out '1'.
    bool WithholdsPttIdType1() const { return true; }
    // The NXDN signalling screen.
    // The whitening pattern is fixed by the radio: its two items cannot be edited.
    bool HasFixedWhiteningPattern() const { return true; }
    // Connect Answer can be edited.
    bool HasConnectAnswer() const { return true; }
    // Individual calls carry no ACK request: the ACK items and the reset time cannot be edited.
    bool WithholdsAckRequest() const { return true; }
    // The two questions asked of Automatic Response while a key calls it: it stays editable
    // only when both answer no.
    bool LocksAutoResponseWithKeyA() const { return false; }
    bool LocksAutoResponseWithKeyB() const { return true; }
    // The GPS report items: Ack Request and Report Priority are offered when either answers
    // yes; only the first lets them be edited.
    bool HasGpsReportControl() const { return false; }
    bool OffersGpsReportItems() const { return true; }
    // Emergency Status Response leaves its third choice out.
    bool WithholdsEmergencyResponseChoice() const { return false; }
    // Caller ID Display leaves its middle choice out.
    bool WithholdsCallerIdChoice() const { return true; }

    // The DTMF screen.
    // The DTMF hold time and manual dial settings exist.
    bool HasDtmfHoldTimeAndManualDial() const { return true; }
    // The DTMF autodial function on a key or in a menu disables the monitor and clear to
    // transpond settings of DTMF decoding.
    bool LetsDtmfAutodialKeyTakeDecodeItems() const { return true; }

    // The report pages.
    // The scan page prints each of the scan pair items on a row of its own (else as one row:
    // first value, "-", second value).
    bool HasSeparateScanPairRows() const { return true; }
    // The key grid of channel keys leaves its zone/channel column empty.
    bool HidesKeyChannelZoneColumn() const { return true; }
    // The mobile front-panel key grid leaves out its rows 0, 1, 2, 5 and 6.
    bool SkipsKeyGrid8Rows() const { return false; }
    // The optional-features page leaves a gap before feature item 33.
    bool HasFeatureGapBeforeItem33() const { return true; }
    // The extended-function pages start without their intro page.
    bool SkipsExtFunctionIntroPage() const { return false; }
    // The extended-function port grid has 8 rows rather than 11.
    bool HasShortPortGrid() const { return false; }
    // The extended-function zone/channel grid leaves its zone column empty.
    bool HidesZoneChannelZoneColumn() const { return true; }
    // The extended-function zone/channel grid is headed as the flag section.
    bool HasExtFunctionFlagHeading() const { return true; }
    // The display texts print in the Mincho print font rather than the fixed ANSI one.
    bool UsesMinchoForDisplayTexts() const { return false; }

    // The write dialog.
    // The zeroize option can be chosen before a write.
    bool OffersZeroize() const { return false; }
    // The time-adjustment option is hidden.
    bool HidesTimeAdjustment() const { return true; }

    // Model information items.
    // The firmware-type item applies (the model table's second column).
    bool HasFirmwareTypeItem() const;
    // The channel-mode value of the model.
    int GetChannelModeValue() const { return 0; }
    // The options the model information names.
    bool HasBuiltInGpsReceiver() const { return false; }
    bool HasOtap() const { return false; }
    bool HasSecureCryptoModule() const { return false; }
    // The two GPS questions: the item applies with the first and without the second.
    bool HasGpsOption() const { return false; }
    bool HasGpsStandard() const { return false; }
    // The OTAP item is left out when this answers 1.
    int GetOtapQuery() const { return 0; }

private:
    std::span<std::uint8_t, kModelInfoSize> modelInfo_;
    int radioTypeStandIn_ = 0;
};
