// The defaults of a new data set: what an image just emptied to 0xFF holds before the user
// changes anything. The meaning of each settings byte belongs to the screen that edits it; here
// are the values a new radio starts with.

#include <QDir>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Common.h"
#include "files/BitmapDataFile.h"
#include "files/Merge.h"
#include "model/FullWidthText.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"
#include "rules/features/DispCustomViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using Bytes = std::span<std::uint8_t>;

// Writes the bytes at the offset of a block; a block the model lacks, or too small, takes
// nothing.
void WriteBytes(Bytes block, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    // The write is all or nothing: when even one byte would fall past the end, the block stays
    // untouched. An empty span fails here too, so callers need not ask whether the model has the
    // block.
    if (block.size() < offset + bytes.size()) {
        return;
    }
    std::ranges::copy(bytes, block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Follows the same all-or-nothing rule as WriteBytes. With a count of 1 it also serves as the
// bounds-checked way to write a single byte.
void FillBytes(Bytes block, std::size_t offset, std::size_t count, std::uint8_t value) {
    if (block.size() < offset + count) {
        return;
    }
    std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(offset), count, value);
}

// Stores the low byte first, so 1000 (0x03E8) becomes E8 03. Both bytes must fit or neither is
// written.
void WriteWord(Bytes block, std::size_t offset, std::uint16_t value) {
    if (block.size() >= offset + 2) {
        byteorder::WriteLe16(block, offset, value);
    }
}

// Bits in neither mask keep their value, so this must run after the step that writes the whole
// word. Clearing comes last: a bit given in both masks ends up clear. For example 0xFEB7 with
// clear = 0x1000 becomes 0xEEB7.
void ChangeWordBits(Bytes block, std::size_t offset, std::uint16_t set, std::uint16_t clear) {
    if (block.size() < offset + 2) {
        return;
    }
    const std::uint16_t word = byteorder::ReadLe16(block, offset);
    byteorder::WriteLe16(block, offset, static_cast<std::uint16_t>((word | set) & ~clear));
}

// The one-byte form of ChangeWordBits, with the same precedence of clear over set.
void ChangeByteBits(Bytes block, std::size_t offset, std::uint8_t set, std::uint8_t clear) {
    if (block.size() > offset) {
        block[offset] = static_cast<std::uint8_t>((block[offset] | set) & ~clear);
    }
}

// Copies a text into a zeroed field, cut to the field.
void WriteZeroPaddedText(Bytes field, std::string_view text) {
    // Zeroing the whole field first removes the 0xFF filling behind a short text. A text as long
    // as the field leaves no zero at the end, so a reader must stop at the field size.
    std::ranges::fill(field, std::uint8_t{0});
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

// Valid for bits 0 to 15. Callers that narrow the result to a byte must stay within bits 0 to 7,
// or the mask becomes 0.
constexpr std::uint16_t Bit(int n) {
    return static_cast<std::uint16_t>(1u << n);
}

// ---- Feature bits and COM ports (FeatureBlock).
constexpr std::size_t kPortFunctionOffsets[] = {0x1A, 0x1C, 0x1E};
// Runs parallel to kPortFunctionOffsets: the settings byte of a port directly follows its function
// byte.
constexpr std::size_t kPortSettingsOffset[] = {0x1B, 0x1D, 0x1F};
constexpr std::uint8_t kPortSettingsDefault = 0xE3;  // 9600 baud, column 3 = 2, column 2 = 1
constexpr std::size_t kFeatureWord6E = 0x6E;
constexpr std::size_t kFeatureWord6C = 0x6C;
constexpr int kStartupBitmapBit = 12;  // of word 0x6E: clear while a start-up picture is set
constexpr std::size_t kMobileFeature30 = 0x30;
constexpr std::size_t kMobileFeature3E = 0x3E;

// ---- The start-up picture.
constexpr std::string_view kStartupBitmapFile = "Portable_Sample.bmp";
constexpr std::string_view kStartupBitmapName = "Portable_Sample";
// The name area ends exactly where the picture header begins, so both constants have to move
// together.
constexpr std::size_t kBitmapNameAreaSize = 0x100;
constexpr std::size_t kBitmapHeaderOffset = 0x100;

// ---- Alert tones: the first eight 37-byte records. The last byte of each is 0x1F; the 36
// bytes before it are listed (bytes not listed are 0).
constexpr std::size_t kAlertToneRecordSize = 37;
constexpr std::uint8_t kAlertToneRecordEnd = 0x1F;
using AlertTone = std::array<std::uint8_t, kAlertToneRecordSize - 1>;
// The arrays are 36 bytes long, so the compiler zeroes whatever a row does not list. The first row
// lists 14 bytes and gets 22 zeros, which replace the 0xFF of the emptied block when the row is
// copied.
constexpr std::array<AlertTone, 8> kAlertTones{{
    {0x00, 0x01, 0x00, 0x00, 0xD2, 0x0A, 0x00, 0x0A, 0xD2, 0x0A, 0x00, 0x0A, 0xD2, 0x0A},
    {0x00, 0x01, 0x00, 0x00, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00,
     0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03},
    {0x00, 0x01, 0x00, 0x00, 0xA3, 0x03, 0x5E, 0x03, 0xA3, 0x03,
     0x5E, 0x03, 0xA3, 0x03, 0x5E, 0x03, 0xA3, 0x03, 0x5E, 0x03},
    {0x00, 0x01, 0x00, 0x00, 0x40, 0x05, 0x5E, 0x05, 0x86, 0x05, 0xA3, 0x05, 0xC0, 0x05},
    {0x00, 0x00, 0x0A, 0x00, 0x86, 0x05, 0x46, 0x05},
    {0x00, 0x00, 0x05, 0x00, 0x94, 0x14, 0x4D, 0x14, 0x94, 0x14, 0x4D, 0x14, 0x94, 0x14, 0x4D,
     0x14},
    {0x00, 0x00, 0x05, 0x00, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00,
     0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03},
    {0x00, 0x00, 0x02, 0x00, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94,
     0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05,
     0x94, 0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94, 0x05},
}};

// ---- Keys (KeyBlock) and menu categories (KeyMenuBlock).
constexpr std::size_t kKeyFunctionBytes = 4;  // bytes 0-3: no function
constexpr std::size_t kKeyFlagsWord = 0x0C;
constexpr int kKeyFlagModel0 = 0;   // clear for model 0
constexpr int kKeyFlag1 = 1;        // set
constexpr int kKeyFlagMobile = 3;   // set for a mobile radio
constexpr int kKeyFlag7 = 7;        // clear
constexpr int kKeyFlagIdLists = 8;  // set here, cleared again with the ID-list defaults
constexpr std::size_t kKeyEntriesOffset = 0x10;
constexpr std::size_t kKeyEntrySize = 8;
// The entries take 29 * 8 = 232 bytes from 0x10 and end before 0xF8.
constexpr std::size_t kKeyEntryCount = 29;
// Bytes 0 to 3 of an entry hold function codes and bytes 4 and 5 this word. Bytes 6 and 7 are not
// written by the key defaults.
constexpr std::size_t kKeyEntryTimeWord = 4;
constexpr std::uint16_t kKeyEntryTime = 1000;

// The function codes model 0 gives its keys: entry, byte of the entry, code.
struct KeyFunction {
    std::size_t entry;
    // Must stay within 0 to 3, the function bytes of an entry; 4 and 5 would damage the time word.
    std::size_t byte;
    std::uint8_t code;
};
// Positions not listed keep the empty byte. The last item, {27, 0, 0x9A}, lands at 0x10 + 27 * 8 +
// 0 = 0xE8 of the key block.
constexpr KeyFunction kModel0KeyFunctions[] = {
    {0, 2, 0x94}, {0, 3, 0x13}, {1, 2, 0x43}, {1, 3, 0x10}, {2, 2, 0x33},  {2, 3, 0x37},
    {3, 0, 0x1A}, {6, 2, 0x35}, {6, 3, 0x44}, {7, 0, 0x9C}, {27, 0, 0x9A},
};

// Six key-related list references of the common area, 4 bytes apart.
constexpr std::size_t kKeyListRefsOffset = 0x420;
constexpr std::size_t kKeyListRefCount = 6;
// Of these 4 bytes, the first takes the code chosen by model and the next two take 0xFFFF; the
// fourth is left as it is.
constexpr std::size_t kKeyListRefStride = 4;
constexpr std::uint8_t kKeyListRefSetA = 0x34;
constexpr std::uint8_t kKeyListRefSetB = 0x33;
constexpr std::uint8_t kKeyListRefOther = 0x32;

constexpr std::size_t kMenuCategoryCount = 8;
// One count byte, 14 name bytes and one byte that is not written. Eight such records fill 0x80
// bytes, which is why the function codes start at kMenuFunctionsOffset.
constexpr std::size_t kMenuCategorySize = 16;
constexpr std::size_t kMenuCategoryNameSize = 14;
constexpr std::size_t kMenuFunctionsOffset = 0x80;
constexpr std::size_t kMenuFunctionsClearedSize = 0x40;
// Shift-JIS, two bytes per character, so the four characters take 8 of the 14 name bytes.
constexpr std::string_view kSettingsCategoryName = "\x8B@\x94\x5C\x90\xDD\x92\xE8";  // 機能設定
// The length of this array is also stored as the category's count byte, so adding a code here
// adjusts the count by itself.
constexpr std::uint8_t kSettingsCategoryFunctions[] = {0x99, 0x45, 0x96};

// ---- The ID-list directory of a new data set: where the three lists lie and their sizes.
struct IdListPlace {
    std::size_t offsetField;
    std::size_t countField;
    std::uint32_t offset;
    std::uint16_t count;
};
// The lists lie back to back with 32 bytes per entry: 0x7D00 + 100 * 32 = 0x8980, and 0x8980 + 250
// * 32 = 0xA8C0. Raising a count means moving the offsets of the lists behind it.
constexpr IdListPlace kIdListPlaces[] = {
    {CMemory::kUnitListOffsetField, CMemory::kUnitListCountField, 0x7D00, 100},
    {CMemory::kGroupListOffsetField, CMemory::kGroupListCountField, 0x8980, 250},
    {CMemory::kStatusListOffsetField, CMemory::kStatusListCountField, 0xA8C0, 50},
};

// ---- ID-list defaults of model 0.
constexpr std::size_t kIdWord = 18;
constexpr std::size_t kInhibitByte = 20;
constexpr std::uint8_t kNotInhibited = 0xFF;
constexpr std::size_t kDefaultGroupCount = 10;
// The row right after the ten numbered groups (rows 0 to 9), so it has to follow
// kDefaultGroupCount.
constexpr std::size_t kAllGroupRow = 10;
constexpr std::size_t kGroupNameFieldSize = 16;
constexpr std::size_t kStatusTextSize = 16;
constexpr std::size_t kStatusNumberByte = 16;
// Shift-JIS texts whose order matters: the row plus 1 becomes the status number. Some literals are
// split because a hex escape takes in every hex digit that follows; unsplit, "\x98" and "A" would
// read as one escape. The longest text takes 8 of the 16 bytes.
constexpr std::string_view kDefaultStatusTexts[] = {
    "\x8B\xD9\x8B}",     // 緊急
    "\x8Fo\x94\xAD",     // 出発
    "\x93\x9E\x92\x85",  // 到着
    "\x91\xD2\x8B@",     // 待機
    "\x8FW\x8D\x87",     // 集合
    "\x97v\x98"
    "A\x97\x8D",  // 要連絡
    "\x8Bx\x8C"
    "e",                                 // 休憩
    "\x96\xE2\x91\xE8\x94\xAD\x90\xB6",  // 問題発生
    "\x89\xF0\x8C\x88",                  // 解決
    "\x8Cx\x94\xF5\x92\x86",             // 警備中
    "\x8Cx\x89\xFA\x92\x86",             // 警戒中
    "\x8D\xEC\x8B\xC6\x92\x86",          // 作業中
    "\x8F\x84\x89\xF1\x92\x86",          // 巡回中
    "\x91\x96\x8Ds\x92\x86",             // 走行中
    "\x92\xE2\x8E~\x92\x86",             // 停止中
    "\x90\xDA\x8Bq\x92\x86",             // 接客中
    "\x8B"
    "A\x8E\xD0",                 // 帰社
    "\x88\xDA\x93\xAE\x92\x86",  // 移動中
    "\x8Am\x94"
    "F\x92\x86",                 // 確認中
    "\x91\xCE\x89\x9E\x8D\xCF",  // 対応済
};

// Timers of the ID-list features (FeatureBlock words).
constexpr std::size_t kIdListTimer1 = 0xB6;
constexpr std::uint16_t kIdListTimer1Default = 300;
constexpr std::size_t kIdListTimer2 = 0xB8;
constexpr std::uint16_t kIdListTimer2Default = 10;
constexpr std::size_t kIdListTimer3 = 0xBA;
constexpr std::uint16_t kIdListTimer3Default = 60;
constexpr std::size_t kFeatureWordBC = 0xBC;
constexpr std::size_t kSignallingByte0C = 0x0C;
constexpr std::size_t kSignallingWord3E = 0x3E;
constexpr std::size_t kGidScanByte = 0x9E;
constexpr int kGidScanBit = 3;
constexpr std::size_t kFirstPersistentGid = 0x6A;
constexpr std::uint16_t kFirstGroupNumber = 1;
constexpr std::size_t kSignallingWord02 = 0x02;

// Emergency defaults that go with the ID lists.
constexpr std::size_t kEmergencyByte02 = 0x02;
constexpr std::size_t kEmergencyWord08 = 0x08;
constexpr std::size_t kEmergencyWord0C = 0x0C;
// Used twice: for word 0x0C of the emergency block and for the key block word at
// kEmergencyKeyTimeWord.
constexpr std::uint16_t kEmergencyTime = 2000;
constexpr std::size_t kEmergencyByte21 = 0x21;
constexpr std::size_t kEmergencyWord32 = 0x32;
constexpr std::size_t kEmergencyByte3C = 0x3C;
constexpr std::size_t kEmergencyNameOffset = 0x10;
constexpr std::size_t kEmergencyNameSize = 14;
// This is the time word of key entry 10, since 0x10 + 10 * 8 + 4 = 0x64. The emergency default
// therefore replaces the general value of 1000 and must be written after InitKeyDefaults.
constexpr std::size_t kEmergencyKeyTimeWord = 0x64;  // KeyBlock
constexpr std::size_t kEmergencyKeyPair = 0x410;     // CommonArea: zone + 1, channel + 1
constexpr std::uint8_t kEmergencyKeyZone = 1;
// Stored counting from 1, as the pair above says, so 15 stands for channel index 14 and the zone
// value 1 for zone index 0.
constexpr std::uint8_t kEmergencyKeyChannel = 15;

// ---- Encryption keys: 16 records of 32 bytes.
constexpr std::size_t kEncryptionKeyCount = 16;
constexpr std::size_t kEncryptionKeyRecordSize = 32;
constexpr std::size_t kEncryptionKeyOptionByte = 1;

// ---- The radio's message lines at the end of the common area start out blank.
constexpr std::size_t kRadioMessageLinesOffset = 0x1200;
constexpr std::size_t kRadioMessageLinesSize = 0x40;

// ---- The embedded message is 64 zero bytes.
constexpr std::size_t kEmbeddedMessageSize = 64;

// The bitmap folder the user last chose, or the program's folder.
QString StartupBitmapFolder() {
    ProcessObjects& objects = ProcessObjects::Current();
    const QString folder = objects.Settings().ReadString(QStringLiteral("LastBmpFilePath"));
    // An empty setting, as before the user has chosen a folder, falls back to the program's
    // folder.
    return folder.isEmpty() ? objects.ProgramFolder() : folder;
}

// Reads the sample picture from the bitmap folder, or from the program's folder when it cannot
// be opened there.
int ReadStartupBitmapFile(CBitmapDataFile::Header& header, CBitmapDataFile::Bits& bits) {
    const QString name = QString::fromLatin1(kStartupBitmapFile.data(),
                                             static_cast<qsizetype>(kStartupBitmapFile.size()));
    int lastError = 0;
    int result = CBitmapDataFile::ReadBitmapFile(QDir(StartupBitmapFolder()).filePath(name), header,
                                                 bits, lastError);
    // Only a file that cannot be read is looked for again. Any other result, good or bad, is
    // returned from the first folder, so an unsuitable file there is not replaced by the program's
    // own sample.
    if (result == CBitmapDataFile::kCannotRead) {
        result = CBitmapDataFile::ReadBitmapFile(
            QDir(ProcessObjects::Current().ProgramFolder()).filePath(name), header, bits,
            lastError);
    }
    return result;
}

}  // namespace

// Expects an image already emptied to 0xFF, since bytes without a default are left alone. The
// order matters: the model comes first because later steps ask for its type and features,
// whole-block values precede the changes to single bits, and the two saves close the work. With
// setModelInfo false the model information already in place decides those answers.
void CMemory::InitDefaults(bool setModelInfo) {
    CRadioModel& model = CRadioModel::Instance();
    if (setModelInfo) {
        model.SetDefaultModelInfo();
    }
    model.InitBandLimits();
    StampHeader();
    model.FillDefaultFrequencies();
    model.FillDefaultTuningFrequencies();

    CMerge::Instance().Clear();
    CZoneManage::Instance().CreateDefaultChannels();

    // Must precede the picture, feature bit and ID-list steps, which change parts of the words
    // written here; run later, it would undo them.
    WriteBlockDefaults();
    if (LoadStartupBitmap()) {
        // Runs only when the picture was stored. WriteBlockDefaults leaves word 0x6E at 0xFEB7
        // with bit 12 set, and this turns it into 0xEEB7.
        ChangeWordBits(sections_.FeatureBlock, kFeatureWord6E, 0, Bit(kStartupBitmapBit));
    }
    InitAlertToneDefaults();
    InitFeatureBitDefaults();
    InitKeyDefaults();
    FillBytes(sections_.EmbeddedMessageBlock, 0, kEmbeddedMessageSize, 0);

    // The directory is filled before the list pointers are set, and both come before
    // InitIdListDefaults, which writes into the group and status lists.
    InitIdListDirectory();
    SetIdListPointers();
    InitDisplayCustomDefaults(0);
    FillBytes(sections_.CommonArea, kRadioMessageLinesOffset, kRadioMessageLinesSize, 0);

    // The signalling settings.
    const Bytes signalling = sections_.SignallingBlock;
    WriteBytes(signalling, 0x0A, {0x0A, 0x00});
    WriteBytes(signalling, 0x0D, {0x31});
    WriteBytes(signalling, 0x10, {0x03});
    WriteBytes(signalling, 0x12, {0x04, 0x08, 0x03, 0x04, 0x08, 0x05, 0x06, 0x08});
    // Covers 0x20 to 0x2D; 0x2E and 0x2F keep the empty value.
    FillBytes(signalling, 0x20, 14, 0x00);
    WriteBytes(signalling, 0x30, {0x1E, 0x00});
    WriteBytes(signalling, 0x3C, {0xF5, 0xF8, 0xF7});
    WriteBytes(signalling, 0x40,
               {0x02, 0x02, 0x10, 0x27, 0xD0, 0x07, 0xF4, 0x01, 0x00, 0x00, 0x90, 0x01});
    WriteBytes(signalling, 0x56, {0x05, 0x00, 0x00, 0x00, 0x30});
    WriteBytes(signalling, 0x5C, {0xFE});
    WriteBytes(signalling, 0x60, {0x30});
    WriteBytes(signalling, 0x64, {0x00, 0x00, 0x01, 0xCF});
    WriteBytes(signalling, 0x7C, {0xF7});
    WriteBytes(signalling, 0x92, {0xCF});
    WriteBytes(signalling, 0x95, {0x30});
    WriteWord(signalling, kSignallingWord02, 1);

    InitEncryptionKeyDefaults();
    // Needs InitKeyDefaults and the signalling values above to be in place, because it clears a
    // key flag, replaces a key time and changes single signalling bits.
    if (model.IsFirstModel()) {
        InitIdListDefaults();
    }

    // Not refused, not edited, and a new data set.
    ChangeWordBits(ModelInfoBytes(), CRadioModel::kFlagsWordOffset,
                   CRadioModel::kFlag4Bit | CRadioModel::kEditedBit | CRadioModel::kNewDataBit, 0);
    // Both saves come after the flags word has its final value, so nothing in this method changes
    // the image behind them.
    SaveBackup();
    SaveReference();
}

// Writes the fixed values block by block. Gaps between the offsets are deliberate in effect: those
// bytes keep what the emptied image holds or are filled by a later step. Each call checks its own
// range, so a short block still receives the values that fit.
void CMemory::WriteBlockDefaults() {
    const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;

    const Bytes features = sections_.FeatureBlock;
    WriteBytes(features, 0x01, {0x31});
    WriteBytes(features, 0x18, {0x30});
    FillBytes(features, 0x20, 14, 0x00);
    WriteBytes(features, 0x30, {0x00, 0x1F, 0x0A, 0x1F, 0x00});
    WriteBytes(features, 0x3B, {0x30, 0x01});
    WriteBytes(features, 0x3E, {0x31});
    WriteBytes(features, 0x41, {0x30});
    WriteBytes(features, 0x54, {0x01, 0x00});
    WriteBytes(features, 0x58, {0x0A, 0x00});
    WriteBytes(features, 0x5B, {0x32, 0x31, 0x28, 0x1B, 0x04});
    WriteBytes(features, 0x63, {0x30});
    WriteBytes(features, 0x68, {0x30});
    // Words 0x6C and 0x6E: the start-up picture bit (12 of 0x6E) stays set until a picture loads.
    WriteBytes(features, 0x6C,
               {0x88, 0xF0, 0xB7, 0xFE, 0xF4, 0x01, 0x03, 0x00, 0x88, 0x13, 0x00, 0x00, 0x00, 0x00,
                0x22, 0x01, 0x20, 0x03});
    WriteBytes(features, 0x81, {0xB4, 0x96, 0xB0});
    WriteBytes(features, 0x8C, {0xF7, 0xFD, 0x7F});
    WriteBytes(features, 0x92, {0x30, 0x1E, 0x01});
    WriteBytes(features, 0x9A, {0x30, 0x0F});
    WriteBytes(features, 0xA2, {0x31, 0x0F, 0x03});
    WriteBytes(features, 0xA6, {0x88, 0x13, 0x3C, 0x00, 0x30, 0x0A});
    FillBytes(features, 0xB0, 4, 0x30);
    WriteBytes(features, 0xB5, {0xF3});
    WriteBytes(features, 0xBC, {0xFA, 0xF8});
    WriteBytes(features, 0xC4, {0x00, 0x00, 0x31, 0x01});
    WriteBytes(features, 0xCC, {0xFE});
    WriteBytes(features, 0xF0, {0x14});
    WriteBytes(features, 0xF2, {0x58, 0x02, 0x20, 0x03});
    // Has to follow the general values, because it replaces two of them: 0x30 changes from 0x00 to
    // 0x08, and 0x3E, set to '1' above, becomes '0' when the model lacks the feature default.
    if (mobile) {
        WriteBytes(features, kMobileFeature30, {0x08});
        // The braces make both choices std::uint8_t. Plain character literals would give a char
        // chosen at run time, which a byte initializer list rejects as narrowing.
        WriteBytes(features, kMobileFeature3E,
                   {CRadioModel::Instance().HasMobileFeatureDefault() ? std::uint8_t{'1'}
                                                                      : std::uint8_t{'0'}});
    }

    const Bytes scan = sections_.ScanBlock;
    WriteBytes(scan, 0x02, {0x30});
    WriteBytes(scan, 0x04, {0x03, 0x00, 0x03, 0x00, 0xD0, 0x07, 0xB8, 0x0B, 0x30, 0x30});
    WriteBytes(scan, 0x10, {0x2C, 0x01, 0xD0, 0x07, 0xD0, 0x07});
    WriteBytes(scan, 0x1C, {0xFD, 0xE9});
    WriteBytes(scan, 0x20, {0x2C, 0x01, 0x02, 0x00, 0x02, 0x00});

    const Bytes emergency = sections_.EmergencyBlock;
    // Fills 0x03 to 0x07. For model 0, InitIdListDefaults later adds the neighbours at 0x02, 0x08
    // and 0x0C.
    WriteBytes(emergency, 0x03, {0x30, 0x05, 0x00, 0x14, 0x00});
    WriteBytes(emergency, 0x0A, {0x28, 0x00});
    WriteBytes(emergency, 0x30, {0x30, 0x30});
    WriteBytes(emergency, 0x35, {0x0A, 0x05, 0x0A, 0x30, 0x0A});
    WriteBytes(emergency, 0x3C, {0xF7});

    WriteBytes(sections_.EmergencyIdBlock, 0x04, {0x3C, 0x78, 0x0A, 0x0A, 0x05});

    const Bytes common = sections_.CommonArea;
    WriteBytes(common, 0x400, {0x05});
    WriteBytes(common, 0x404, {0x05});
    // Ends at 0x40F, directly before the emergency key pair at 0x410, which only the model 0
    // defaults write.
    WriteBytes(common, 0x40A, {0xB4, 0x00, 0xB4, 0x00, 0x00, 0x00});
    WriteBytes(common, 0x449, {0xCF});
}

// Returns true only when the picture was read and stored, and InitDefaults relies on that to clear
// the picture bit. A missing block or unreadable file returns false before anything in the block
// has changed.
bool CMemory::LoadStartupBitmap() {
    CBitmapDataFile::Header header{};
    CBitmapDataFile::Bits bits{};
    const Bytes block = sections_.BitmapBlock;
    // The size is tested first, so a model without room for name and header never causes a file to
    // be opened.
    if (block.size() < kBitmapHeaderOffset + header.size() ||
        ReadStartupBitmapFile(header, bits) != CBitmapDataFile::kRead) {
        return false;
    }
    // Clears all 256 bytes of the name area, not just those of the name, so no 0xFF remains behind
    // it.
    WriteZeroPaddedText(block.first(kBitmapNameAreaSize), kStartupBitmapName);
    std::ranges::copy(header, block.begin() + kBitmapHeaderOffset);
    return CFeatureViewRules::StoreStartupBitmap(bits);
}

void CMemory::InitAlertToneDefaults() {
    const Bytes tones = sections_.AlertToneBlock;
    // Needs 8 * 37 = 296 bytes. One check covers the loop, so a smaller block gets no tones at all
    // rather than some of them.
    if (tones.size() < kAlertTones.size() * kAlertToneRecordSize) {
        return;
    }
    for (std::size_t record = 0; record < kAlertTones.size(); ++record) {
        // Record 1, for example, covers bytes 37 to 73: 36 from the table and the end byte at 73.
        const Bytes target = tones.subspan(record * kAlertToneRecordSize, kAlertToneRecordSize);
        std::ranges::copy(kAlertTones[record], target.begin());
        target.back() = kAlertToneRecordEnd;
    }
}

void CMemory::InitFeatureBitDefaults() {
    const Bytes features = sections_.FeatureBlock;
    const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
    for (const std::size_t offset : kPortFunctionOffsets) {
        FillBytes(features, offset, 1, CFeatureViewRules::kNoFunction);
    }
    FillBytes(features, kPortSettingsOffset[0], 1, kPortSettingsDefault);
    FillBytes(features, kPortSettingsOffset[1], 1, kPortSettingsDefault);
    // The third port gets settings only on a mobile radio; elsewhere its settings byte is left
    // empty, while its function byte is still set to no function.
    FillBytes(features, kPortSettingsOffset[2], 1, mobile ? kPortSettingsDefault : kEmptyByte);
    // After WriteBlockDefaults both bits are already set in 0xFEB7, so the word does not change in
    // the normal sequence; the call secures them if that value is ever altered.
    ChangeWordBits(features, kFeatureWord6E, Bit(14) | Bit(15), 0);
    // Models that answer the extended feature question go on with further port and common-area
    // bits; the served model stops here.
}

// Works in three parts: the key block, the six list references in the common area, and the menu
// block. Keys are emptied first and model 0 then gets its own codes on top.
void CMemory::InitKeyDefaults() {
    const CRadioModel& model = CRadioModel::Instance();
    const bool firstModel = model.IsFirstModel();
    const bool mobile = model.GetRadioType() == CRadioModel::kMobileRadio;

    const Bytes keys = sections_.KeyBlock;
    FillBytes(keys, 0, kKeyFunctionBytes, kEmptyByte);
    std::uint16_t set = Bit(kKeyFlag1) | Bit(kKeyFlagIdLists);
    std::uint16_t clear = Bit(kKeyFlag7);
    (firstModel ? clear : set) |= Bit(kKeyFlagModel0);
    (mobile ? set : clear) |= Bit(kKeyFlagMobile);
    // For a portable model 0, set is 0x0102 and clear is 0x0089, which turns an emptied 0xFFFF
    // into 0xFF76. InitIdListDefaults later clears bit 8 as well, giving 0xFE76.
    ChangeWordBits(keys, kKeyFlagsWord, set, clear);
    for (std::size_t entry = 0; entry < kKeyEntryCount; ++entry) {
        const std::size_t offset = kKeyEntriesOffset + entry * kKeyEntrySize;
        FillBytes(keys, offset, kKeyFunctionBytes, kEmptyByte);
        WriteWord(keys, offset + kKeyEntryTimeWord, kKeyEntryTime);
    }
    if (firstModel) {
        // Must follow the loop above, which would otherwise empty these codes again.
        for (const KeyFunction& function : kModel0KeyFunctions) {
            FillBytes(keys, kKeyEntriesOffset + function.entry * kKeyEntrySize + function.byte, 1,
                      function.code);
        }
    }

    // Set A is asked first and wins if a model were to answer yes to both questions.
    const std::uint8_t listRef = model.IsKeyDefaultSetA()   ? kKeyListRefSetA
                                 : model.IsKeyDefaultSetB() ? kKeyListRefSetB
                                                            : kKeyListRefOther;
    for (std::size_t ref = 0; ref < kKeyListRefCount; ++ref) {
        const std::size_t offset = kKeyListRefsOffset + ref * kKeyListRefStride;
        FillBytes(sections_.CommonArea, offset, 1, listRef);
        // The word starts at an odd offset, right behind the one-byte code.
        WriteWord(sections_.CommonArea, offset + 1, 0xFFFF);
    }

    const Bytes menu = sections_.KeyMenuBlock;
    // This check protects the direct writes to menu below, which have no range test of their own.
    // Returning here skips only the menu, as keys and list references are already done.
    if (menu.size() < kMenuFunctionsOffset + kMenuFunctionsClearedSize) {
        return;
    }
    for (std::size_t category = 0; category < kMenuCategoryCount; ++category) {
        // Clears the count and the name, so a category without functions reads as empty instead of
        // as 0xFF entries.
        FillBytes(menu, category * kMenuCategorySize, 1 + kMenuCategoryNameSize, 0);
    }
    FillBytes(menu, kMenuFunctionsOffset, kMenuFunctionsClearedSize, kEmptyByte);
    if (firstModel) {
        menu[0] = static_cast<std::uint8_t>(std::size(kSettingsCategoryFunctions));
        WriteZeroPaddedText(menu.subspan(1, kMenuCategoryNameSize), kSettingsCategoryName);
        // The codes go to the start of the function area, and the count of 3 in menu[0] tells how
        // many of them belong to the first category.
        std::ranges::copy(kSettingsCategoryFunctions, menu.begin() + kMenuFunctionsOffset);
    }
    // Other models get a utility category instead; the served model never does.
}

void CMemory::InitIdListDirectory() {
    const Bytes directory = sections_.IdListDirectory;
    const bool hasIdLists = CRadioModel::Instance().HasIdLists();
    for (const IdListPlace& place : kIdListPlaces) {
        // Testing the end of the count field is enough for both writes as long as the 4-byte
        // offset field does not end behind it. The loop stops at the first place that does not
        // fit.
        if (directory.size() < place.countField + 2) {
            return;
        }
        byteorder::WriteLe32(directory, place.offsetField, place.offset);
        // A model without ID lists still gets the offsets, but a count of 0 marks each list as
        // having no entries.
        byteorder::WriteLe16(directory, place.countField, hasIdLists ? place.count : 0);
    }
}

void CMemory::InitEncryptionKeyDefaults() {
    const Bytes keys = sections_.EncryptionKeyBlock;
    if (keys.size() < kEncryptionKeyCount * kEncryptionKeyRecordSize) {
        return;
    }
    const bool keyOption = CRadioModel::Instance().HasEncryptionKeyOption();
    // Empties all 512 bytes first; the loop then sets only bytes 0 and 1 of a record, so bytes 2
    // to 31 stay empty.
    FillBytes(keys, 0, kEncryptionKeyCount * kEncryptionKeyRecordSize, kEmptyByte);
    for (std::size_t key = 0; key < kEncryptionKeyCount; ++key) {
        const Bytes record = keys.subspan(key * kEncryptionKeyRecordSize, kEncryptionKeyRecordSize);
        record[0] = CEncryptionViewRules::GetDefaultKeyCode();
        // Zero is written only if the model has the key option; otherwise the byte stays as empty
        // as the rest.
        record[kEncryptionKeyOptionByte] = keyOption ? 0 : kEmptyByte;
    }
}

// Called for model 0 only, after the general defaults, some of which it replaces. Each list or
// block is checked separately, so a missing one does not stop the others.
void CMemory::InitIdListDefaults() {
    const Bytes features = sections_.FeatureBlock;
    WriteWord(features, kIdListTimer1, kIdListTimer1Default);
    WriteWord(features, kIdListTimer2, kIdListTimer2Default);
    WriteWord(features, kIdListTimer3, kIdListTimer3Default);
    ChangeWordBits(features, kFeatureWord6C, 0, Bit(2));
    // After WriteBlockDefaults the word is 0xF8FA, with bit 3 set and bit 0 clear, so this keeps
    // it unchanged.
    ChangeWordBits(features, kFeatureWordBC, Bit(3), Bit(0));
    const Bytes signalling = sections_.SignallingBlock;
    FillBytes(signalling, kSignallingByte0C, 1, '0');
    ChangeWordBits(signalling, kSignallingWord3E, 0, Bit(3));

    const Bytes groups = sections_.GroupIdList;
    // Requires space beyond the ten numbered rows. Whether row 10 fits completely is left to
    // InitAllGroupEntry, which tests it again.
    if (groups.size() > kAllGroupRow * kIdListRecordSize) {
        for (std::size_t row = 0; row < kDefaultGroupCount; ++row) {
            // Row 0 gets ID 1 and row 9 gets ID 10. ID 0 is left for the all-group row.
            byteorder::WriteLe16(groups, row * kIdListRecordSize + kIdWord,
                                 static_cast<std::uint16_t>(row + 1));
            CDFCViewRules::SetDefaultGroupName(static_cast<int>(row));
        }
        InitAllGroupEntry();
    }

    ChangeByteBits(signalling, kGidScanByte, static_cast<std::uint8_t>(Bit(kGidScanBit)), 0);
    WriteWord(signalling, kFirstPersistentGid, kFirstGroupNumber);

    const Bytes statuses = sections_.StatusList;
    // The whole set of 20 records must fit, otherwise no status is written.
    if (statuses.size() >= std::size(kDefaultStatusTexts) * kIdListRecordSize) {
        for (std::size_t row = 0; row < std::size(kDefaultStatusTexts); ++row) {
            const Bytes record = statuses.subspan(row * kIdListRecordSize, kIdListRecordSize);
            WriteZeroPaddedText(record.first(kStatusTextSize), kDefaultStatusTexts[row]);
            // Numbers count from 1: the first text gets 1 and the last gets 20.
            record[kStatusNumberByte] = static_cast<std::uint8_t>(row + 1);
        }
    }

    const Bytes emergency = sections_.EmergencyBlock;
    FillBytes(emergency, kEmergencyByte02, 1, 10);
    WriteWord(emergency, kEmergencyWord08, 0);
    ChangeByteBits(emergency, kEmergencyByte3C, static_cast<std::uint8_t>(Bit(2)), 0);
    if (emergency.size() >= kEmergencyNameOffset + kEmergencyNameSize) {
        WriteZeroPaddedText(emergency.subspan(kEmergencyNameOffset, kEmergencyNameSize),
                            CFullWidthText::Convert("HELP"));
    }
    WriteWord(emergency, kEmergencyWord0C, kEmergencyTime);
    FillBytes(emergency, kEmergencyByte21, 1, '0');
    WriteWord(emergency, kEmergencyWord32, 0);
    // Replaces the 1000 that InitKeyDefaults gave key entry 10 with 2000.
    WriteWord(sections_.KeyBlock, kEmergencyKeyTimeWord, kEmergencyTime);
    // Undoes the bit 8 that InitKeyDefaults sets for all models, so calling that method again
    // later would bring the flag back.
    ChangeWordBits(sections_.KeyBlock, kKeyFlagsWord, 0, Bit(kKeyFlagIdLists));
    WriteBytes(sections_.CommonArea, kEmergencyKeyPair, {kEmergencyKeyZone, kEmergencyKeyChannel});
}

void CMemory::InitAllGroupEntry() {
    const Bytes groups = sections_.GroupIdList;
    if (groups.size() < (kAllGroupRow + 1) * kIdListRecordSize) {
        return;
    }
    const Bytes record = groups.subspan(kAllGroupRow * kIdListRecordSize, kIdListRecordSize);
    // The ID 0 sets this row apart from the numbered groups 1 to 10.
    byteorder::WriteLe16(record, kIdWord, 0);
    WriteZeroPaddedText(record.first(kGroupNameFieldSize), CFullWidthText::Convert("ALL"));
    record[kInhibitByte] = kNotInhibited;
}

void CMemory::InitDisplayCustomDefaults(int variant) {
    // Slots that no table row fills stay at the empty value and so carry no present mark from this
    // method.
    std::ranges::fill(sections_.DisplayCustomBlock, kEmptyByte);
    for (int table = 0; table < CDispCustomViewRules::kTableCount; ++table) {
        const auto rowCount = static_cast<int>(CDispCustomViewRules::GetDefaultTable(table).size());
        for (int row = 0; row < rowCount; ++row) {
            SetDisplayTextDefault(table, row, variant);
        }
    }
}

void CMemory::SetDisplayTextDefault(int table, int row, int variant) {
    const std::span<const CDispCustomViewRules::DisplayTextRow> rows =
        CDispCustomViewRules::GetDefaultTable(table);
    // Only the row is checked here; the table number must be below kTableCount, as it also indexes
    // kTableSlotBase.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return;
    }
    const CDispCustomViewRules::DisplayTextRow& entry = rows[static_cast<std::size_t>(row)];
    // Rows name their slot relative to their table. With a base of 10 and an entry slot of 3, the
    // row is stored in slot 13.
    const std::size_t slotIndex =
        static_cast<std::size_t>(CDispCustomViewRules::kTableSlotBase[table]) + entry.slot;
    const Bytes block = sections_.DisplayCustomBlock;
    constexpr std::size_t kSlotSize = CDispCustomViewRules::kSlotSize;
    if (block.size() < (slotIndex + 1) * kSlotSize) {
        return;
    }
    const Bytes slot = block.subspan(slotIndex * kSlotSize, kSlotSize);
    // The text may fill every byte before the present mark.
    const Bytes textBytes = slot.first(CDispCustomViewRules::kPresentMarkOffset);
    std::ranges::fill(slot, std::uint8_t{0});
    const std::string_view text = CDispCustomViewRules::GetDefaultText(table, row, variant);
    // Limiting the offset keeps the subtractions below from wrapping around to a huge unsigned
    // count.
    const std::size_t offset = std::min<std::size_t>(entry.offset, textBytes.size());

    switch (entry.kind) {
        case CDispCustomViewRules::kMarkedRecord:
            // This kind ignores the entry's offset and length and stores the text from the first
            // byte.
            std::copy_n(text.begin(), std::min(text.size(), textBytes.size()), textBytes.begin());
            break;
        case CDispCustomViewRules::kCutText: {
            // Only the part the user may change is stored; the radio fills in the rest.
            std::array<std::uint8_t, CDispCustomViewRules::kPresentMarkOffset> part{};
            // substr throws when the start lies beyond the end, so the start is limited to the
            // text size; a shorter text then gives an empty part.
            const std::string_view source = text.substr(std::min(offset, text.size()));
            // The smallest of three limits wins: text left, length allowed, room before the mark.
            // With 12 characters, offset 4 and length 6, there are 8 left and 6 are taken,
            // provided the slot has that room.
            const std::size_t count =
                std::min({source.size(), std::size_t{entry.length}, part.size() - offset});
            std::copy_n(source.begin(), count, part.begin());
            CCommon::CutTrailingSpaces(std::span(part).first(count));
            // Copying stops at the first zero. The bytes before the offset stay zero here, unlike
            // in the default case, which fills them with spaces.
            const auto end = std::ranges::find(part, std::uint8_t{0});
            std::copy(part.begin(), end, textBytes.begin() + static_cast<std::ptrdiff_t>(offset));
            break;
        }
        default: {
            // Spaces stand in for the skipped beginning, so the rest keeps its column. With offset
            // 2 the slot holds two spaces followed by the text from its third character.
            std::fill_n(textBytes.begin(), offset, std::uint8_t{' '});
            const std::string_view source = text.substr(std::min(offset, text.size()));
            std::copy_n(source.begin(), std::min(source.size(), textBytes.size() - offset),
                        textBytes.begin() + static_cast<std::ptrdiff_t>(offset));
            break;
        }
    }
    // Written last because the fill above zeroes the whole slot. The text cannot overwrite it, as
    // textBytes ends just before this position.
    slot[CDispCustomViewRules::kPresentMarkOffset] = CDispCustomViewRules::kPresentMark;
}

void CMemory::ClearBitmap() {
    // Empties name, header and picture together. Bit 12 of feature word 0x6E, which tells whether
    // a picture is set, is not changed here.
    std::ranges::fill(sections_.BitmapBlock, kEmptyByte);
}
