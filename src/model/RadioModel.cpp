/*
 * Identifies the radio from its model-information record and derives texts, band, limits and
 * default frequencies from it. FindModel matches type code and variant with a row of kModels;
 * FindFrequencyRecord matches frequency code and variant with a row of kFrequencyRecords. Names
 * and firmware type follow from the first lookup, the band from the second, and as the two are
 * separate, data may have a known band but an unknown model. Queries about the current model read
 * modelInfo_, a view of the record in CMemory, so their answers follow the loaded data.
 */
#include "model/RadioModel.h"

#include <algorithm>
#include <ranges>

#include "core/Common.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "core/ProductName.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// ---- The model tables of this build: one model, one frequency record.

// A type code: its bytes and its length (the type code is compared over its own length).
struct TypeCode {
    // Bytes that a shorter code does not list are filled with zeros, so the length has to tell
    // where the code ends: the model row below uses 10 of them.
    std::array<std::uint8_t, CRadioModel::kIdentitySize> bytes;
    std::size_t length;
};

// The type code of another product that a radio or a file may carry: its 12 identity bytes.
constexpr std::array<std::uint8_t, CRadioModel::kIdentitySize> kAlternateTypeCode{
    'P', 'U', 'W', '3', '9', '2', '5', ' ', 0xFF, 0xFF, 0x00, 0x07};

// The position of a row in kModels is the model number that FindModel answers and that
// kMobileModel is compared with.
struct ModelRow {
    TypeCode typeCode;
    std::string_view displayName;
    std::uint8_t typeVariant;
    // The frequency records of the model: first to end - 1.
    int firstRecord;
    int endRecord;
    // Index into kFirmwarePlaceholders, used there without a range check, so it must be 0 or 1.
    int firmwareType;
    bool hasFirmwareTypeItem;
    bool thirdColumn;  // a constant of the model whose meaning the program never named
};

// Order matters: index 0 is what IsFirstModelInfo tests for, and a row at index 1 would be treated
// as the mobile model. The range 0 to 1 in this row admits frequency record 0 alone.
constexpr std::array kModels{
    ModelRow{{{'P', 'H', 'V', 'N', 'R', '7', '1', '6', 0xFF, 0xFF}, 10},
             "HVN-R716",
             0x00,
             0,
             1,
             0,
             false,
             false},
};

// The model whose radios are mobile ones; none in this build.
constexpr int kMobileModel = 1;

// Found by frequency code and variant together. The position in kFrequencyRecords is the record
// number that the range of a ModelRow refers to, so reordering records means changing those ranges
// too.
struct FrequencyRecord {
    std::uint8_t frequencyCode;
    std::uint8_t variant;
    int band;
    std::string_view extraText;  // appended to the record's market name
};

constexpr std::array kFrequencyRecords{
    FrequencyRecord{0x08, 0x00, CRadioModel::kBand351, ""},
};

// The frequency code and variant this build accepts in data and radios.
constexpr std::uint8_t kServedFrequencyCode = 0x08;
// IsSupportedFrequencyCode tests this pair besides the table, so a new row in kFrequencyRecords is
// not enough to have its data accepted.
constexpr std::uint8_t kServedVariant = 0x00;

struct MarketName {
    std::uint8_t frequencyCode;
    std::uint8_t variant;
    std::string_view text;
};

// A frequency record whose code and variant have no row here gets an empty market name in its
// text.
constexpr std::array kMarketNames{
    MarketName{0x08, 0x00, "351.16875-351.38125 MHz"},
};

// The band text of a display name and market letter, as the radio information shows it.
struct DisplayNameRow {
    std::string_view name;
    std::string_view market;
    std::string_view bandText;
};

constexpr std::array kDisplayNames{
    DisplayNameRow{"HVN-R716", "J", "351.16875-351.38125 MHz"},
};

// Texts of the model kinds: index 0 the first model, index 1 the mobile one.
constexpr int kFirstModelKindText = 10013102;
constexpr int kMobileModelKindText = 10013101;

