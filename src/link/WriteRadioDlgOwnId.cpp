/*
 * Edits the own ID and name held in the SignallingBlock, and can replace them with those of the
 * connected radio before a write. The edit handlers store the control's text in the block and then
 * refresh the controls from it, so the block is the single source of what is shown. KeepRadioOwnId
 * reads the fields from the radio, puts them into the block and repeats the checks, restoring the
 * earlier fields if these fail. A stored name is also copied to the FeatureBlock unless that block
 * has its own.
 */
#include <QCheckBox>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/Common.h"
#include "link/protocol/RadioCom.h"
#include "link/WriteRadioDlg.h"
#include "link/WriteRadioOptions.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"

// The radio's own NXDN unit ID and name in the SignallingBlock: the editor shown for consecutive
// writes, and the write that keeps each radio's own ID instead of the data's.

namespace {

// SignallingBlock: the own unit ID (0xFFFF none), two bytes kept with it (0xFF none) and the
// name (zero-padded).
constexpr std::size_t kOwnIdWord = 2;
constexpr std::size_t kOwnIdByte8 = 8;
constexpr std::size_t kOwnIdByte9 = 9;
constexpr std::size_t kOwnNameOffset = 0x20;
constexpr std::size_t kOwnNameSize = 14;
constexpr std::uint16_t kNoOwnId = 0xFFFF;
constexpr std::uint8_t kNoByte = 0xFF;
constexpr int kMinOwnId = 1;
constexpr int kMaxOwnId = 65519;
// Five digits are enough for the largest ID, 65519.
constexpr int kOwnIdDigits = 5;
constexpr int kOwnNameCharacters = 12;

// The FeatureBlock keeps the first twelve bytes of the name too, unless bit 13 of its word at
// 0x6E says it keeps a name of its own.
constexpr std::size_t kFeatureNameOffset = 0x20;
constexpr std::size_t kFeatureNameSize = 12;
constexpr std::size_t kFeatureWord6E = 0x6E;
// Bit 13 is the mask 0x2000.
constexpr std::uint16_t kOwnFeatureNameBit = 1u << 13;

// Where a radio keeps its own ID fields in its main memory (image offsets).
constexpr std::size_t kSignallingBlockOffset = 0x7F0;
// The read range is rounded down to a block start. With 256-byte blocks it begins at 0x700, goes
// on to 0x800 and ends before 0x900, so blocks 7 and 8 are read.
constexpr std::size_t kOwnIdFirstBlockOffset = 0x7F0;
constexpr std::size_t kOwnIdLastBlockOffset = 0x890;

// The own ID fields: remembered before they are taken from the radio, put back when the data
// then fails its checks.
struct OwnIdFields {
    // The defaults mean "no own ID", so an untouched OwnIdFields can be written to a block to
    // clear its ID and name.
    std::uint16_t id = kNoOwnId;
    std::uint8_t byte8 = kNoByte;
    std::uint8_t byte9 = kNoByte;
    std::array<std::uint8_t, kOwnNameSize> name{};
};

std::span<std::uint8_t> SignallingBlock() {
    return CMemory::Instance().Sections().SignallingBlock;
}

// The name lies last, so a block of 0x20 + 14 = 46 bytes holds the other fields as well.
// ReadOwnIdFields and WriteOwnIdFields do no check themselves; code that uses them on the
// SignallingBlock must call this first.
bool HasOwnIdFields(std::span<const std::uint8_t> block) {
    return block.size() >= kOwnNameOffset + kOwnNameSize;
}

OwnIdFields ReadOwnIdFields(std::span<const std::uint8_t> block) {
    OwnIdFields fields;
    fields.id = byteorder::ReadLe16(block, kOwnIdWord);
    fields.byte8 = block[kOwnIdByte8];
    fields.byte9 = block[kOwnIdByte9];
    std::copy_n(block.begin() + kOwnNameOffset, kOwnNameSize, fields.name.begin());
    return fields;
}

void WriteOwnIdFields(std::span<std::uint8_t> block, const OwnIdFields& fields) {
    byteorder::WriteLe16(block, kOwnIdWord, fields.id);
    block[kOwnIdByte8] = fields.byte8;
    block[kOwnIdByte9] = fields.byte9;
    std::copy(fields.name.begin(), fields.name.end(), block.begin() + kOwnNameOffset);
}

// The name goes into the FeatureBlock as well, unless the FeatureBlock keeps its own.
void CopyNameToFeatureBlock() {
    const std::span<std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    const std::span<const std::uint8_t> signalling = SignallingBlock();
    // The word at 0x6E takes two bytes, so the size is tested before it is read; || keeps that
    // order.
    if (feature.size() < kFeatureWord6E + 2 || !HasOwnIdFields(signalling) ||
        (byteorder::ReadLe16(feature, kFeatureWord6E) & kOwnFeatureNameBit) != 0) {
        return;
    }
    std::copy_n(signalling.begin() + kOwnNameOffset, kFeatureNameSize,
                feature.begin() + kFeatureNameOffset);
}

// The radio of the first type-code entry keeps no own ID where this program looks for it.
bool KeepsOwnIdInBlocks7And8(CWriteRadioDlg::ModelInfo radioModelInfo) {
    return CRadioModel::CompareExcludedTypeCode(radioModelInfo) != 0;
}

}  // namespace

