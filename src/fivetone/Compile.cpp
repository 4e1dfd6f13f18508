/*
 * Turns the words of a five-tone format text into code bytes. CompileText resets the shared
 * cursor, byte count, error position and buffer, then hands each command to CompileCommand, which
 * finds the keyword in the encode or decode table and lets CompileOperand pick the parser for its
 * operand. The parsers read words through ReadToken and PeekToken and append bytes with Write; the
 * first to fail records its position through Fail, and its error number travels back up unchanged.
 * Only a complete success leaves the buffer: CompileText copies it out, and CompileFormat places
 * it in the record in memory.
 */
#include "fivetone/Compile.h"

#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "fivetone/FormatNameText.h"
#include "fivetone/FormatOperand.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"

namespace Transceiver::Fivetone {

namespace {

using Rule = FormatOperand::Rule;
using Scale = FormatOperand::Scale;

constexpr char kBlank = ' ';
constexpr char kQuote = '\'';
// A longer word is rejected as an unknown keyword without searching the table.
constexpr std::size_t kMaxTokenLength = 8;
constexpr std::size_t kMaxNameLength = fivetone_layout::kFormatNameSize;
// These two take the place of the number byte when an operand is given as a direction instead of
// digits.
constexpr std::uint8_t kUp = 251;
constexpr std::uint8_t kDown = 252;
// Bytes already written plus the quoted characters may reach 48; the keyword's code and the
// closing zero then bring the total to 50, inside the 51 bytes open to commands.
constexpr std::size_t kTextFitLimit = 48;
constexpr unsigned kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;

// The tone-set names "TSET" takes, in the order they are tried, with the code each writes.
struct NamedCode {
    std::string_view name;
    std::uint8_t code;
};
// Two of the names are listed with and without their hyphen and share a code, so "ZVEI-2" and
// "ZVEI2" both write 160.
constexpr std::array<NamedCode, 14> kToneSets{{
    {"ZVEI", 153}, {"CCIR", 154}, {"EEA", 155}, {"PZVEI", 156}, {"DZVEI", 157},
    {"PCCIR", 158}, {"PDZVEI", 159}, {"ZVEI-2", 160}, {"EIA", 161}, {"Natel", 162},
    {"AP-369", 163}, {"Vorlane", 164}, {"ZVEI2", 160}, {"AP369", 163},
}};
constexpr std::array<NamedCode, 2> kOptions{{{"5TONE", 127}, {"FFSK", 129}}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// The word starts with the input, over the input's length, in any letter case.
bool StartsWord(std::string_view word, std::string_view input) {
    return input.size() <= word.size() && SameWord(word.substr(0, input.size()), input);
}

bool IsHexDigit(char c) {
    const char upper = Upper(c);
    return IsDigit(c) || (upper >= 'A' && upper <= 'F');
}

// A number token: digits, and with decimals allowed at most one '.' or ',' followed by at most
// one digit. Answers the significant digits before the separator, or -1 when the token breaks
// the rule.
int SignificantDigits(std::string_view token, bool decimal) {
    // A second separator ends up in the fraction, where it fails the digit test. "007.5" answers 1
    // and ".5" answers 0, because leading zeros and the fraction do not count towards the digit
    // limit.
    const std::size_t separator = token.find_first_of(".,");
    const std::string_view whole = token.substr(0, separator);
    if (!std::all_of(whole.begin(), whole.end(), IsDigit)) {
        return -1;
    }
    if (separator != std::string_view::npos) {
        const std::string_view fraction = token.substr(separator + 1);
        if (!decimal || fraction.size() > 1 || !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
            return -1;
        }
    }
    const std::size_t firstSignificant = whole.find_first_not_of('0');
    return firstSignificant == std::string_view::npos ? 0
                                                      : static_cast<int>(whole.size() - firstSignificant);
}

// The value of digits with at most one '.' or ',' (both read as the decimal point), whatever the
// locale: the number is read up to the first character that is not part of it.
double DecimalValue(std::string_view token) {
    std::string text(token);
    std::replace(text.begin(), text.end(), ',', '.');
    // Stays 0 when the text does not begin with a number.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The text starts with the word, in any letter case.
bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && SameWord(text.substr(0, word.size()), word);
}

// The channel steps of a frequency by their step byte '0' + index.
constexpr std::array<std::uint32_t, 8> kStepHz{1250, 2500, 5000, 6250, 7500, 10000, 12500, 15000};

}  // namespace

// The tone sequence being read: its group and what the next character must be.
struct CCompile::ToneState {
    enum class Expect { kFree, kHexDigit, kGroupLetter, kGroupDigit };
    std::string_view group = "#";  // "#" the hex group, else the group's letters after '^'
    Expect expect = Expect::kFree;
};

// The gate is fixed here for the life of the object; a compiler built from the current model does
// not follow a later change of model.
CCompile::CCompile(bool crcCommands) : crcCommands_(crcCommands) {}

CCompile::CCompile() : CCompile(CRadioModel::Instance().HasFivetoneCrcCommands()) {}

const std::vector<FormatKeyword>& CCompile::Table(int list) const {
    return list == fivetone_layout::kEncodeList ? EncodeKeywordTable() : DecodeKeywordTable();
}

// A gated entry behaves as if it were not in the table: FindKeyword does not return it and
// FillCommandList does not offer it. Each list has its own pair of gated words.
bool CCompile::IsGated(const FormatKeyword& entry, int list) const {
    if (crcCommands_) {
        return false;
    }
    const bool encode = list == fivetone_layout::kEncodeList;
    return encode ? entry.keyword == "CRC" || entry.keyword == "SYNC"
                  : entry.keyword == "CKCRC" || entry.keyword == "OPT";
}

// The whole word must match, in any letter case, within the table of the list being compiled.
// CompileText therefore has to set list_ before any lookup.
const FormatKeyword* CCompile::FindKeyword(std::string_view word) const {
    if (word.size() > kMaxTokenLength) {
        return nullptr;
    }
    for (const FormatKeyword& entry : Table(list_)) {
        if (!IsGated(entry, list_) && SameWord(entry.keyword, word)) {
            return &entry;
        }
    }
    return nullptr;
}

// The view points into text_, so it holds only until the next CompileText replaces that string.
std::string_view CCompile::View(const Token& token) const {
    return std::string_view(text_).substr(token.start, token.size());
}

bool CCompile::IsKeyword(const Token& token) const { return FindKeyword(View(token)) != nullptr; }

// Lets a parser record where it stopped and return the error in one expression. The position is an
// offset into text_, mostly the end of the offending word, since callers use it as the end of the
// marked range.
int CCompile::Fail(int error, std::size_t position) {
    errorPosition_ = static_cast<long>(position);
    return error;
}

// Only the blank separates words. On success the token holds at least one character, which is why
// parsers may look at its first character unchecked; at the end of the text the token is left as
// it was and the answer is false.
bool CCompile::ReadToken(Token& token) {
    while (position_ < text_.size() && text_[position_] == kBlank) {
        ++position_;
    }
    if (position_ >= text_.size()) {
        return false;
    }
    token.start = position_;
    token.end = std::min(text_.find(kBlank, position_), text_.size());
    position_ = token.end;
    return true;
}

// Lets a parser with an open-ended operand look at the next word and leave it in place when it
// belongs to the next command.
bool CCompile::PeekToken(Token& token) {
    const std::size_t saved = position_;
    const bool found = ReadToken(token);
    position_ = saved;
    return found;
}

// High byte first: 885 is 0x0375 and is written as 03 75.
void CCompile::WriteWord(unsigned value) {
    Write(static_cast<std::uint8_t>((value >> kByteBits) & kByteMask));
    Write(static_cast<std::uint8_t>(value & kByteMask));
}

// ---- The compile.

int CCompile::CompileText(const std::string& text, int list, Code& code, long& errorPosition) {
    list_ = list == fivetone_layout::kEncodeList ? fivetone_layout::kEncodeList
                                                 : fivetone_layout::kDecodeList;
    // Characters past the limit are dropped without an error, so positions refer to the shortened
    // text.
    text_ = text.substr(0, kMaxTextLength);
    position_ = 0;
    count_ = 0;
    errorPosition_ = 0;
    // Bytes that no command fills keep the empty value. Commands can use at most 51 of the 52
    // bytes, so the last one always stays empty.
    buffer_.fill(CMemory::kEmptyByte);
    int result = text_.find_first_not_of(kBlank) == std::string::npos ? Fail(kEmptyText, 0) : kOk;
    Token token;
    // Each pass consumes at least the keyword, so the loop ends; trailing blanks make PeekToken
    // answer false.
    while (result == kOk && PeekToken(token)) {
        result = CompileCommand();
    }
    errorPosition = errorPosition_;
    // After an error the buffer may hold half a command, so code is left untouched.
    if (result == kOk) {
        std::copy_n(buffer_.begin(), code.size(), code.begin());
    }
    return result;
}

int CCompile::CompileFormat(const std::string& text, int format, int list, CharRange& range) {
    Code code{};
    long position = 0;
    const int result = CompileText(text, list, code, position);
    // Set on success too, where it is 0; cpMin is left to the caller.
    range.cpMax = position;
    if (result != kOk) {
        return result;
    }
    const std::span<std::uint8_t> record = fivetone_layout::FormatRecord(
        CMemory::Instance().Sections().FivetoneFormatBlock, format, list);
    if (record.empty()) {
        // The text is sound, but there is nowhere to store its code: the caller must not take
        // that for a stored format.
        return kNoFormatArea;
    }
    // Only the code bytes of the record are replaced; the rest of the record stays as it was.
    std::ranges::copy(code, record.begin() + fivetone_layout::kFormatCodeOffset);
    return kOk;
}

// Expects a word to be waiting, which the PeekToken in CompileText has just confirmed. The tests
// run in a fixed order: an overlong word is unknown even when the code is full, but with a full
// code a shorter word reports kCodeFull before it is looked up.
int CCompile::CompileCommand() {
    Token token;
    ReadToken(token);
    if (token.size() > kMaxTokenLength) {
        return Fail(kUnknownKeyword, token.end);
    }
    // Guarantees the one free byte that a command without an operand writes below with no check of
    // its own.
    if (count_ >= kMaxCommandBytes) {
        return Fail(kCodeFull, token.end);
    }
    const FormatKeyword* entry = FindKeyword(View(token));
    if (entry == nullptr) {
        return Fail(kUnknownKeyword, token.end);
    }
    if (entry->operandKind == FormatKeyword::kNoOperand) {
        Write(entry->code);
        return kOk;
    }
    return CompileOperand(*entry, token.end);
}

// Chooses the parser by the operand rule of the keyword. Most parsers write the keyword's code
// followed by the value, but tone sets, options, digit runs and tone sequences write only codes
// that stand for the choice itself, so the keyword leaves no byte of its own.
int CCompile::CompileOperand(const FormatKeyword& entry, std::size_t keywordEnd) {
    const FormatOperand operand = FormatOperand::Of(entry.keyword);
    Token number;
    switch (operand.rule) {
        case Rule::kNumber:
            return ParseNumber(entry, keywordEnd, number);
        case Rule::kNumberThenFormat: {
            const int result = ParseNumber(entry, keywordEnd, number);
            // The number parser has already written the code and the value; the reference adds one
            // more byte, and its errors without a word to mark point to the end of the number.
            return result != kOk ? result : ParseReference(operand.referencedList, number.end, 1);
        }
        case Rule::kFormat:
            // Tested for the whole command before the code is written, since ParseReference is
            // only asked to check its own byte.
            if (Free() < operand.room) {
                return Fail(kCodeFull, keywordEnd);
            }
            Write(entry.code);
            return ParseReference(operand.referencedList, keywordEnd, 1);
        case Rule::kFrequency:
            return ParseFrequency(entry, keywordEnd);
        case Rule::kSubtone:
            return ParseSubtone(entry, keywordEnd);
        case Rule::kQuotedText:
            return ParseQuotedText(entry, keywordEnd);
        case Rule::kToneSet:
        case Rule::kOption:
            return ParseNamedChoice(entry, keywordEnd);
        case Rule::kDigitRun:
            return ParseDigitRun(entry, keywordEnd);
        case Rule::kToneSequence:
            return ParseToneSequence(keywordEnd);
        case Rule::kNone:
            break;
    }
    Write(entry.code);
    return kOk;
}

// Tells a forgotten operand from a wrong one. If the word is itself a keyword, the operand was
// left out and the mark ends at the command's keyword; otherwise the word is marked as a bad
// operand.
int CCompile::InvalidOperand(const Token& token, std::size_t keywordEnd) {
    return IsKeyword(token) ? Fail(kMissingOperand, keywordEnd) : Fail(kBadOperand, token.end);
}

// The operand's room, then its first word: an error when the code has no room for the command
// or the text ends after the keyword.
int CCompile::ReadOperand(const FormatKeyword& entry, std::size_t keywordEnd, Token& token) {
    // Nothing has been written yet, and a full code is reported ahead of a missing operand.
    if (Free() < FormatOperand::Of(entry.keyword).room) {
        return Fail(kCodeFull, keywordEnd);
    }
    return ReadToken(token) ? static_cast<int>(kOk) : Fail(kMissingOperand, keywordEnd);
}

// Checks the form first, then the count of significant digits, then the range, and writes only
// when all three pass. The token is handed back because a format reference may follow and needs
// the number's end for its errors.
int CCompile::ParseNumber(const FormatKeyword& entry, std::size_t keywordEnd, Token& token) {
    const FormatOperand operand = FormatOperand::Of(entry.keyword);
    if (const int result = ReadOperand(entry, keywordEnd, token); result != kOk) {
        return result;
    }
    const std::string_view text = View(token);
    const int digits = SignificantDigits(text, operand.decimal);
    if (digits < 0) {
        // Any leading part of the two words will do, so "U" counts as "UP" and "DO" as "DOWN". A
        // word that is a keyword is excluded, so that it is reported as a missing operand instead.
        if (operand.upDown && !IsKeyword(token) && (StartsWord("UP", text) || StartsWord("DOWN", text))) {
            Write(entry.code);
            Write(StartsWord("UP", text) ? kUp : kDown);
            return kOk;
        }
        return InvalidOperand(token, keywordEnd);
    }
    if (digits > operand.digits) {
        return Fail(kOutOfRange, token.end);
    }
    const double value = DecimalValue(text);
    if (value < operand.minimum || value > operand.maximum) {
        return Fail(kOutOfRange, token.end);
    }
    Write(entry.code);
    const auto whole = static_cast<unsigned>(value);
    switch (operand.scale) {
        case Scale::kByte:
            Write(static_cast<std::uint8_t>(whole));
            break;
        case Scale::kTenMs:
            // Rounded to the nearest ten: 124 writes 12 and 125 writes 13.
            Write(static_cast<std::uint8_t>((whole + 5) / 10));
            break;
        case Scale::kWord:
            WriteWord(whole);
            break;
        case Scale::kToneHz:
            // Rounded to a whole number before the multiplication, so a fraction never reaches the
            // last digit: 1060.4 becomes 1060 and writes 10600, bytes 29 68.
            WriteWord(static_cast<unsigned>(value + 0.5) * 10);
            break;
    }
    return kOk;
}

// Resolves a format name to its index in the referenced list. The names are read from memory at
// compile time and only the index is stored, so a later renaming leaves compiled code pointing at
// the same slot. The first matching format wins, and records without a name are passed over.
int CCompile::ParseReference(int referencedList, std::size_t after, std::size_t room) {
    if (Free() < room) {
        return Fail(kCodeFull, after);
    }
    Token token;
    if (!ReadToken(token)) {
        return Fail(kMissingOperand, after);
    }
    const std::string_view name = View(token);
    const std::span<std::uint8_t> area = CMemory::Instance().Sections().FivetoneFormatBlock;
    // A name too long to be stored skips the search and ends at the error below.
    for (int format = 0; name.size() <= kMaxNameLength && format < fivetone_layout::kFormatCount;
         ++format) {
        const std::string target =
            ReferenceName(fivetone_layout::FormatRecord(area, format, referencedList));
        if (!target.empty() && SameFormatName(target, name)) {
            Write(static_cast<std::uint8_t>(format));
            return kOk;
        }
    }
    return Fail(kNoSuchFormat, token.end);
}

// Writes the keyword's code, a step character and four bytes of packed digits. The text is checked
// for form, then for the fixed 100 to 550 MHz limits, and only then fitted to the band and to a
// channel step.
int CCompile::ParseFrequency(const FormatKeyword& entry, std::size_t keywordEnd) {
    constexpr double kLowestMhz = 100;
    constexpr double kHighestMhz = 550;
    constexpr double kHzPerMhz = 1e6;
    constexpr std::uint32_t kDigitPairs = 4;
    Token token;
    if (const int result = ReadOperand(entry, keywordEnd, token); result != kOk) {
        return result;
    }
    const std::string_view text = View(token);
    const std::size_t separator = text.find_first_of(".,");
    const bool wellFormed =
        std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.' || c == ','; }) &&
        (separator == std::string_view::npos || text.find_first_of(".,", separator + 1) == std::string_view::npos);
    if (!wellFormed) {
        return InvalidOperand(token, keywordEnd);
    }
    double mhz = DecimalValue(text);
    if (mhz < kLowestMhz || mhz > kHighestMhz) {
        return Fail(kFrequencyRange, token.end);
    }
    // Outside the band's outer limits the value becomes the band's lowest or highest frequency.
    std::string checked = CFrequency::FormatSixDecimals(mhz);
    // The check works on text and may rewrite it, so the value is read back from the string
    // afterwards.
    CNetFrequency::Instance().CheckFrequencyRange(checked, 0, 0);
    mhz = std::strtod(checked.c_str(), nullptr);
    // Adding a half rounds to the nearest hertz; the product may otherwise fall just below the
    // whole number and lose one.
    auto hz = static_cast<std::uint32_t>(mhz * kHzPerMhz + 0.5);
    // Has to come before the digits are formed, because it may lower hz to a value that lies on a
    // step.
    const std::uint32_t stepIndex = FrequencyStep(hz);
    Write(entry.code);
    Write(static_cast<std::uint8_t>('0' + stepIndex));
    // Eight decimal digits of the value in tens of hertz, two a byte, last pair first.
    std::uint32_t tens = hz / 10;
    // 433462500 Hz gives 43346250 tens of hertz, written as 50 62 34 43.
    for (std::uint32_t pair = 0; pair < kDigitPairs; ++pair) {
        const std::uint32_t twoDigits = tens % 100;
        Write(static_cast<std::uint8_t>((twoDigits / 10) << 4 | (twoDigits % 10)));
        tens /= 100;
    }
    return kOk;
}

// Stores either a tone in tenths of a hertz or a D code in one word. 88.5 becomes 885. "D023" is
// octal 19, plus 0x0800 and 0x2000, giving 0x2813; "D023I" gives 0xA813. Tones end at 2541, below
// 0x2000, so the two kinds cannot collide.
int CCompile::ParseSubtone(const FormatKeyword& entry, std::size_t keywordEnd) {
    constexpr double kLowestHz = 67.0;
    constexpr double kHighestHz = 254.1;
    constexpr unsigned kDcsBase = 0x0800;
    constexpr unsigned kDcsNormal = 0x2000;
    constexpr unsigned kDcsInverted = 0xA000;
    constexpr std::size_t kDcsDigits = 3;
    constexpr std::size_t kDcsLength = 1 + kDcsDigits;
    Token token;
    if (const int result = ReadOperand(entry, keywordEnd, token); result != kOk) {
        return result;
    }
    const std::string_view text = View(token);
    unsigned value = 0;
    if (Upper(text[0]) == 'D') {
        // A word with D and no digit after it may be the next command's keyword, so InvalidOperand
        // decides between missing and bad.
        if (text.size() < 2 || !IsDigit(text[1])) {
            return InvalidOperand(token, keywordEnd);
        }
        // Exactly three octal digits are required; "D02" and "D028" both end as a range error.
        for (std::size_t digit = 1; digit <= kDcsDigits; ++digit) {
            if (digit >= text.size() || !IsOctalDigit(text[digit])) {
                return Fail(kSubtoneRange, token.end);
            }
            value = value * 8 + static_cast<unsigned>(text[digit] - '0');
        }
        // Without a suffix the code counts as normal. Only one character may follow the digits, so
        // "D023NX" is refused.
        const char kind = text.size() > kDcsLength ? Upper(text[kDcsLength]) : 'N';
        if ((kind != 'N' && kind != 'I') || text.size() > kDcsLength + 1) {
            return InvalidOperand(token, keywordEnd);
        }
        value += kDcsBase + (kind == 'I' ? kDcsInverted : kDcsNormal);
    } else {
        if (!std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.' || c == ','; })) {
            return InvalidOperand(token, keywordEnd);
        }
        const double hz = DecimalValue(text);
        // A zero, or text with no digits such as a lone separator, is a bad operand rather than a
        // value out of range.
        if (hz == 0) {
            return InvalidOperand(token, keywordEnd);
        }
        if (hz < kLowestHz || hz > kHighestHz) {
            return Fail(kSubtoneRange, token.end);
        }
        value = static_cast<unsigned>(hz * 10 + 0.5);
    }
    Write(entry.code);
    WriteWord(value);
    return kOk;
}

// The quoted text may contain blanks, so the first word serves only to find the opening quote; the
// end is searched for in the whole text and the cursor is moved there by hand.
int CCompile::ParseQuotedText(const FormatKeyword& entry, std::size_t keywordEnd) {
    const FormatOperand operand = FormatOperand::Of(entry.keyword);
    Token token;
    if (const int result = ReadOperand(entry, keywordEnd, token); result != kOk) {
        return result;
    }
    // The text ends at the first quote followed by a blank or by the end of the text.
    const auto closingQuote = [this](std::size_t from) {
        for (std::size_t at = from; at < text_.size(); ++at) {
            if (text_[at] == kQuote && (at + 1 == text_.size() || text_[at + 1] == kBlank)) {
                return at;
            }
        }
        return std::string::npos;
    };
    // Without an opening quote the command fails either way; what follows only extends the mark to
    // a later closing quote, if there is one, so that the whole intended text is covered.
    if (text_[token.start] != kQuote) {
        if (text_[token.end - 1] == kQuote) {
            return Fail(kBadOperand, token.end);
        }
        const std::size_t quote = closingQuote(token.start);
        return Fail(kBadOperand, quote != std::string::npos ? quote + 1 : token.end);
    }
    // Starts one past the opening quote so that a quote standing alone cannot close itself.
    const std::size_t close = closingQuote(token.start + 1);
    if (close == std::string::npos) {
        return Fail(kBadOperand, token.end);
    }
    const std::string_view inner = std::string_view(text_).substr(token.start + 1, close - token.start - 1);
    // A quote inside the text is refused: in 'A'B' the second quote is followed by B and does not
    // close, so it is found here.
    if (inner.find(kQuote) != std::string_view::npos) {
        return Fail(kBadOperand, close + 1);
    }
    if (inner.empty()) {
        return Fail(kMissingOperand, keywordEnd);
    }
    // A limit of 0 means the keyword sets none of its own.
    if (operand.maxTextLength != 0 && inner.size() > operand.maxTextLength) {
        return Fail(kCodeFull, close + 1);
    }
    // With 40 bytes written 8 characters still fit, and a longer text is marked up to the end of
    // its eighth character.
    const std::size_t fits = kTextFitLimit - count_;
    if (inner.size() > fits) {
        return Fail(kCodeFull, token.start + 1 + fits);
    }
    Write(entry.code);
    for (const char c : inner) {
        Write(static_cast<std::uint8_t>(c));
    }
    // The zero marks the end of the characters within the code.
    Write(0x00);
    // ReadToken stopped at the first blank; without this the remaining words of the text would be
    // compiled as commands.
    position_ = close + 1;
    return kOk;
}

// Only the choice's code is written. Names are tried before the keyword test, so a name on the
// list is accepted even if it is spelled like a keyword.
int CCompile::ParseNamedChoice(const FormatKeyword& entry, std::size_t keywordEnd) {
    Token token;
    if (const int result = ReadOperand(entry, keywordEnd, token); result != kOk) {
        return result;
    }
    const std::span<const NamedCode> names = FormatOperand::Of(entry.keyword).rule == Rule::kToneSet
                                                 ? std::span<const NamedCode>(kToneSets)
                                                 : std::span<const NamedCode>(kOptions);
    for (const NamedCode& named : names) {
        if (SameWord(named.name, View(token))) {
            Write(named.code);
            return kOk;
        }
    }
    return IsKeyword(token) ? Fail(kMissingOperand, keywordEnd) : Fail(kNoSuchSet, token.end);
}

// Writes one byte per digit, the first code plus the digit less one: "13 2" writes first, first +
// 2 and first + 1. The run may spread over several words.
int CCompile::ParseDigitRun(const FormatKeyword& entry, std::size_t keywordEnd) {
    const std::uint8_t firstCode = FormatOperand::Of(entry.keyword).firstCode;
    const auto isDigitRun = [this](const Token& token) {
        const std::string_view text = View(token);
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '8'; });
    };
    Token token;
    if (!ReadToken(token) || IsKeyword(token)) {
        return Fail(kMissingOperand, keywordEnd);
    }
    if (!isDigitRun(token)) {
        return Fail(kBadOperand, token.end);
    }
    do {
        for (std::size_t at = token.start; at < token.end; ++at) {
            // Room is checked per digit, so the error points to the first one that no longer fits.
            if (Free() < 1) {
                return Fail(kCodeFull, at);
            }
            Write(static_cast<std::uint8_t>(firstCode + (text_[at] - '1')));
        }
        // A later word that is no digit run is the next command.
        if (!PeekToken(token) || IsKeyword(token) || !isDigitRun(token)) {
            return kOk;
        }
        ReadToken(token);
    } while (true);
}

