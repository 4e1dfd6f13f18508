/*
 * Checks the whole-image operations of CDataFile by filling the area sets of CMemory with single
 * marker bytes and looking at where each byte ends up. The sets belong to the shared CMemory
 * instance, so each test first fills the ones its result depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "files/DataFile.h"
#include "model/Memory.h"

namespace {

template <class Area>
bool AllEqual(const Area& area, std::uint8_t value) {
    // An area without any bytes would pass too, as all_of holds for an empty range.
    return std::ranges::all_of(area, [value](std::uint8_t byte) { return byte == value; });
}

// Every area of a set holds the same byte.
void FillSet(CMemory::ImageAreas& set, std::uint8_t value) {
    set.main.fill(value);
    set.common.fill(value);
    set.radioReadOnly.fill(value);
    set.optionSummary.fill(value);
    set.channelSide.fill(value);
    set.extra.fill(value);
    set.extraTail.fill(value);
}

bool SetHolds(const CMemory::ImageAreas& set, std::uint8_t value) {
    return AllEqual(set.main, value) && AllEqual(set.common, value) &&
           AllEqual(set.radioReadOnly, value) && AllEqual(set.optionSummary, value) &&
           AllEqual(set.channelSide, value) && AllEqual(set.extra, value) &&
           AllEqual(set.extraTail, value);
}

TEST(DataFileBuffers, ClearImageEmptiesEveryEditAreaAndItsAsReadCopy) {
    CMemory& memory = CMemory::Instance();
    // Two different bytes, neither of them 0xFF, so a set that is left alone cannot pass.
    FillSet(memory.Edit(), 0x11);
    FillSet(memory.AsRead(), 0x22);
    CDataFile::Instance().ClearImage();
    EXPECT_TRUE(SetHolds(memory.Edit(), 0xFF));
    EXPECT_TRUE(SetHolds(memory.AsRead(), 0xFF));
}

TEST(DataFileBuffers, CopiesBetweenEditAndAsRead) {
    CMemory& memory = CMemory::Instance();
    FillSet(memory.AsRead(), 0x22);
    CDataFile::Instance().CopyReadToEdit();
    EXPECT_TRUE(SetHolds(memory.Edit(), 0x22));
    // A new byte is needed: both sets hold 0x22 by now, and a copy that did nothing would pass.
    FillSet(memory.Edit(), 0x33);
    CDataFile::Instance().CopyEditToRead();
    EXPECT_TRUE(SetHolds(memory.AsRead(), 0x33));
}

TEST(DataFileBuffers, SnapshotLeavesOutTheOptionSummary) {
    CMemory& memory = CMemory::Instance();
    FillSet(memory.Edit(), 0x44);
    // 0x55 marks what the snapshot does not touch; the summary must still show it afterwards.
    FillSet(memory.Snapshot(), 0x55);
    CDataFile::Instance().TakeSnapshot();
    CMemory::ImageAreas& snapshot = memory.Snapshot();
    EXPECT_TRUE(AllEqual(snapshot.main, 0x44) && AllEqual(snapshot.common, 0x44) &&
                AllEqual(snapshot.radioReadOnly, 0x44) && AllEqual(snapshot.channelSide, 0x44) &&
                AllEqual(snapshot.extra, 0x44) && AllEqual(snapshot.extraTail, 0x44));
    EXPECT_TRUE(AllEqual(snapshot.optionSummary, 0x55));
}

}  // namespace