// One table drives the texts, showing and enabling of the group, so a control added here follows
// the others without further code.
const std::array<SettingItemDesc, 4> CWriteRadioDlg::kOwnIdRows{{
    {kSeparator, 0, 0, 0, ItemKind::StaticText},
    {kOwnIdGroup, 0, 0, 10027023, ItemKind::GroupBox},
    {kOwnIdLabel, kOwnIdEdit, kOwnIdSpin, 10133101, ItemKind::EditWithSpin},
    {kOwnNameLabel, kOwnNameEdit, 0, 10133102, ItemKind::Edit},
}};

void CWriteRadioDlg::InitOwnIdEdits() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.SetItemTexts(*this, kOwnIdRows);
    init.InitEdit(ownIdEdit_, CInputChar::kTypeDigits, kOwnIdDigits, ownIdSpin_, 0);
    init.InitEdit(ownNameEdit_, CInputChar::kTypeDoubleByte, kOwnNameCharacters, nullptr, 0);
    ShowOwnIdTexts();
}

void CWriteRadioDlg::ShowOwnIdGroup(bool show) {
    CInitCtrl& init = CInitCtrl::Instance();
    init.ShowItemControls(*this, kOwnIdRows, show ? CInitCtrl::kShow : CInitCtrl::kHide);
    init.EnableItemControls(*this, kOwnIdRows, show ? 1 : 0, -1);
}

void CWriteRadioDlg::ShowOwnIdTexts() {
    const std::span<const std::uint8_t> block = SignallingBlock();
    if (!HasOwnIdFields(block)) {
        return;
    }
    const OwnIdFields fields = ReadOwnIdFields(block);
    SetItemText(kOwnIdEdit, fields.id == kNoOwnId ? std::string() : std::to_string(fields.id));
    // A name that fills all 14 bytes has no zero; the search then ends at the end of the array and
    // the whole name is shown.
    const auto end = std::find(fields.name.begin(), fields.name.end(), std::uint8_t{0});
    SetItemText(kOwnNameEdit, std::string(fields.name.begin(), end));
}

void CWriteRadioDlg::StoreOwnId() {
    const std::span<std::uint8_t> block = SignallingBlock();
    if (!HasOwnIdFields(block)) {
        return;
    }
    std::string text = GetItemText(kOwnIdEdit);
    // An empty edit stores 0xFFFF, the mark for no ID. The upper limit of 65519 lies below that
    // mark and fits the 16-bit field.
    std::uint16_t id = kNoOwnId;
    if (!text.empty()) {
        id = static_cast<std::uint16_t>(CCommon::ClampIntText(text, kMaxOwnId, kMinOwnId, 1));
    }
    byteorder::WriteLe16(block, kOwnIdWord, id);
    ShowOwnIdTexts();
}