// Takes every word up to the next keyword or the end of the text. The state lives across words, so
// "^K 1 2" reads like "^K12".
int CCompile::ParseToneSequence(std::size_t keywordEnd) {
    ToneState state;
    std::size_t lastEnd = keywordEnd;
    Token token;
    while (PeekToken(token) && !IsKeyword(token)) {
        ReadToken(token);
        if (const int result = ParseToneToken(token, state); result != kOk) {
            return result;
        }
        lastEnd = token.end;
    }
    // Fails when no word followed the keyword, or when the text stops after a '#' or '^' or a
    // group name whose tone is still due.
    if (lastEnd == keywordEnd || state.expect != ToneState::Expect::kFree) {
        return Fail(kBadToneSequence, lastEnd);
    }
    return kOk;
}

// Walks the word character by character. A prefix selects a group, which then stays in force:
// "1A^K34#5" writes the tones "#1", "#A", "^K3", "^K4" and "#5". Prefix and group characters move
// on with continue; a tone falls out of the switch to the common write below.
int CCompile::ParseToneToken(const Token& token, ToneState& state) {
    using Expect = ToneState::Expect;
    const bool decode = list_ != fivetone_layout::kEncodeList;
    // The code of the tone whose table descriptor is prefix + digit.
    const auto writeTone = [this](const std::string& descriptor, std::size_t at) {
        if (Free() < 1) {
            return Fail(kCodeFull, at);
        }
        // The keyword table decides which tones the list has, so a well-formed tone without an
        // entry is still an error, marked at its own place.
        for (const FormatKeyword& entry : Table(list_)) {
            if (entry.operandKind == FormatKeyword::kToneSequence && SameWord(entry.descriptor, descriptor)) {
                Write(entry.code);
                return static_cast<int>(kOk);
            }
        }
        return Fail(kBadToneSequence, at);
    };
    static constexpr std::array<std::string_view, 7> kGroups{"RX", "TX", "K", "Q", "U", "V", "M"};
    constexpr std::string_view kToneGroup = "TONE";
    const std::string_view text = View(token);
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        const std::size_t where = token.start + at;
        switch (state.expect) {
            case Expect::kGroupLetter: {
                const std::string_view rest = text.substr(at);
                if (StartsWithWord(rest, kToneGroup)) {
                    // The encode list has no such group; in the decode list the name itself writes
                    // a code, without waiting for a digit.
                    if (!decode) {
                        return Fail(kBadToneSequence, token.end);
                    }
                    if (const int result = writeTone("^TONE", where); result != kOk) {
                        return result;
                    }
                    state.group = kToneGroup;
                    state.expect = Expect::kFree;
                    at += kToneGroup.size();
                    continue;
                }
                const auto group = std::find_if(kGroups.begin(), kGroups.end(),
                                                [rest](std::string_view g) { return StartsWithWord(rest, g); });
                if (group == kGroups.end()) {
                    return Fail(kMisplacedPrefix, token.end);
                }
                state.group = *group;
                state.expect = Expect::kGroupDigit;
                at += group->size();
                continue;
            }
            case Expect::kHexDigit:
                // A second '#' in a row is a misplaced prefix, while any other unsuitable
                // character is a bad sequence.
                if (c == '#') {
                    return Fail(kMisplacedPrefix, token.end);
                }
                if (!IsHexDigit(c) && !(decode && c == '*')) {
                    return Fail(kBadToneSequence, token.end);
                }
                state.group = "#";
                break;
            case Expect::kGroupDigit:
                if (c < '1' || c > '8') {
                    return Fail(kBadToneSequence, token.end);
                }
                break;
            case Expect::kFree:
                if (c == '^') {
                    state.expect = Expect::kGroupLetter;
                    ++at;
                    continue;
                }
                if (c == '#') {
                    state.group = "#";
                    state.expect = Expect::kHexDigit;
                    ++at;
                    continue;
                }
                // The hex group takes hex digits, and '*' in the decode list only; the other
                // groups take 1 to 8.
                if (state.group == "#" ? !IsHexDigit(c) && !(decode && c == '*') : c < '1' || c > '8') {
                    return Fail(kBadToneSequence, token.end);
                }
                break;
        }
        // c is a tone of the current group; the digits of "^TONE" store nothing.
        state.expect = Expect::kFree;
        if (state.group != kToneGroup) {
            std::string prefix(1, state.group == "#" ? '#' : '^');
            if (state.group != "#") {
                prefix += state.group;
            }
            if (const int result = writeTone(prefix + Upper(c), where); result != kOk) {
                return result;
            }
        }
        ++at;
    }
    return kOk;
}

