/*
 * Sets up the copies of the radio memory and the views through which the edit copy's blocks are
 * reached. The constructor fills the areas with the empty byte and then calls SetSectionPointers,
 * which places the views whose position is fixed. The three ID lists lie where the image's own
 * directory says, so SetIdListPointers has to run after the directory has its contents, and again
 * after each SetSectionPointers, which clears those views. The views own nothing and point into
 * edit_, so writing through them changes the edit copy directly.
 */
#include "model/Memory.h"

#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"

namespace {

// The fold expression calls fill on each argument in turn, so arrays of different sizes can go
// into one call.
template <class... Buffers>
void FillEmpty(Buffers&... buffers) {
    (buffers.fill(CMemory::kEmptyByte), ...);
}

}  // namespace

CMemory& CMemory::Instance() { return ProcessObjects::Current().Get<CMemory>(); }

CMemory::CMemory() {
    // The members start out zeroed, but zero is a real value here and 0xFF is the empty mark.
    // Filled alike, the three full sets compare equal until data arrives.
    for (ImageAreas* areas : {&edit_, &asRead_, &snapshot_}) {
        FillEmpty(areas->main, areas->common, areas->radioReadOnly, areas->optionSummary,
                  areas->channelSide, areas->extra, areas->extraTail);
    }
    for (MaintainedAreas* areas : {&backup_, &reference_}) {
        FillEmpty(areas->main, areas->common, areas->channelSide);
    }
    SetSectionPointers();
}

void CMemory::SetSectionPointers() {
    SectionPointers& s = sections_;
    // Starting from empty views drops whatever was attached before, the ID lists included, and
    // leaves blocks not assigned below with no bytes.
    s = SectionPointers{};
    s.ImageHeader = MainBlock(kImageHeaderOffset, kImageHeaderSize);
    // From here most blocks run up to the offset of the next one: the alert tone block gets 0x500
    // - 0x300 = 0x200 bytes. Moving one offset therefore resizes the block before it too.
    s.FeatureBlock = MainBlock(kFeatureBlockOffset, kAlertToneBlockOffset - kFeatureBlockOffset);
    s.AlertToneBlock = MainBlock(kAlertToneBlockOffset, kKeyBlockOffset - kAlertToneBlockOffset);
    s.KeyBlock = MainBlock(kKeyBlockOffset, kKeyMenuBlockOffset - kKeyBlockOffset);
    s.KeyMenuBlock = MainBlock(kKeyMenuBlockOffset, kScanBlockOffset - kKeyMenuBlockOffset);
    s.ScanBlock = MainBlock(kScanBlockOffset, kEmergencyBlockOffset - kScanBlockOffset);
    s.EmergencyBlock =
        MainBlock(kEmergencyBlockOffset, kExtFunctionBlockOffset - kEmergencyBlockOffset);
    s.ExtFunctionBlock =
        MainBlock(kExtFunctionBlockOffset, kSignallingBlockOffset - kExtFunctionBlockOffset);
    s.SignallingBlock =
        MainBlock(kSignallingBlockOffset, kEmergencyIdBlockOffset - kSignallingBlockOffset);
    s.EmergencyIdBlock =
        MainBlock(kEmergencyIdBlockOffset, kDtmfBlockOffset - kEmergencyIdBlockOffset);
    s.DtmfBlock = MainBlock(kDtmfBlockOffset, kEncryptionKeyIdBlockOffset - kDtmfBlockOffset);
    s.EncryptionKeyIdBlock = MainBlock(kEncryptionKeyIdBlockOffset,
                                       kEncryptionKeyBlockOffset - kEncryptionKeyIdBlockOffset);
    s.EncryptionKeyBlock = MainBlock(kEncryptionKeyBlockOffset,
                                     kTestFrequencyBlockOffset - kEncryptionKeyBlockOffset);
    s.TestFrequencyBlock = MainBlock(kTestFrequencyBlockOffset,
                                     kBandFrequencyBlockOffset - kTestFrequencyBlockOffset);
    s.BandFrequencyBlock = MainBlock(kBandFrequencyBlockOffset,
                                     kDisplayCustomBlockOffset - kBandFrequencyBlockOffset);
    s.DisplayCustomBlock = MainBlock(kDisplayCustomBlockOffset,
                                     kEmbeddedMessageBlockOffset - kDisplayCustomBlockOffset);
    s.EmbeddedMessageBlock =
        MainBlock(kEmbeddedMessageBlockOffset, kBitmapBlockOffset - kEmbeddedMessageBlockOffset);
    s.BitmapBlock = MainBlock(kBitmapBlockOffset, kShortMessageBlockOffset - kBitmapBlockOffset);
    s.ShortMessageBlock =
        MainBlock(kShortMessageBlockOffset, kIdListDirectoryOffset - kShortMessageBlockOffset);
    s.IdListDirectory =
        MainBlock(kIdListDirectoryOffset, kZoneOffsetTableOffset - kIdListDirectoryOffset);
    s.ZoneOffsetTable = MainBlock(kZoneOffsetTableOffset, kZoneOffsetTableSize);
    s.CommonArea = edit_.common;
    s.ChannelSideArea = edit_.channelSide;
    s.OptionSummaryArea = edit_.optionSummary;
    s.ExtraArea = edit_.extra;
    s.ExtraTailArea = edit_.extraTail;
}

std::span<std::uint8_t> CMemory::IdList(std::size_t offsetField, std::size_t countField) {
    const std::span<const std::uint8_t> directory =
        std::span(edit_.main).subspan(kIdListDirectoryOffset, kZoneOffsetTableOffset - kIdListDirectoryOffset);
    // The field positions count from the start of the directory, while the offset read from it
    // counts from the start of the main image.
    const std::uint32_t offset = byteorder::ReadLe32(directory, offsetField);
    const std::size_t size = std::size_t{byteorder::ReadLe16(directory, countField)} * kIdListRecordSize;
    // A directory from a file or the radio may name anything: a list that does not lie inside
    // the image is treated as no list.
    if (offset > kMainImageSize || size > kMainImageSize - offset) {
        // Testing the offset first keeps the subtraction from wrapping. At offset 0xFF00, 8
        // records of 32 bytes just fit and 9 do not. A directory still filled with 0xFF fails the
        // first test, so a new image has no lists.
        return {};
    }
    return std::span(edit_.main).subspan(offset, size);
}

void CMemory::SetIdListPointers() {
    sections_.UnitIdList = IdList(kUnitListOffsetField, kUnitListCountField);
    sections_.GroupIdList = IdList(kGroupListOffsetField, kGroupListCountField);
    sections_.StatusList = IdList(kStatusListOffsetField, kStatusListCountField);
}
