// The listing of a format code: the words of its commands in rows of 50 characters.
#include <array>
#include <string_view>

#include "core/Frequency.h"
#include "fivetone/Compile.h"
#include "fivetone/FormatNameText.h"
#include "fivetone/FormatOperand.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

namespace {

using Rule = FormatOperand::Rule;
using Scale = FormatOperand::Scale;

constexpr std::uint8_t kUp = 251;
constexpr std::uint8_t kDown = 252;
// Tone set codes run on from 153: code 153 gives "ZVEI" and code 164 the twelfth name. The order
// of the names must match the codes, and the table must give the tone set rule to these codes
// alone.
constexpr std::uint8_t kFirstToneSet = 153;
constexpr std::array<std::string_view, 12> kToneSetNames{
    "ZVEI", "CCIR", "EEA", "PZVEI", "DZVEI", "PCCIR", "PDZVEI", "ZVEI-2", "EIA", "Natel",
    "AP-369", "Vorlane"};
constexpr std::uint8_t kOption5Tone = 127;
constexpr std::string_view kOff = "[OFF]";
constexpr unsigned kDcsBit = 0x2000;
constexpr unsigned kDcsInvertedBit = 0x8000;
constexpr unsigned kDcsCodeMask = 0x1FF;
constexpr std::size_t kFrequencyBytes = 4;

// Adds a word and a blank; a word that does not fit the rest of the row starts the next one.
void AppendWord(std::string& text, std::string_view word) {
    // On a row boundary this is the full row width, not 0. With 45 characters in a row of 50, 5
    // are left: "UP" and its blank fit, while "5TONE" needs 6, so 5 blanks close the row first.
    const std::size_t left = CCompile::kRowWidth - text.size() % CCompile::kRowWidth;
    if (word.size() + 1 > left) {
        text.append(left, ' ');
    }
    text.append(word);
    text += ' ';
}

// The high byte comes first: 0x01, 0x02 gives 258. Both bytes must exist, so callers check the
// length left before the call.
unsigned Word(std::span<const std::uint8_t> code, std::size_t at) {
    return static_cast<unsigned>(code[at]) << 8 | code[at + 1];
}

std::string SubtoneWord(unsigned value) {
    if (value == 0) {
        return {};
    }
    if ((value & kDcsBit) == 0) {
        return std::to_string(value / 10) + "." + std::to_string(value % 10);
    }
    // 0xA013 becomes "D023I": the low bits 0x13 are octal 023, and taking three digits by shifts
    // of 6, 3 and 0 keeps the leading zero.
    const unsigned dcs = value & kDcsCodeMask;
    std::string word = "D";
    for (const unsigned shift : {6U, 3U, 0U}) {
        word += static_cast<char>('0' + ((dcs >> shift) & 7U));
    }
    word += (value & kDcsInvertedBit) != 0 ? 'I' : 'N';
    return word;
}

// The group prefix and the digit of a tone, from its table descriptor: "#A", "^K3", "^TONE".
struct Tone {
    std::string prefix;
    std::string digit;
};

// The last character is the digit and what precedes it the prefix, so "^K3" splits into "^K" and
// "3". "^TONE" is tested first, since that split would make it "^TON" and "E". A descriptor must
// not be empty.
Tone ToneOf(const std::string& descriptor) {
    if (descriptor == "^TONE") {
        return {"^", "TONE"};
    }
    if (descriptor.starts_with('#')) {
        return {"#", descriptor.substr(1)};
    }
    return {descriptor.substr(0, descriptor.size() - 1), descriptor.substr(descriptor.size() - 1)};
}

}  // namespace