// Returns the index of the first candidate step that divides the frequency, trying larger steps
// first. The parameter is changed when none fits, and the caller must encode the changed value.
std::uint32_t CCompile::FrequencyStep(std::uint32_t& hz) const {
    constexpr std::uint32_t kBandStepIndices[] = {6, 5, 3, 2};
    constexpr std::uint32_t kLastSearchIndex = 2;
    const CRadioModel& model = CRadioModel::Instance();
    std::vector<std::uint32_t> candidates;
    // Outside VHF the steps tried are 12500, 10000, 6250 and 5000 Hz. On VHF the list runs down
    // from 6250 or 7500 Hz, depending on the radio type, and the step flag extends it to 1250 Hz.
    if (model.GetBand() != CRadioModel::kBandVhf) {
        candidates.assign(std::begin(kBandStepIndices), std::end(kBandStepIndices));
    } else {
        const bool fine = CNetFrequency::Instance().GetStepFlag() != 0;
        std::uint32_t top = model.GetRadioType() == CRadioModel::kPortableRadio ? 3 : 4;
        std::uint32_t bottom = fine ? 0 : 1;
        if (model.HasFivetoneStepLimit()) {
            top = 3;
            bottom = fine ? 0 : 2;
        }
        // The decrement sits in the condition so that the unsigned index can reach 0 and still end
        // the loop.
        for (std::uint32_t index = top + 1; index-- > bottom;) {
            candidates.push_back(index);
        }
    }
    for (const std::uint32_t index : candidates) {
        if (hz % kStepHz[index] == 0) {
            return index;
        }
    }
    // On no step: the value is cut to 5000 Hz and takes the largest step down to 5000 that
    // divides it.
    hz -= hz % kStepHz[kLastSearchIndex];
    for (const std::uint32_t index : candidates) {
        if (index >= kLastSearchIndex && hz % kStepHz[index] == 0) {
            return index;
        }
    }
    return kLastSearchIndex;
}

