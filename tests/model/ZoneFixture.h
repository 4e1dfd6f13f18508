#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"

// A fresh image with the zone manager over it, and small helpers to build zones and to look at
// the bytes the zone manager keeps.
class ZoneFixture : public ::testing::Test {
protected:
    using Z = CZoneManage;

    CLuZoneManage& zones = CLuZoneManage::Instance();
    CMemory& memory = CMemory::Instance();

    std::span<std::uint8_t> Image() { return memory.Edit().main; }
    std::span<std::uint8_t> Common() { return memory.Edit().common; }
    std::span<std::uint8_t> ChannelSide() { return memory.Edit().channelSide; }

    std::uint16_t TableEntry(int zone) {
        return byteorder::ReadLe16(Image(), Z::kZoneOffsetTableOffset + 2 * std::size_t(zone));
    }
    void SetTableEntry(int zone, std::uint16_t entry) {
        byteorder::WriteLe16(Image(), Z::kZoneOffsetTableOffset + 2 * std::size_t(zone), entry);
    }

    // Creates the zone and inserts the records; every step must succeed.
    void MakeZone(int zone, int kind, std::initializer_list<int> numbers = {}) {
        ASSERT_EQ(zones.ResetZone(zone, kind), Z::kDone);
        for (const int number : numbers) {
            ASSERT_EQ(zones.InsertChannel(zone, number), Z::kDone) << "record " << number;
        }
    }
    // Creates the zone with records 0 .. count-1.
    void MakeFilledZone(int zone, int kind, int count) {
        ASSERT_EQ(zones.ResetZone(zone, kind), Z::kDone);
        for (int number = 0; number < count; ++number) {
            ASSERT_EQ(zones.InsertChannel(zone, number), Z::kDone) << "record " << number;
        }
    }

    // The bytes of a field as text.
    static std::string Text(std::span<const std::uint8_t> bytes, std::size_t offset,
                            std::size_t length) {
        return std::string(bytes.begin() + std::ptrdiff_t(offset),
                           bytes.begin() + std::ptrdiff_t(offset + length));
    }

    bool Bit(std::span<const std::uint8_t> map, int index) {
        return (map[std::size_t(index) / 8] >> (index % 8)) & 1;
    }
    void SetBit(std::span<std::uint8_t> map, int index, bool value) {
        const auto mask = std::uint8_t(1u << (index % 8));
        map[std::size_t(index) / 8] = value ? std::uint8_t(map[std::size_t(index) / 8] | mask)
                                            : std::uint8_t(map[std::size_t(index) / 8] & ~mask);
    }
    std::span<std::uint8_t> ScanAddMap() { return Common().subspan(Z::kScanAddMap, 64); }
    std::span<std::uint8_t> VoiceMap() { return Common().subspan(Z::kVoiceScramblerMap, 64); }
    std::span<std::uint8_t> EncryptionMap() { return ChannelSide().subspan(Z::kEncryptionMap, 64); }
    std::span<std::uint8_t> ScramblerCodes() {
        return Common().subspan(Z::kScramblerCodeTable, 512);
    }
    std::span<std::uint8_t> KeyNumbers() {
        return ChannelSide().subspan(Z::kMultiKeyNumberTable, 512);
    }
    std::span<std::uint8_t> RanTable() { return Common().subspan(Z::kChannelRanTable, 400); }
    std::uint32_t Ran(int index) { return byteorder::ReadLe32(RanTable(), 4 * std::size_t(index)); }
    void SetRan(int index, std::uint32_t value) {
        byteorder::WriteLe32(RanTable(), 4 * std::size_t(index), value);
    }
    std::span<std::uint8_t> ScanRow(int zone) {
        return Common().subspan(Z::kZoneScanListMatrix + 16 * std::size_t(zone), 16);
    }
    std::span<std::uint8_t> Record(int zone, int number, std::size_t size = Z::kConvRecordSize) {
        const std::size_t offset = zones.FindChannel(zone, number);
        return offset == 0 ? std::span<std::uint8_t>{} : Image().subspan(offset, size);
    }

    // Marks every per-channel entry with its own index, so that a shift shows where each went:
    // the scrambler code and key number bytes hold the index, the RAN entry index * 0x10001, and
    // the three bit maps hold bit (index mod 3 == 0).
    void MarkSideEntries() {
        for (int index = 0; index < 512; ++index) {
            ScramblerCodes()[std::size_t(index)] = std::uint8_t(index);
            KeyNumbers()[std::size_t(index)] = std::uint8_t(index);
            SetBit(ScanAddMap(), index, index % 3 == 0);
            SetBit(VoiceMap(), index, index % 3 == 0);
            SetBit(EncryptionMap(), index, index % 3 == 0);
            if (index < 100) {
                SetRan(index, std::uint32_t(index) * 0x10001u);
            }
        }
    }
};
