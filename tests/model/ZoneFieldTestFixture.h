#pragma once

#include <QComboBox>
#include <QVariant>

#include <string>

#include "core/Frequency.h"
#include "core/Language.h"
#include "model/RadioModel.h"
#include "model/ZoneFixture.h"
#include "support/TestObjects.h"

// The served model with its band limits and the shipped texts over a fresh image, with helpers
// to reach the settings blocks and the ID lists that the field rules read.
class ZoneFieldFixture : public ZoneFixture {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CRadioModel::Instance().ApplyBandLimits();
    }

    static std::string T(int number) { return CLanguage::Instance().GetText(number); }
    static std::string Plan(int entry) {
        return CFrequency::GetDigital351ChannelFrequencyText(entry);
    }

    std::span<std::uint8_t> Feature() { return memory.Sections().FeatureBlock; }
    std::span<std::uint8_t> Emergency() { return memory.Sections().EmergencyBlock; }

    // A conventional zone whose channels got their receive frequency (and so their transmit
    // frequency) the way the channel screen stores them.
    void MakeChannels(int zone, std::initializer_list<int> channels) {
        for (const int channel : channels) {
            ASSERT_EQ(
                zones.SetChannelFrequencyText(Plan(channel % 30), zone, channel, 2, false, nullptr),
                1)
                << channel;
        }
    }

    std::uint16_t ModeWord(int zone, int channel) {
        return byteorder::ReadLe16(Record(zone, channel), Z::kChannelModeWord);
    }
    void SetModeWord(int zone, int channel, std::uint16_t word) {
        byteorder::WriteLe16(Record(zone, channel), Z::kChannelModeWord, word);
    }
    void MakeAnalog(int zone, int channel) {
        SetModeWord(zone, channel, std::uint16_t((ModeWord(zone, channel) & ~0x3) | 0x1 | 0x4));
    }

    // Unit and group ID lists of four records each, every record unset.
    void MakeIdLists() {
        const auto directory = memory.Sections().IdListDirectory;
        byteorder::WriteLe32(directory, CMemory::kUnitListOffsetField, kUnitListAt);
        byteorder::WriteLe16(directory, CMemory::kUnitListCountField, 4);
        byteorder::WriteLe32(directory, CMemory::kGroupListOffsetField, kGroupListAt);
        byteorder::WriteLe16(directory, CMemory::kGroupListCountField, 4);
        memory.SetIdListPointers();
    }
    // A usable record: its ID word set and its inhibit byte empty.
    void SetIdUsable(bool group, int index, bool usable = true) {
        const auto list = group ? memory.Sections().GroupIdList : memory.Sections().UnitIdList;
        byteorder::WriteLe16(list, 32 * std::size_t(index) + 18, std::uint16_t(100 + index));
        list[32 * std::size_t(index) + 20] = usable ? 0xFF : 0;
    }
    // Encryption key index 0-15 defined.
    void DefineKey(int index) {
        byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock, 32 * std::size_t(index) + 16,
                             0x1234);
    }
    // Scrambler code list entry 0-31 set.
    void SetScramblerEntry(int index) {
        byteorder::WriteLe16(memory.Sections().EncryptionKeyIdBlock, 2 * std::size_t(index), 7);
    }

    static constexpr std::uint32_t kUnitListAt = 0x9000;
    static constexpr std::uint32_t kGroupListAt = 0x9400;
};

// A combo box whose items carry their stored values, with one of them selected.
inline void FillCombo(QComboBox& combo, std::initializer_list<std::pair<const char*, int>> items,
                      int selected) {
    for (const auto& [text, value] : items) {
        combo.addItem(QString::fromLatin1(text), QVariant(value));
    }
    combo.setCurrentIndex(selected);
}