// By band number.
constexpr std::array<std::string_view, CRadioModel::kBandCount> kBandLabels{
    "VHF :", "UHF :", "800MHz :", "900MHz :", "UHF :"};
// These start with a space because they are appended directly to the model name; for the labels
// above, FormatCaptionModelText adds the spaces itself.
constexpr std::array<std::string_view, CRadioModel::kBandCount> kBandTags{
    " [VHF]", " [UHF]", " [800MHz]", " [900MHz]", " [UHF]"};

// By firmware type.
constexpr std::array<std::string_view, 2> kFirmwarePlaceholders{"K x.xx.xx", "E x.xx.xx"};

// Channel modes and their texts.
struct ChannelModeText {
    int mode;
    int textNumber;
};
// Mode 2 has no row, so FormatChannelModeText answers false for it.
constexpr std::array kChannelModeTexts{
    ChannelModeText{0, 10029023},
    ChannelModeText{1, 10029022},
    ChannelModeText{3, 10029024},
};

// The receive and transmit range of this model, in MHz.
constexpr double kMaximumMhz = 351.38125;
// Receive and transmit share this one range; ApplyBandLimits passes the same pair twice.
constexpr double kMinimumMhz = 351.16875;

// ---- Default frequencies, by band, row and column (receive, transmit). An empty text is left
// unset.

using FrequencyPair = std::array<std::string_view, CRadioModel::kFrequencyColumns>;
using TestFrequencyTable = std::array<FrequencyPair, CRadioModel::kTestFrequencyRows>;
using TuningFrequencyTable = std::array<FrequencyPair, CRadioModel::kTuningFrequencyRows>;

// The outer index is the band number, so the blocks must stay in the same order as kBandLabels. In
// the second block rows 3 to 5 have no transmit text; FillDefaultFrequencies skips those cells,
// which keep the empty bytes written before.
constexpr std::array<TestFrequencyTable, CRadioModel::kBandCount> kTestFrequencies{{
    {{{"154.525000", "154.550000"},
      {"154.443750", "154.468750"},
      {"154.587500", "154.612500"},
      {"154.475000", "154.475000"},
      {"154.500000", "154.500000"},
      {"154.575000", "154.575000"}}},
    {{{"485.050000", "485.100000"},
      {"450.050000", "450.100000"},
      {"519.950000", "519.900000"},
      {"485.000000", ""},
      {"485.200000", ""},
      {"485.400000", ""}}},
    {{{"851.050000", "806.050000"},
      {"860.050000", "815.050000"},
      {"869.950000", "824.950000"},
      {"851.550000", "806.550000"},
      {"860.550000", "815.550000"},
      {"869.450000", "824.450000"}}},
    {{{"938.050000", "899.050000"},
      {"935.050000", "896.050000"},
      {"940.950000", "901.950000"},
      {"938.550000", "899.550000"},
      {"935.550000", "896.550000"},
      {"940.450000", "901.450000"}}},
    {{{"351.287500", "351.312500"},
      {"351.168750", "351.200000"},
      {"351.356250", "351.381250"},
      {"351.225000", "351.225000"},
      {"351.250000", "351.250000"},
      {"351.300000", "351.300000"}}},
}};

constexpr FrequencyPair kVhfTuning{"154.525000", "154.550000"};
// One pair serves all five tuning rows of its band, whereas the three bands between have a pair of
// their own for each row.
constexpr FrequencyPair k351Tuning{"351.287500", "351.312500"};

constexpr std::array<TuningFrequencyTable, CRadioModel::kBandCount> kTuningFrequencies{{
    {{kVhfTuning, kVhfTuning, kVhfTuning, kVhfTuning, kVhfTuning}},
    {{{"450.050000", "450.100000"},
      {"467.550000", "467.600000"},
      {"485.050000", "485.100000"},
      {"502.550000", "502.600000"},
      {"519.950000", "519.900000"}}},
    {{{"851.100000", "806.000000"},
      {"859.900000", "815.000000"},
      {"869.900000", "825.000000"},
      {"851.100000", "851.000000"},
      {"859.900000", "860.000000"}}},
    {{{"935.050000", "896.100000"},
      {"938.050000", "899.000000"},
      {"940.950000", "901.900000"},
      {"935.050000", "935.100000"},
      {"938.050000", "938.000000"}}},
    {{k351Tuning, k351Tuning, k351Tuning, k351Tuning, k351Tuning}},
}};