// The first entry with the code wins. ListCode takes nullptr as the end of what it can list.
const FormatKeyword* CCompile::FindCode(std::uint8_t code, int list) const {
    for (const FormatKeyword& entry : Table(list)) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CCompile::ReferenceWord(int referencedList, std::uint8_t number) const {
    const std::span<const std::uint8_t> record = fivetone_layout::FormatRecord(
        CMemory::Instance().Sections().FivetoneFormatBlock, number, referencedList);
    // The empty test must come first, as an empty record has no code byte to read.
    if (record.empty() || record[fivetone_layout::kFormatCodeOffset] == CMemory::kEmptyByte) {
        return std::string(kOff);
    }
    return ReferenceName(record);
}

void CCompile::GetFormatText(std::string& text, int format, int list) const {
    const std::span<const std::uint8_t> record = fivetone_layout::FormatRecord(
        CMemory::Instance().Sections().FivetoneFormatBlock, format, list);
    text = record.empty() ? std::string()
                          : ListCode(record.subspan(fivetone_layout::kFormatCodeOffset, kCodeSize), list);
}

// Reads one command per pass, and each case moves at past the bytes it used, or the loop would not
// end. An empty byte, an unknown code or an operand cut short by the end of the code stops the
// listing, and the words gathered so far are returned.
std::string CCompile::ListCode(std::span<const std::uint8_t> code, int list) const {
    // Any list number other than the encode list is read with the decode table.
    const int listIndex = list == fivetone_layout::kEncodeList ? fivetone_layout::kEncodeList
                                                               : fivetone_layout::kDecodeList;
    std::string text;
    std::size_t at = 0;
    while (at < code.size() && code[at] != CMemory::kEmptyByte) {
        const FormatKeyword* entry = FindCode(code[at], listIndex);
        if (entry == nullptr) {
            break;
        }
        const FormatOperand operand = FormatOperand::Of(entry->keyword);
        const std::size_t left = code.size() - at;
        switch (operand.rule) {
            case Rule::kNone:
                AppendWord(text, entry->keyword);
                ++at;
                break;
            case Rule::kNumber:
            case Rule::kNumberThenFormat: {
                const std::size_t size = 1 + operand.ValueSize() + (operand.rule == Rule::kNumber ? 0 : 1);
                if (left < size) {
                    return text;
                }
                unsigned value = operand.ValueSize() == 2 ? Word(code, at + 1) : code[at + 1];
                AppendWord(text, entry->keyword);
                // The raw value is compared before scaling, which could turn 251 into 2510.
                if (operand.upDown && (value == kUp || value == kDown)) {
                    AppendWord(text, value == kUp ? "UP" : "DOWN");
                } else {
                    // A value of 25 in units of ten ms is listed as 250; a tone value of 10605 is
                    // listed as 1060, its last digit dropped.
                    value = operand.scale == Scale::kTenMs   ? value * 10
                            : operand.scale == Scale::kToneHz ? value / 10
                                                               : value;
                    AppendWord(text, std::to_string(value));
                }
                if (operand.rule == Rule::kNumberThenFormat) {
                    AppendWord(text, ReferenceWord(operand.referencedList, code[at + 2]));
                }
                at += size;
                break;
            }
            case Rule::kFormat:
                if (left < 2) {
                    return text;
                }
                AppendWord(text, entry->keyword);
                AppendWord(text, ReferenceWord(operand.referencedList, code[at + 1]));
                at += 2;
                break;
            case Rule::kFrequency: {
                // The byte after the code is skipped and not listed, so the four BCD bytes start
                // at offset 2 and the command takes six in all. The check also ensures that the
                // fixed-size span below gets its four bytes.
                if (left < 2 + kFrequencyBytes) {
                    return text;
                }
                std::string frequency;
                CFrequency::BcdToFrequencyText(
                    frequency, std::span<const std::uint8_t, kFrequencyBytes>(code.subspan(at + 2, kFrequencyBytes)));
                AppendWord(text, entry->keyword);
                AppendWord(text, frequency);
                at += 2 + kFrequencyBytes;
                break;
            }
            case Rule::kSubtone:
                if (left < 3) {
                    return text;
                }
                AppendWord(text, entry->keyword);
                AppendWord(text, SubtoneWord(Word(code, at + 1)));
                at += 3;
                break;
            case Rule::kQuotedText: {
                std::size_t end = at + 1;
                while (end < code.size() && code[end] != 0x00) {
                    ++end;
                }
                AppendWord(text, entry->keyword);
                std::string quoted(1, '\'');
                quoted.append(code.begin() + static_cast<std::ptrdiff_t>(at + 1),
                              code.begin() + static_cast<std::ptrdiff_t>(end));
                quoted += '\'';
                AppendWord(text, quoted);
                // Steps over the 0 byte that ends the text. If there is none, the text took the
                // rest of the code and at lands one past its size, which the loop test with <
                // still treats as the end.
                at = end + 1;
                break;
            }
            case Rule::kToneSet:
                AppendWord(text, entry->keyword);
                AppendWord(text, kToneSetNames[static_cast<std::size_t>(code[at] - kFirstToneSet)]);
                ++at;
                break;
            case Rule::kOption:
                AppendWord(text, entry->keyword);
                AppendWord(text, code[at] == kOption5Tone ? "5TONE" : "FFSK");
                ++at;
                break;
            // Neighbouring codes with the same keyword become one command with one digit word. The
            // first pass finds the entry already in hand, so at moves on by at least one.
            case Rule::kDigitRun: {
                std::string digits;
                for (; at < code.size(); ++at) {
                    const FormatKeyword* digit = FindCode(code[at], listIndex);
                    if (digit == nullptr || digit->keyword != entry->keyword) {
                        break;
                    }
                    digits += digit->descriptor;
                }
                AppendWord(text, entry->keyword);
                AppendWord(text, digits);
                break;
            }
            // A prefix is written just when the group changes: #A, #B, ^K3, ^K4, ^TONE is listed
            // as "#AB^K34^TONE".
            case Rule::kToneSequence: {
                std::string tones;
                std::string group;
                for (; at < code.size(); ++at) {
                    const FormatKeyword* tone = FindCode(code[at], listIndex);
                    if (tone == nullptr || tone->operandKind != FormatKeyword::kToneSequence) {
                        break;
                    }
                    const Tone parts = ToneOf(tone->descriptor);
                    // TONE joins the group key because its prefix is the bare "^": after "^3" the
                    // key changes from "^" to "^TONE", and the prefix is written again.
                    if (parts.prefix + (parts.digit == "TONE" ? "TONE" : "") != group) {
                        tones += parts.prefix;
                        group = parts.prefix + (parts.digit == "TONE" ? "TONE" : "");
                    }
                    tones += parts.digit;
                }
                AppendWord(text, entry->keyword);
                AppendWord(text, tones);
                break;
            }
        }
    }
    return text;
}

}  // namespace Transceiver::Fivetone