void CWriteRadioDlg::StoreOwnName() {
    const std::span<std::uint8_t> block = SignallingBlock();
    if (!HasOwnIdFields(block)) {
        return;
    }
    std::string text = GetItemText(kOwnNameEdit);
    CCommon::TrimRightSpaces(text);
    const auto name = block.subspan(kOwnNameOffset, kOwnNameSize);
    // Cleared first so that a shorter name leaves no tail of the old one: "BASE" over "DISPATCH"
    // becomes four letters and ten zeros.
    std::fill(name.begin(), name.end(), std::uint8_t{0});
    std::copy_n(text.begin(), std::min(text.size(), kOwnNameSize), name.begin());
    CopyNameToFeatureBlock();
    ShowOwnIdTexts();
}

void CWriteRadioDlg::SpinOwnId(int direction) {
    // Typed text is stored first, so the step starts from what the user sees and not from the last
    // stored ID.
    StoreOwnId();
    const std::span<std::uint8_t> block = SignallingBlock();
    if (!HasOwnIdFields(block)) {
        return;
    }
    const int value = CCommon::SpinValue(byteorder::ReadLe16(block, kOwnIdWord), kMaxOwnId,
                                         kMinOwnId, 1, direction);
    byteorder::WriteLe16(block, kOwnIdWord, static_cast<std::uint16_t>(value));
    ShowOwnIdTexts();
    // Selected last, because setting the text of a line edit clears its selection.
    ownIdEdit_->selectAll();
}

void CWriteRadioDlg::OnConsecutiveClicked() {
    CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    options.consecutiveWrite = GetItem<QCheckBox>(kConsecutiveCheck)->isChecked();
    ShowOwnIdGroup(options.consecutiveWrite);
    // Without consecutive writes the data's ID always goes over the radio's: the option is forced
    // on and its box disabled. This matches the defaults in CWriteRadioOptions. Turning
    // consecutive writes on leaves the option as it was and only frees the box.
    if (!options.consecutiveWrite) {
        options.ownIdOverwrite = true;
        GetItem<QCheckBox>(kOwnIdOverwriteCheck)->setChecked(true);
    }
    EnableItem(kOwnIdOverwriteCheck, options.consecutiveWrite);
}

// Returns 0 when the write can go on, 1 when a block could not be read and 2 when the checks
// failed. A SignallingBlock too short for the fields gives 0 with nothing changed.
int CWriteRadioDlg::KeepRadioOwnId(ModelInfo radioModelInfo) {
    const std::span<std::uint8_t> block = SignallingBlock();
    if (!HasOwnIdFields(block)) {
        return 0;
    }
    const OwnIdFields remembered = ReadOwnIdFields(block);
    OwnIdFields radio;
    // For the excluded type code nothing is read and radio keeps its defaults, so the data's own
    // ID and name are blanked below.
    if (KeepsOwnIdInBlocks7And8(radioModelInfo)) {
        CRadioCom& com = CRadioCom::Instance();
        const auto blockSize = static_cast<std::size_t>(com.GetBlockSize());
        auto& asRead = CMemory::Instance().AsRead().main;
        for (std::size_t offset = kOwnIdFirstBlockOffset / blockSize * blockSize;
             offset <= kOwnIdLastBlockOffset; offset += blockSize) {
            if (com.ReadBlockOrReport(this, std::span(asRead).subspan(offset, blockSize),
                                      static_cast<std::uint16_t>(offset / blockSize)) !=
                CRadioCom::kOk) {
                // The SignallingBlock is still untouched here, so there is nothing to restore.
                return 1;
            }
        }
        // The field offsets count from the start of the SignallingBlock, so the image is cut at
        // 0x7F0 first; the name then comes from 0x810.
        radio = ReadOwnIdFields(std::span(asRead).subspan(kSignallingBlockOffset));
    }
    WriteOwnIdFields(block, radio);
    ShowOwnIdTexts();
    // Painted at once, so the radio's ID is visible while the checks run.
    repaint();
    if (CheckBeforeWrite(this, kCheckAfterOwnId) != 0) {
        WriteOwnIdFields(block, remembered);
        ShowOwnIdTexts();
        CRadioCom::Instance().EndAndClose();
        return 2;
    }
    // Done only after the checks pass, so the failure path has no FeatureBlock name to undo.
    CopyNameToFeatureBlock();
    return 0;
}