// ---- Errors and the command list.

int CCompile::GetErrorTextId(int error) {
    switch (error) {
        case kUnknownKeyword:
        case kEmptyText:
            return 10150076;
        case kCodeFull:
            return 10150077;
        case kBadOperand:
            return 10150078;
        case kOutOfRange:
            return 10150079;
        case kMissingOperand:
            return 10150080;
        case kNoSuchFormat:
            return 10150081;
        case kNoSuchSet:
            return 10150082;
        case kBadToneSequence:
            return 10150083;
        case kMisplacedPrefix:
            return 10150084;
        case kFrequencyRange:
            return 10150085;
        case kSubtoneRange:
            return 10150086;
        case kNoFormatArea:
            return 10150101;
        default:
            return 10150073;
    }
}

void CCompile::ShowCompileError(QWidget* owner, int error) {
    QApplication::beep();
    QApplication::beep();
    CMessage::Instance().ShowErrorId(owner, GetErrorTextId(error), CMessage::kErrorCaption);
}

// Appends to whatever the list already holds.
int CCompile::FillCommandList(QListWidget& list, bool decode) const {
    const int listIndex = decode ? fivetone_layout::kDecodeList : fivetone_layout::kEncodeList;
    const std::vector<FormatKeyword>& table = Table(listIndex);
    int added = 0;
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (IsGated(table[index], listIndex)) {
            continue;
        }
        auto* item = new QListWidgetItem(QString::fromLatin1(table[index].ListText()));
        // Skipped entries make rows and table indexes drift apart, so the index travels with the
        // item: if entry 3 is the first one gated, row 3 carries index 4.
        item->setData(Qt::UserRole, static_cast<int>(index));
        // The list widget takes ownership of the item.
        list.addItem(item);
        ++added;
    }
    return added;
}

}  // namespace Transceiver::Fivetone