// The parts of the image tables that the defaults replace: 16 and 5 entries of two 32-bit
// frequencies.
constexpr std::size_t kTestFrequencyBytes = 128;
// 5 entries of 2 * 4 bytes make 40, one entry for each tuning row. The 128 bytes above cover 16
// entries, although kTestFrequencies has defaults for just 6 rows.
constexpr std::size_t kTuningFrequencyBytes = 40;

// ---- The Help menu.

constexpr int kUsersGuideCommand = 40069;
constexpr int kUsersGuideText = 10003901;
constexpr int kAboutCommand = 40096;
constexpr int kAboutText = 10003902;  // carries the product name

// The size is tested first because first() with a count beyond the span is undefined. An empty
// prefix matches any bytes.
bool StartsWith(Bytes bytes, Bytes prefix) {
    return bytes.size() >= prefix.size() && std::ranges::equal(bytes.first(prefix.size()), prefix);
}

// The span points into the row itself, so the row must outlive it; the rows of kModels are
// constants and do.
Bytes TypeCodeBytes(const ModelRow& model) {
    return Bytes(model.typeCode.bytes).first(model.typeCode.length);
}

std::uint16_t FlagsWord(CRadioModel::ModelInfoRecord record) {
    return byteorder::ReadLe16(record, CRadioModel::kFlagsWordOffset);
}

// A clear bit means "on".
bool IsFlagOn(CRadioModel::ModelInfoRecord record, std::uint16_t bit) {
    return (FlagsWord(record) & bit) == 0;
}

// On clears the bit and off sets it, and the other bits keep their values. With a word of 0xFFFF
// and a bit of 0x0004, on gives 0xFFFB and off gives 0xFFFF again, so a word of 0xFFFF has every
// flag off.
void SetFlagOn(CRadioModel::MutableModelInfoRecord record, std::uint16_t bit, bool on) {
    std::uint16_t flags = FlagsWord(record);
    flags = on ? static_cast<std::uint16_t>(flags & ~bit) : static_cast<std::uint16_t>(flags | bit);
    byteorder::WriteLe16(record, CRadioModel::kFlagsWordOffset, flags);
}

// Guards the tables that are indexed by band, since GetBand answers kNoBand for data without a
// frequency record.
bool IsBand(int band) { return band >= 0 && band < CRadioModel::kBandCount; }

// The view points at a constant text, so it stays valid after the call; without a matching row it
// is empty.
std::string_view FindMarketName(std::uint8_t frequencyCode, std::uint8_t variant) {
    for (const MarketName& row : kMarketNames) {
        if (row.frequencyCode == frequencyCode && row.variant == variant) {
            return row.text;
        }
    }
    return {};
}

// A default frequency text as the user would type it: with the locale's decimal point.
std::string LocalizedFrequencyText(std::string_view text) {
    std::string localized(text);
    CCommon::LocalizeDecimalPoint(localized);
    return localized;
}

void FillEmpty(std::span<std::uint8_t> table, std::size_t size) {
    // The smaller of the two sizes counts, so a section that is missing or shorter than the table
    // is filled only as far as it reaches.
    std::ranges::fill(table.first(std::min(size, table.size())), CMemory::kEmptyByte);
}

}  // namespace

CRadioModel& CRadioModel::Instance() { return ProcessObjects::Current().Get<CRadioModel>(); }

// modelInfo_ is a view, not a copy: the setters below write into the image itself. CMemory must
// therefore exist first, hold at least kModelInfoSize bytes and keep them in the same place as
// long as this object is used.
CRadioModel::CRadioModel()
    : modelInfo_(CMemory::Instance().ModelInfoBytes().first<kModelInfoSize>()) {}

