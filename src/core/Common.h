#pragma once

#include <QDateTime>
#include <QString>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingItemDesc.h"

// Small helpers every screen uses. One process-wide object without data: it exists from program
// load to exit and is reached through Instance(), but none of its operations keeps state between
// calls, so every operation is a static member (CCommon::PackDigits(...)). Texts are CP932 bytes.
class CCommon {
public:
    static CCommon& Instance();

    // The longest field, digit count or buffer the byte helpers work on; longer spans are cut.
    static constexpr std::size_t kMaxFieldLength = 255;
    static constexpr int kModeDtmf = 1;  // any other mode is hexadecimal

    // ---- Digits: two digits to a byte, the first in the low nibble; an empty byte is 0xFF.

    // Fills the buffer (up to 255 bytes) with 0xFF, converts the first (at most twice the buffer
    // size) characters of the text into digit values in place and packs them. Answers the number
    // of digits packed.
    static int PackDigits(std::span<std::uint8_t> buffer, std::string& digits, int mode);
    // The text of count digits (up to 255, and no more than the bytes hold), low nibble first.
    static std::string UnpackDigits(std::span<const std::uint8_t> packed, int count, int mode);

    // ---- Bytes and fixed-width fields.

    // XORs every byte with the key; answers the length.
    static std::size_t XorBuffer(std::span<std::uint8_t> buffer, std::uint8_t key);
    static void ReplaceByte(std::span<std::uint8_t> field, std::uint8_t oldByte,
                            std::uint8_t newByte);
    // A field starting with NUL becomes all NUL; then a field of nothing but spaces and the other
    // byte becomes all fill bytes.
    static void FillBlankText(std::span<std::uint8_t> field, std::uint8_t fill, std::uint8_t other);
    // When the field's last byte is a space, the first space of that trailing run becomes NUL.
    static bool CutTrailingSpaces(std::span<std::uint8_t> field);

    // ---- Strings.

    // Removes trailing half-width and full-width (0x81 0x40) spaces in any mix.
    static bool TrimRightSpaces(std::string& text);
    static bool TrimRightFullWidthSpaces(std::string& text);
    // The decimal point of the current C locale; "." when the locale names none.
    static std::string_view DecimalPoint();
    // Every "." becomes the decimal point of the current C locale. Answers 1.
    static int LocalizeDecimalPoint(std::string& text);

    // ---- Numbers typed as text. With maximum < minimum the text is left as typed and the parsed
    // value answered; otherwise the value is clamped, rounded toward zero to a multiple of the
    // step, written back and answered. A step of 0 is taken as 1.

    static int ClampIntText(std::string& text, int maximum, int minimum, int step);
    static int ClampIntCString(QString& text, int maximum, int minimum, int step);
    static double ClampFloatText(std::string& text, double maximum, double minimum, double step);

    // ---- Spin buttons: direction > 0 up, < 0 down, 0 no change.

    static int SpinValue(int value, int maximum, int minimum, int step, int direction);
    static int SpinValueWithSpecial(int value, int maximum, int minimum, int step, int special,
                                    int direction);

    // ---- Lookups.

    // The value at the index of the first key equal to the key; -1 when none is.
    static int MapKeyToValue(int key, std::span<const int> values, std::span<const int> keys);
    // The index of the first text number whose language text equals the text; -1 when none does.
    static int FindLanguageTextIndex(std::string_view text, std::span<const int> textNumbers);
    // The combo vocabulary entry a typed text means (equal, shortest completion, or last entry
    // with the same first byte); -1 when none. Takes the entries' text numbers, in entry order.
    static int FindVocabularyIndex(std::string_view text, std::span<const int> textNumbers);
    // The same over the entries of a table of one-byte settings (an array, vector or span of
    // PackedComboVocabularyEntry). A template, so that an empty "{}" still means no text numbers.
    template <class Entries>
    requires std::same_as<std::ranges::range_value_t<Entries>, PackedComboVocabularyEntry>
    static int FindVocabularyIndex(std::string_view text, const Entries& entries) {
        std::vector<int> textNumbers;
        for (const PackedComboVocabularyEntry& entry : entries) {
            textNumbers.push_back(entry.textNumber);
        }
        return FindVocabularyIndex(text, std::span<const int>(textNumbers));
    }

    // ---- System.

    static QDateTime GetLocalTime();
    // The local time in the C library's locale time format ("%X").
    static QString GetLocalTimeText();
    // The local date in the C library's locale date format ("%x").
    static QString GetLocalDateText();
    static bool IsWin2000OrLater();
    // True when a 32-bit build runs on a 64-bit processor.
    static bool IsWow64();
    // 1 when the processor is a 64-bit one (x86_64, arm64, ia64).
    static int IsNative64Bit();
    // Whether the print-item selection offers the technician settings; not on this model.
    static bool HasTechnicianPrint() { return false; }
    // 1 portrait, 2 landscape; 1 while no printer was chosen.
    static int GetPrinterOrientation();
    static void SetPrinterPortrait();
    // The path becomes path/name; 1 when that folder exists or was created, else 0.
    static int AppendAndCreateFolder(QString& path, const QString& name);
    // Handles pending events once, between the steps of the radio protocol. Answers 0.
    static int PumpMessage();

private:
    // The local date and time formatted by the C library's wide-character strftime, which gives
    // the locale's texts as characters whatever encoding the locale writes them in.
    static QString FormatLocalTime(const wchar_t* format);
};
