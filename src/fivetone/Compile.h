#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fivetone/FormatKeyword.h"

class QListWidget;
class QWidget;

namespace Transceiver::Fivetone {

// The part of the editor's text an error marks: the compiler sets only its end.
struct CharRange {
    long cpMin = 0;
    long cpMax = 0;
};

// Translates a 5-tone format text into the 52-byte format code of a record and lists a code back
// as text in rows of 50 characters. A compile stops at the first error, reports its number and
// its position in the text, and then leaves the record as it was.
class CCompile {
public:
    static constexpr std::size_t kMaxTextLength = 990;
    static constexpr std::size_t kCodeSize = 52;
    static constexpr std::size_t kMaxCommandBytes = kCodeSize - 1;
    static constexpr std::size_t kRowWidth = 50;

    enum Error : int {
        kOk = 0,
        kUnknownKeyword = 1,
        kCodeFull = 3,
        kBadOperand = 4,
        kOutOfRange = 5,
        kMissingOperand = 6,
        kNoSuchFormat = 7,
        kNoSuchSet = 8,
        kBadToneSequence = 9,
        kMisplacedPrefix = 10,
        kFrequencyRange = 11,
        kEmptyText = 12,
        kSubtoneRange = 13,
        // The text compiled, but the data has no format area to take it.
        kNoFormatArea = 14,
    };

    using Code = std::array<std::uint8_t, kCodeSize>;

    // crcCommands opens the model gate of "CRC", "SYNC", "CKCRC" and "OPT".
    explicit CCompile(bool crcCommands);
    // The gate of the current model.
    CCompile();
    virtual ~CCompile() = default;
    CCompile(const CCompile&) = delete;
    CCompile& operator=(const CCompile&) = delete;

    // Compiles the text (its first 990 characters; the caller has removed the line breaks) into
    // format 0-31 of the encode list (list 0) or the decode list (any other). 0 on success, the
    // record's code then replaced; else the error number, with its position in range.cpMax.
    // A text that compiles while the data has no format area answers kNoFormatArea.
    int CompileFormat(const std::string& text, int format, int list, CharRange& range);
    // The text of the format's code; empty for an empty code or a format the area has not.
    void GetFormatText(std::string& text, int format, int list) const;

    // The compile without a record: the code goes to code only on success.
    int CompileText(const std::string& text, int list, Code& code, long& errorPosition);
    // The listing of any bytes taken as a format code of the list; it reads nothing past them.
    std::string ListCode(std::span<const std::uint8_t> code, int list) const;

    static int GetErrorTextId(int error);
    // Two beeps and an error box with the error's text.
    static void ShowCompileError(QWidget* owner, int error);
    // Adds one item per word the model knows, in table order, with the entry's index in its
    // table as item data; answers how many were added.
    int FillCommandList(QListWidget& list, bool decode) const;

    bool AdmitsCrcCommands() const { return crcCommands_; }

private:
    struct Token {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t size() const { return end - start; }
    };
    struct ToneState;

    const std::vector<FormatKeyword>& Table(int list) const;
    bool IsGated(const FormatKeyword& entry, int list) const;
    const FormatKeyword* FindKeyword(std::string_view word) const;
    bool IsKeyword(const Token& token) const;
    std::string_view View(const Token& token) const;

    // ---- Compiling; every parser answers 0 or an error, whose position it keeps.
    int Fail(int error, std::size_t position);
    bool ReadToken(Token& token);
    bool PeekToken(Token& token);
    std::size_t Free() const { return kMaxCommandBytes - count_; }
    void Write(std::uint8_t byte) { buffer_[count_++] = byte; }
    void WriteWord(unsigned value);
    int CompileCommand();
    int CompileOperand(const FormatKeyword& entry, std::size_t keywordEnd);
    int ReadOperand(const FormatKeyword& entry, std::size_t keywordEnd, Token& token);
    int ParseNumber(const FormatKeyword& entry, std::size_t keywordEnd, Token& token);
    int ParseReference(int referencedList, std::size_t after, std::size_t room);
    int ParseFrequency(const FormatKeyword& entry, std::size_t keywordEnd);
    int ParseSubtone(const FormatKeyword& entry, std::size_t keywordEnd);
    int ParseQuotedText(const FormatKeyword& entry, std::size_t keywordEnd);
    int ParseNamedChoice(const FormatKeyword& entry, std::size_t keywordEnd);
    int ParseToneSequence(std::size_t keywordEnd);
    int ParseToneToken(const Token& token, ToneState& state);
    int ParseDigitRun(const FormatKeyword& entry, std::size_t keywordEnd);
    int InvalidOperand(const Token& token, std::size_t keywordEnd);
    // The step index of the value; a value on none of the steps is cut to a multiple of 5000 Hz.
    std::uint32_t FrequencyStep(std::uint32_t& hz) const;

    // ---- Listing.
    const FormatKeyword* FindCode(std::uint8_t code, int list) const;
    std::string ReferenceWord(int referencedList, std::uint8_t number) const;

    bool crcCommands_;
    std::array<std::uint8_t, 65> buffer_{};
    std::string text_;
    std::size_t position_ = 0;
    std::size_t count_ = 0;
    long errorPosition_ = 0;
    int list_ = 0;
};

}  // namespace Transceiver::Fivetone