// ---- Identity and lookups.

int CRadioModel::FindModel(ModelInfoRecord record) const {
    // Both the type code, over its own length, and the variant byte have to match; the frequency
    // code plays no part. For the one row these are the 10 bytes from 'P' to the second 0xFF and
    // the variant 0x00, which give model 0.
    for (std::size_t index = 0; index < kModels.size(); ++index) {
        const ModelRow& model = kModels[index];
        if (StartsWith(record, TypeCodeBytes(model)) &&
            record[kTypeVariantOffset] == model.typeVariant) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int CRadioModel::FindModelByTypePrefix(std::span<const std::uint8_t> bytes) const {
    for (std::size_t index = 0; index < kModels.size(); ++index) {
        const ModelRow& model = kModels[index];
        // Here the argument is the prefix and the type code the longer text, the reverse of
        // FindModel, and the variant is not compared. The 3 bytes 'P', 'H', 'V' find model 0,
        // whereas 11 bytes exceed its length of 10 and end the search with -1.
        if (model.typeCode.length < bytes.size()) {
            return -1;
        }
        if (StartsWith(TypeCodeBytes(model), bytes)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int CRadioModel::FindFrequencyRecord(std::uint8_t frequencyCode, std::uint8_t variant) const {
    return FindFrequencyRecordInRange(frequencyCode, variant, 0,
                                      static_cast<int>(kFrequencyRecords.size()));
}

int CRadioModel::FindFrequencyRecordInRange(std::uint8_t frequencyCode, std::uint8_t variant,
                                            int first, int end) const {
    // The range is half-open, and both ends are cut to the table, so a range that is too wide or
    // begins below 0 cannot read outside it.
    const int last = std::min(end, static_cast<int>(kFrequencyRecords.size()));
    for (int index = std::max(first, 0); index < last; ++index) {
        const FrequencyRecord& record = kFrequencyRecords[static_cast<std::size_t>(index)];
        if (record.frequencyCode == frequencyCode && record.variant == variant) {
            return index;
        }
    }
    return -1;
}

// Compares with kAlternateTypeCode, not with the current model, and answers 0 for a match and -1
// otherwise. The bytes may be a shorter prefix: 'P', 'U', 'W' alone match, and so does an empty
// span.
int CRadioModel::CompareModelTypeCode(std::span<const std::uint8_t> bytes) {
    // More bytes than the type code has can never equal it.
    if (bytes.size() > kAlternateTypeCode.size()) {
        return -1;
    }
    return StartsWith(kAlternateTypeCode, bytes) ? 0 : -1;
}

int CRadioModel::CompareExcludedTypeCode(ModelInfoRecord record) {
    return CompareModelTypeCode(record.first<kIdentitySize>());
}

bool CRadioModel::IsExcludedTypeCode(ModelInfoRecord record) {
    return CompareExcludedTypeCode(record) == 0;
}

// Data that matches no model gives -1, which also differs from kMobileModel, so the answer then
// depends on the record alone.
bool CRadioModel::IsExcludedTypeWritable(ModelInfoRecord record) const {
    return IsExcludedTypeCode(record) && FindModel(modelInfo_) != kMobileModel;
}

// Compares the raw identity bytes without the model table, so two equal records count as the same
// even when neither is a known model.
bool CRadioModel::IsSameModelIdentity(ModelInfoRecord record) const {
    return std::ranges::equal(record.first<kIdentitySize>(), modelInfo_.first<kIdentitySize>());
}

bool CRadioModel::IsSameRadioType(ModelInfoRecord record) const {
    const int model = FindModel(record);
    if (model < 0) {
        return false;
    }
    // Both sides have to be mobile or both not. An unknown record was refused above, but an
    // unknown current model counts as not mobile.
    return (model == kMobileModel) == (FindModel(modelInfo_) == kMobileModel);
}

bool CRadioModel::IsSameFirmwareType(ModelInfoRecord record) const {
    const int model = FindModel(record);
    const int current = FindModel(modelInfo_);
    // Both numbers index kModels below, so an unknown model on either side has to end here.
    if (model < 0 || current < 0) {
        return false;
    }
    return kModels[static_cast<std::size_t>(model)].firmwareType ==
           kModels[static_cast<std::size_t>(current)].firmwareType;
}

bool CRadioModel::IsSameTypeVariant(ModelInfoRecord record) const {
    return GetTypeVariant(record) == GetTypeVariant(modelInfo_);
}

bool CRadioModel::IsSameFrequencyCode(ModelInfoRecord record) const {
    return GetFrequencyCode(record) == GetFrequencyCode(modelInfo_);
}

std::uint8_t CRadioModel::GetTypeVariant(ModelInfoRecord record) {
    return record[kTypeVariantOffset];
}

std::uint8_t CRadioModel::GetFrequencyCode(ModelInfoRecord record) {
    return record[kFrequencyCodeOffset];
}

// Little-endian, so the type variant is the low byte and the byte after it the high one.
std::uint16_t CRadioModel::GetVariantWord() const {
    return byteorder::ReadLe16(modelInfo_, kTypeVariantOffset);
}

// ---- Model checks.

bool CRadioModel::IsSupportedModel(ModelInfoRecord record) const {
    const int model = FindModel(record);
    if (model < 0) {
        return false;
    }
    const ModelRow& row = kModels[static_cast<std::size_t>(model)];
    // The frequency record has to lie in the model's own range, not just anywhere in the table.
    // For model 0 the range 0 to 1 leaves record 0: code 0x08 with variant 0x00.
    return FindFrequencyRecordInRange(GetFrequencyCode(record), GetTypeVariant(record),
                                      row.firstRecord, row.endRecord) >= 0;
}

// Being listed in the table and being the served pair are separate conditions. With the single
// record 0x08, 0x00 they agree; with more records the last two tests would still admit that pair
// alone.
bool CRadioModel::IsSupportedFrequencyCode(ModelInfoRecord record) const {
    return FindFrequencyRecord(GetFrequencyCode(record), GetTypeVariant(record)) >= 0 &&
           GetTypeVariant(record) == kServedVariant &&
           GetFrequencyCode(record) == kServedFrequencyCode;
}

bool CRadioModel::IsSupportedModelInfo(ModelInfoRecord record) const {
    return IsSupportedModel(record) && IsSupportedFrequencyCode(record);
}

bool CRadioModel::IsOptionWordEmpty(ModelInfoRecord record) {
    return byteorder::ReadLe16(record, kOptionWordOffset) == kEmptyOptionWord;
}

bool CRadioModel::IsFirstModelInfo(ModelInfoRecord record) const { return FindModel(record) == 0; }

bool CRadioModel::IsFirstModel() const { return IsFirstModelInfo(modelInfo_); }

// True also for data that matches no model, because FindModel then answers -1 and not 0.
bool CRadioModel::IsOtherModel() const { return !IsFirstModel(); }

// ---- Option and variant queries.

bool CRadioModel::HasOptionType(int /*optionType*/) const {
    // None of the extended-function options (types 1, 2 and 4) exists on this model.
    return false;
}

// This and IsSecondaryModel give the same answer, that of HasSlot1Feature.
bool CRadioModel::IsSecondaryVariant() const { return HasSlot1Feature(); }

bool CRadioModel::IsSecondaryModel() const { return HasSlot1Feature(); }

// ---- Flags.

bool CRadioModel::HasReadPassword() const { return HasReadPassword(modelInfo_); }
// The overloads with a record let other data be asked the same question as the current model;
// those without one pass modelInfo_.
bool CRadioModel::HasReadPassword(ModelInfoRecord record) const {
    return IsFlagOn(record, kReadPasswordBit);
}
bool CRadioModel::HasWritePassword() const { return HasWritePassword(modelInfo_); }
bool CRadioModel::HasWritePassword(ModelInfoRecord record) const {
    return IsFlagOn(record, kWritePasswordBit);
}
bool CRadioModel::IsInfoFlag4Clear() const { return IsInfoFlag4Clear(modelInfo_); }
bool CRadioModel::IsInfoFlag4Clear(ModelInfoRecord record) const {
    return IsFlagOn(record, kFlag4Bit);
}
bool CRadioModel::IsEditedFlagClear() const { return IsEditedFlagClear(modelInfo_); }
bool CRadioModel::IsEditedFlagClear(ModelInfoRecord record) const {
    return IsFlagOn(record, kEditedBit);
}

void CRadioModel::SetReadPasswordFlag(bool on) { SetFlagOn(modelInfo_, kReadPasswordBit, on); }
void CRadioModel::SetWritePasswordFlag(bool on) { SetFlagOn(modelInfo_, kWritePasswordBit, on); }
void CRadioModel::SetFlag4(bool on) { SetFlag4(on, modelInfo_); }
void CRadioModel::SetFlag4(bool on, MutableModelInfoRecord record) const {
    SetFlagOn(record, kFlag4Bit, on);
}
void CRadioModel::SetEditedFlag(bool on) { SetEditedFlag(on, modelInfo_); }
void CRadioModel::SetEditedFlag(bool on, MutableModelInfoRecord record) const {
    SetFlagOn(record, kEditedBit, on);
}
void CRadioModel::SetNewDataFlag(bool keep) { SetNewDataFlag(keep, modelInfo_); }
// Works in one direction: false sets kNewDataBit and true leaves the whole word as it is, so
// passing true does not take back an earlier false.
void CRadioModel::SetNewDataFlag(bool keep, MutableModelInfoRecord record) const {
    if (!keep) {
        byteorder::WriteLe16(record, kFlagsWordOffset,
                             static_cast<std::uint16_t>(FlagsWord(record) | kNewDataBit));
    }
}

// Writes straight into the image. std::ranges::copy does not check the target, so
// kDefaultModelInfo must not be longer than the view.
void CRadioModel::SetDefaultModelInfo() { std::ranges::copy(kDefaultModelInfo, modelInfo_.begin()); }

// ---- Texts.

int CRadioModel::FormatModelName(std::string& dst, int index) const {
    if (index < 0 || index >= static_cast<int>(kModels.size())) {
        return -1;
    }
    // The name is followed by two spaces and the kind in brackets, in the current language:
    // "HVN-R716  [...]". An index outside the table has already left with -1 and dst unchanged.
    const int kindText = index == kMobileModel ? kMobileModelKindText : kFirstModelKindText;
    dst = std::string(kModels[static_cast<std::size_t>(index)].displayName) + "  [" +
          CLanguage::Instance().GetText(kindText) + "]";
    return index;
}

int CRadioModel::FormatCurrentModelName(std::string& dst) const {
    return FormatModelNameOf(dst, modelInfo_);
}

// An unknown model leaves dst as it was, so a caller that ignores the result should pass an empty
// string.
int CRadioModel::FormatModelNameOf(std::string& dst, ModelInfoRecord record) const {
    const int model = FindModel(record);
    return model < 0 ? -1 : FormatModelName(dst, model);
}

std::string CRadioModel::FormatModelNameWithBand() const {
    std::string text;
    // The result can be ignored because text starts empty. The band comes from the frequency
    // record, so its tag may follow even when the model has no name.
    FormatCurrentModelName(text);
    const int band = GetBand();
    if (IsBand(band)) {
        text += kBandTags[static_cast<std::size_t>(band)];
    }
    return text;
}

int CRadioModel::FormatFrequencyRecord(std::string& dst, int n) const {
    if (n < 0 || n >= static_cast<int>(kFrequencyRecords.size())) {
        return -1;
    }
    const FrequencyRecord& record = kFrequencyRecords[static_cast<std::size_t>(n)];
    // The decimal point is localized before extraText is added, so the extra text is taken over as
    // it stands.
    dst = FindMarketName(record.frequencyCode, record.variant);
    CCommon::LocalizeDecimalPoint(dst);
    dst += record.extraText;
    return n;
}

int CRadioModel::FormatCurrentFrequencyText(std::string& dst) const {
    // The model is not asked, so data of an unknown model still gets its frequency text. Without a
    // record dst is emptied, unlike in FormatFrequencyRecord, which leaves it alone.
    const int record = FindFrequencyRecord(GetFrequencyCode(modelInfo_), GetTypeVariant(modelInfo_));
    if (record < 0) {
        dst.clear();
        return -1;
    }
    return FormatFrequencyRecord(dst, record);
}

std::string CRadioModel::FormatCaptionModelText() const {
    std::string text;
    // The name and band label belong to a known model; any other data shows only its
    // frequency record.
    if (FormatCurrentModelName(text) >= 0) {
        text += ' ';
        const int band = GetBand();
        if (IsBand(band)) {
            text += kBandLabels[static_cast<std::size_t>(band)];
            text += ' ';
        }
    }
    // FormatCurrentFrequencyText replaces or empties its argument, so it needs a string of its
    // own; given text, it would wipe out the name and band label.
    std::string frequencyText;
    FormatCurrentFrequencyText(frequencyText);
    return text + frequencyText;
}

int CRadioModel::LookupModelBandText(std::string& dst, std::string_view name,
                                     std::string_view market) const {
    // Name and market are compared exactly, including case: "HVN-R716" with "J" answers row 0, and
    // any other pair gives -1 and leaves dst unchanged.
    for (std::size_t index = 0; index < kDisplayNames.size(); ++index) {
        const DisplayNameRow& row = kDisplayNames[index];
        if (row.name == name && row.market == market) {
            dst = row.bandText;
            return static_cast<int>(index);
        }
    }
    return -1;
}

int CRadioModel::GetFirmwareVersionPlaceholder(std::string& dst) const {
    const int model = FindModel(modelInfo_);
    if (model < 0) {
        dst.clear();
        return -1;
    }
    // The firmware type is both the answer and the index of the placeholder: type 0 of the one
    // model gives "K x.xx.xx".
    const int firmwareType = kModels[static_cast<std::size_t>(model)].firmwareType;
    dst = kFirmwarePlaceholders[static_cast<std::size_t>(firmwareType)];
    return firmwareType;
}

bool CRadioModel::FormatChannelModeText(std::string& dst, int channelMode) {
    // Emptied before the search, so a mode without a row leaves no text from an earlier call.
    dst.clear();
    for (const ChannelModeText& row : kChannelModeTexts) {
        if (row.mode == channelMode) {
            dst = CLanguage::Instance().GetText(row.textNumber);
            return true;
        }
    }
    return false;
}

// ---- Band and radio type.

int CRadioModel::GetBand() const {
    // Looks at frequency code and variant alone. Callers have to test the answer with IsBand
    // before using it as an index, since it may be kNoBand.
    const int record = FindFrequencyRecord(GetFrequencyCode(modelInfo_), GetTypeVariant(modelInfo_));
    return record < 0 ? kNoBand : kFrequencyRecords[static_cast<std::size_t>(record)].band;
}

bool CRadioModel::IsVhfBand() const { return GetBand() == kBandVhf; }

// Both blocks are needed; a model whose image has just one of them counts as having no data.
bool CRadioModel::HasFivetoneData() const {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    return !sections.FivetoneParameterBlock.empty() && !sections.FivetoneFormatBlock.empty();
}

int CRadioModel::GetRadioType() const {
    // A value other than 0 takes precedence over the model data. Without one, data of an unknown
    // model counts as portable.
    if (radioTypeStandIn_ != 0) {
        return radioTypeStandIn_;
    }
    return FindModel(modelInfo_) == kMobileModel ? kMobileRadio : kPortableRadio;
}

// ---- Defaults and limits.

void CRadioModel::InitBandLimits() const { ApplyBandLimits(); }

// The band is passed on unchecked, so CNetFrequency receives kNoBand when the data has no
// frequency record; the limits are the same in either case.
void CRadioModel::ApplyBandLimits() const {
    CNetFrequency::Instance().SetBandLimits(kMaximumMhz, kMinimumMhz, kMaximumMhz, kMinimumMhz,
                                            GetBand());
}

void CRadioModel::FillDefaultFrequencies() const {
    // Emptying comes before the band test, so data without a known band ends up with an empty
    // table and not with its old frequencies.
    FillEmpty(CMemory::Instance().Sections().TestFrequencyBlock, kTestFrequencyBytes);
    const int band = GetBand();
    if (!IsBand(band)) {
        return;
    }
    const TestFrequencyTable& table = kTestFrequencies[static_cast<std::size_t>(band)];
    for (int row = 0; row < kTestFrequencyRows; ++row) {
        for (int column = 0; column < kFrequencyColumns; ++column) {
            const std::string_view text =
                table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // An empty text means no default, and the cell keeps the 0xFF bytes or whatever
            // CMemory::kEmptyByte is set to, written by the fill above.
            if (!text.empty()) {
                std::string localized = LocalizedFrequencyText(text);
                CNetFrequency::Instance().SetTestFrequency(row, column, localized, band);
            }
        }
    }
}

void CRadioModel::FillDefaultTuningFrequencies() const {
    // The block is emptied once, then each of the 10 cells is loaded on its own. For an unknown
    // band LoadDefaultFrequency does nothing, so the table stays empty.
    FillEmpty(CMemory::Instance().Sections().BandFrequencyBlock, kTuningFrequencyBytes);
    for (int row = 0; row < kTuningFrequencyRows; ++row) {
        for (int column = 0; column < kFrequencyColumns; ++column) {
            LoadDefaultFrequency(row, column);
        }
    }
}

void CRadioModel::LoadDefaultFrequency(int row, int column) const {
    const int band = GetBand();
    // All three indexes are tested before the table is read, so a call with a wrong row or column
    // changes nothing. Called by itself, the method resets one cell and leaves the others alone.
    if (!IsBand(band) || row < 0 || row >= kTuningFrequencyRows || column < 0 ||
        column >= kFrequencyColumns) {
        return;
    }
    const std::string_view text = kTuningFrequencies[static_cast<std::size_t>(band)]
                                                    [static_cast<std::size_t>(row)]
                                                    [static_cast<std::size_t>(column)];
    if (!text.empty()) {
        std::string localized = LocalizedFrequencyText(text);
        CNetFrequency::Instance().SetTuningFrequency(row, column, localized);
    }
}

// ---- Operations on the main window.

void CRadioModel::CloseAllViews() {
    // The request goes out as a signal, so this class needs no knowledge of the windows that react
    // to it.
    emit CViewNotifier::Instance().CloseAllViewsRequested();
}

void CRadioModel::PostOpenZoneInformation() {
    // Handed to the notifier's Post with the signal to raise, instead of being emitted here as in
    // CloseAllViews.
    CViewNotifier::Instance().Post(&CViewNotifier::ZoneInformationRequested);
}

// ---- The Help menu.

std::array<CRadioModel::HelpMenuItem, 2> CRadioModel::GetHelpMenuItems() {
    // The menu table's item of command 32890 is never offered.
    CLanguage& language = CLanguage::Instance();
    // The texts are fetched at each call, so the items follow the current language. The second
    // text passes through WithProductName, because it has a place for the product name.
    return {HelpMenuItem{kUsersGuideCommand, language.GetText(kUsersGuideText)},
            HelpMenuItem{kAboutCommand, WithProductName(language.GetText(kAboutText))}};
}

// ---- Model information items.

bool CRadioModel::HasFirmwareTypeItem() const {
    // Data of an unknown model has no row to ask and answers false. The one model's row holds
    // false as well, so the item does not apply to it.
    const int model = FindModel(modelInfo_);
    return model >= 0 && kModels[static_cast<std::size_t>(model)].hasFirmwareTypeItem;
}
