#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The stored fields of the optional-features items, shared by the rules that show them and the
// rules that store them. Pairs are logical ones.
namespace feature_fields {

std::span<std::uint8_t> Features();
std::span<std::uint8_t> Common();
// 0xFF where the block is missing.
std::uint8_t FeatureByte(std::size_t offset);
std::uint16_t FeatureWord(std::size_t offset);
void SetFeatureByte(std::size_t offset, std::uint8_t value);
void SetFeatureWord(std::size_t offset, std::uint16_t value);
bool IsWordBitClear(std::size_t word, std::uint16_t mask);
void SetWordBit(std::size_t word, std::uint16_t mask, bool set);
std::uint8_t CommonByte(std::size_t offset);
void SetCommonBit(std::size_t offset, std::uint8_t mask, bool set);

// Where a check box keeps its state.
enum class CheckPlace : std::uint8_t {
    None,          // stores nothing and shows no text
    FeatureWord,   // a bit of a word of the block
    CommonBit,     // a bit of a CommonArea byte
    CharZeroOn,    // a byte: '0' on, 0xFF off
    ImageByteZero, // main image byte 0: 0 on, 0xFF off
    LatestMessages // byte 176: '0' on, '1' off, copied into byte 177
};

struct CheckField {
    int page;
    int item;
    CheckPlace place;
    std::size_t offset;
    std::uint16_t mask;
    bool setIsOn;      // the bit set means on (else clear means on)
    bool onOffTexts;   // shown as ON/OFF instead of On/Off
};

// The check box of a logical pair; empty for an item that is no check box.
std::optional<CheckField> FindCheckField(int page, int item);
bool IsCheckOn(const CheckField& field);
void StoreCheck(const CheckField& field, bool on);

// The value a list item stores now, as its list lists it; empty for an item without a list.
std::optional<int> StoredChoiceValue(int page, int item);

}  // namespace feature_fields
