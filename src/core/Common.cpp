/*
 * Converts and tidies the values that go between fixed-width byte fields, typed text and numbers,
 * and answers small questions about the clock, processor, printer and folders. Field helpers write
 * into the caller's memory, while the number helpers parse a text, limit the value and write it
 * back in the same form. The integer paths meet in ClampToInt, so arithmetic done in 64 bits
 * saturates at the ends of int instead of wrapping. No state is kept here: the clock and the
 * printer orientation come from ProcessObjects, the decimal point and date formats from the
 * current C locale, and the vocabulary texts from CLanguage.
 */
#include "core/Common.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <limits>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"

namespace {

// A character's position is its digit value, so the order must match DtmfDigitValue: "*" is 14 and
// "#" is 15. UnpackDigits indexes both alphabets with a nibble, so each needs all 16 characters.
constexpr std::string_view kDtmfDigits = "0123456789ABCD*#";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr char kSpace = ' ';
constexpr std::uint8_t kFullWidthSpaceLead = 0x81;
constexpr std::uint8_t kFullWidthSpaceTrail = 0x40;
constexpr std::uint8_t kEmptyByte = 0xFF;
constexpr std::uint8_t kLowNibble = 0x0F;
constexpr std::uint8_t kHighNibble = 0xF0;
// Past this many decimals a float step means nothing; it only bounds the search.
constexpr int kMaxDecimals = 15;

// Gives a view of the same memory, not a copy, so what is written through it lands in the caller's
// buffer. Bytes past the limit stay untouched.
template <class Span>
Span Limited(Span span) {
    return span.first(std::min(span.size(), CCommon::kMaxFieldLength));
}

// A character outside the DTMF set comes back unchanged; PackDigits then keeps only its low four
// bits.
std::uint8_t DtmfDigitValue(std::uint8_t character) {
    if (character >= '0' && character <= '9') {
        return static_cast<std::uint8_t>(character - '0');
    }
    if (character >= 'A' && character <= 'D') {
        return static_cast<std::uint8_t>(character - 'A' + 10);
    }
    if (character == '*') {
        return 14;
    }
    if (character == '#') {
        return 15;
    }
    return character;
}

// Lower-case letters are not recognised and give 0, like other unknown characters. 0xFF passes
// through, so that after masking it packs as the nibble F, the same as an empty place.
std::uint8_t HexDigitValue(std::uint8_t character) {
    if (character >= '0' && character <= '9') {
        return static_cast<std::uint8_t>(character - '0');
    }
    if (character >= 'A' && character <= 'F') {
        return static_cast<std::uint8_t>(character - 'A' + 10);
    }
    if (character == kEmptyByte) {
        return kEmptyByte;
    }
    return 0;
}

// Removes the trailing run of spaces, walking the text character by character so that a 0x81
// 0x40 pair counts as a full-width space only when it is one whole double-byte character.
bool TrimRight(std::string& text, bool halfWidthToo) {
    std::size_t keep = 0;  // the end of the last character that is not a removable space
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[index]);
        // A lead byte at the very end has no partner; it is handled as a single byte below and
        // kept.
        if (Cp932::IsLeadByte(byte) && index + 1 < text.size()) {
            const auto trail = static_cast<std::uint8_t>(text[index + 1]);
            index += 2;
            if (byte != kFullWidthSpaceLead || trail != kFullWidthSpaceTrail) {
                keep = index;
            }
            continue;
        }
        ++index;
        // Without halfWidthToo a half-width space counts as text, so it also protects full-width
        // spaces that stand before it.
        if (!halfWidthToo || byte != kSpace) {
            keep = index;
        }
    }
    if (keep == text.size()) {
        return false;
    }
    text.resize(keep);
    return true;
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Text that does not start with a number reads as 0, and characters after the digits are ignored.
// strtoll saturates on long input, and ClampToInt then narrows the result.
int ParseInt(const std::string& text) {
    return ClampToInt(std::strtoll(text.c_str(), nullptr, 10));
}

// The step must not be 0; a 0 is taken as 1 so that no division by zero can happen.
int NonZeroStep(int step) {
    return step == 0 ? 1 : step;
}

// Clamps the value to [minimum, maximum] and rounds it toward zero to a multiple of the step.
int ClampInt(int value, int maximum, int minimum, int step) {
    const long long clamped = std::clamp(value, minimum, maximum);
    // The division is done in 64 bits because the lowest int divided by -1 does not fit in an int.
    const long long wide = NonZeroStep(step);
    return ClampToInt(clamped / wide * wide);
}

// Compares with Qt's architecture names exactly; a name outside these three answers false.
bool Is64BitArchitecture(const QString& architecture) {
    return architecture == QLatin1String("x86_64") || architecture == QLatin1String("arm64") ||
           architecture == QLatin1String("ia64");
}

}  // namespace

CCommon& CCommon::Instance() {
    return ProcessObjects::Current().Get<CCommon>();
}

// ---- Digits

int CCommon::PackDigits(std::span<std::uint8_t> buffer, std::string& digits, int mode) {
    const std::span<std::uint8_t> bytes = Limited(buffer);
    // Filling first marks the unused places: an odd number of digits leaves F in the last high
    // nibble, and bytes after it stay 0xFF.
    std::fill(bytes.begin(), bytes.end(), kEmptyByte);
    // Digits beyond what the buffer holds are neither converted nor packed, so the tail of the
    // text stays as characters.
    const std::size_t count = std::min(digits.size(), bytes.size() * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const auto character = static_cast<std::uint8_t>(digits[i]);
        digits[i] = static_cast<char>(mode == kModeDtmf ? DtmfDigitValue(character)
                                                        : HexDigitValue(character));
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The mask keeps an unconverted character from spilling into the neighbouring nibble.
        // Hexadecimal "12A" in two bytes gives 0x21 0xFA and a count of 3.
        const auto value = static_cast<std::uint8_t>(digits[i] & kLowNibble);
        std::uint8_t& byte = bytes[i / 2];
        byte = i % 2 == 0 ? static_cast<std::uint8_t>((byte & kHighNibble) | value)
                          : static_cast<std::uint8_t>((byte & kLowNibble) | (value << 4));
    }
    return static_cast<int>(count);
}

std::string CCommon::UnpackDigits(std::span<const std::uint8_t> packed, int count, int mode) {
    const std::string_view alphabet = mode == kModeDtmf ? kDtmfDigits : kHexDigits;
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // The limit of 255 counts digits here, whereas in PackDigits it counts bytes. A negative count
    // was already turned into 0 and gives an empty text.
    const std::size_t digits = std::min({wanted, kMaxFieldLength, packed.size() * 2});
    std::string text(digits, '\0');
    for (std::size_t i = 0; i < digits; ++i) {
        const std::uint8_t byte = packed[i / 2];
        // Empty places are not skipped: the nibble F comes out as "#" or "F", so the caller's
        // count has to say where the digits end.
        text[i] = alphabet[i % 2 == 0 ? (byte & kLowNibble) : (byte >> 4)];
    }
    return text;
}

// ---- Bytes and fixed-width fields

std::size_t CCommon::XorBuffer(std::span<std::uint8_t> buffer, std::uint8_t key) {
    for (std::uint8_t& byte : buffer) {
        byte ^= key;
    }
    return buffer.size();
}

void CCommon::ReplaceByte(std::span<std::uint8_t> field, std::uint8_t oldByte,
                          std::uint8_t newByte) {
    const std::span<std::uint8_t> bytes = Limited(field);
    std::replace(bytes.begin(), bytes.end(), oldByte, newByte);
}

void CCommon::FillBlankText(std::span<std::uint8_t> field, std::uint8_t fill, std::uint8_t other) {
    const std::span<std::uint8_t> bytes = Limited(field);
    if (bytes.empty()) {
        return;
    }
    // Clears whatever follows a leading NUL. This must come before the blank test: when the other
    // byte is 0, a field that starts with NUL then counts as blank and gets the fill byte.
    if (bytes.front() == '\0') {
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    }
    const bool blank = std::all_of(bytes.begin(), bytes.end(), [other](std::uint8_t byte) {
        return byte == kSpace || byte == other;
    });
    if (blank) {
        std::fill(bytes.begin(), bytes.end(), fill);
    }
}

bool CCommon::CutTrailingSpaces(std::span<std::uint8_t> field) {
    const std::span<std::uint8_t> bytes = Limited(field);
    // Looks at the last byte of the field, not the end of a NUL-terminated text, so a field
    // already ended by NUL padding is left alone.
    if (bytes.empty() || bytes.back() != kSpace) {
        return false;
    }
    std::size_t first = bytes.size() - 1;
    while (first > 0 && bytes[first - 1] == kSpace) {
        --first;
    }
    // Only one byte changes: "AB" and three spaces become "AB", a NUL and two spaces. A field of
    // nothing but spaces gets its NUL at the start.
    bytes[first] = '\0';
    return true;
}

// ---- Strings

bool CCommon::TrimRightSpaces(std::string& text) {
    return TrimRight(text, true);
}

bool CCommon::TrimRightFullWidthSpaces(std::string& text) {
    return TrimRight(text, false);
}

// The view may point into storage owned by the C library, which a later setlocale or localeconv
// call can change, so use it at once and do not keep it.
std::string_view CCommon::DecimalPoint() {
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    return point != nullptr && *point != '\0' ? point : ".";
}

int CCommon::LocalizeDecimalPoint(std::string& text) {
    const std::string_view decimalPoint = DecimalPoint();
    // Built in a second string because a locale's decimal point may be longer than one byte.
    std::string localized;
    localized.reserve(text.size());
    for (const char character : text) {
        if (character == '.') {
            localized += decimalPoint;
        } else {
            localized += character;
        }
    }
    text = std::move(localized);
    return 1;
}

// ---- Numbers typed as text

int CCommon::ClampIntText(std::string& text, int maximum, int minimum, int step) {
    const int value = ParseInt(text);
    // Tested before ClampInt, whose std::clamp needs an ordered range; the step is not applied
    // either.
    if (maximum < minimum) {
        return value;
    }
    const int result = ClampInt(value, maximum, minimum, step);
    text = std::to_string(result);
    return result;
}

int CCommon::ClampIntCString(QString& text, int maximum, int minimum, int step) {
    std::string bytes = Cp932::FromUnicode(text);
    const int result = ClampIntText(bytes, maximum, minimum, step);
    // Written back only when ClampIntText rewrote the bytes; otherwise the typed text is spared
    // the round trip through CP932.
    if (maximum >= minimum) {
        text = Cp932::ToUnicode(bytes);
    }
    return result;
}

double CCommon::ClampFloatText(std::string& text, double maximum, double minimum, double step) {
    // strtod reads the decimal point of the current C locale, as the text was typed.
    const double value = std::strtod(text.c_str(), nullptr);
    if (maximum < minimum) {
        return value;
    }
    const double clamped = std::clamp(value, minimum, maximum);
    double stepSize = std::fabs(step);
    if (stepSize == 0.0 || std::isnan(stepSize)) {
        stepSize = 1.0;
    }
    // Finds how many decimals the step needs by scaling it by ten until it reaches 1. A step of
    // 0.05 gives 2 decimals and a scale of 100, so the rounding can work on whole numbers: 1.23
    // becomes 123, loses the remainder 3 of 5, and is written as "1.20".
    int decimals = 0;
    double scale = 1.0;
    while (stepSize * scale < 1.0 && decimals < kMaxDecimals) {
        ++decimals;
        scale *= 10.0;
    }
    // The 0.01 makes up for products that land just under a whole number: 1.15 times 100 can come
    // out slightly below 115, and trunc alone would give 114.
    const double scaledValue = std::trunc(clamped * scale + 0.01);
    double scaledStep = std::trunc(stepSize * scale + 0.01);
    // A step too small for 15 decimals truncates to 0 here, and fmod by 0 would give NaN.
    if (scaledStep < 1.0) {
        scaledStep = 1.0;
    }
    // fmod keeps the sign of the value, so the rounding goes toward zero like integer division.
    const double result = (scaledValue - std::fmod(scaledValue, scaledStep)) / scale;
    std::array<char, 512> buffer{};
    // Writes the decimal point of the C locale, the same one strtod reads, so the result can be
    // parsed again.
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, result);
    if (written > 0) {
        text.assign(buffer.data(), std::min(static_cast<std::size_t>(written), buffer.size() - 1));
    }
    return result;
}

// ---- Spin buttons

int CCommon::SpinValue(int value, int maximum, int minimum, int step, int direction) {
    const long long up = static_cast<long long>(value) + step;
    const long long down = static_cast<long long>(value) - step;
    if (direction > 0) {
        return value >= minimum && value < maximum ? ClampToInt(up) : minimum;
    }
    if (direction < 0) {
        return value > minimum && value <= maximum ? ClampToInt(down) : maximum;
    }
    return value;
}

// The special value sits between maximum and minimum in the cycle. With 0 to 3 and special -1,
// going up runs 3, -1, 0 and going down runs 0, -1, 3. It is tested first, so its own size does
// not matter.
int CCommon::SpinValueWithSpecial(int value, int maximum, int minimum, int step, int special,
                                  int direction) {
    const long long up = static_cast<long long>(value) + step;
    const long long down = static_cast<long long>(value) - step;
    if (direction > 0) {
        if (value == special) {
            return minimum;
        }
        if (value < maximum) {
            return ClampToInt(up);
        }
        return value == maximum ? special : minimum;
    }
    if (direction < 0) {
        if (value == special) {
            return maximum;
        }
        if (value == minimum) {
            return special;
        }
        return value > minimum ? ClampToInt(down) : maximum;
    }
    return value;
}

// ---- Lookups

int CCommon::MapKeyToValue(int key, std::span<const int> values, std::span<const int> keys) {
    const std::size_t count = std::min(values.size(), keys.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (keys[i] == key) {
            return values[i];
        }
    }
    return -1;
}

// Bytes are compared exactly, so case and trailing spaces count.
int CCommon::FindLanguageTextIndex(std::string_view text, std::span<const int> textNumbers) {
    const CLanguage& language = CLanguage::Instance();
    for (std::size_t i = 0; i < textNumbers.size(); ++i) {
        if (language.GetText(textNumbers[i]) == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CCommon::FindVocabularyIndex(std::string_view text, std::span<const int> textNumbers) {
    if (text.empty() || textNumbers.empty()) {
        return -1;
    }
    const CLanguage& language = CLanguage::Instance();
    int candidate = -1;
    std::size_t candidateLength = 0;
    int sameFirstByte = -1;
    for (std::size_t i = 0; i < textNumbers.size(); ++i) {
        const std::string entry = language.GetText(textNumbers[i]);
        const int index = static_cast<int>(i);
        if (entry == text) {
            // An equal entry wins at once, even after a completion was found; that is why the
            // candidates are only answered after the loop.
            return index;
        }
        // One typed byte is not treated as a beginning. With "Off", "On" and "Auto", "Of"
        // completes to "Off", while "O" falls to the first-byte rule and gives "On", the later
        // one.
        if (text.size() >= 2 && entry.starts_with(text)) {
            // The shortest completion wins; of equal ones the later.
            if (candidate < 0 || entry.size() <= candidateLength) {
                candidate = index;
                candidateLength = entry.size();
            }
        } else if (!entry.empty() && entry.front() == text.front()) {
            sameFirstByte = index;
        }
    }
    return candidate >= 0 ? candidate : sameFirstByte;
}

// ---- System

QDateTime CCommon::GetLocalTime() {
    return ProcessObjects::Current().TheClock().LocalTime();
}

QString CCommon::GetLocalTimeText() {
    return FormatLocalTime(L"%X");
}

QString CCommon::GetLocalDateText() {
    return FormatLocalTime(L"%x");
}

QString CCommon::FormatLocalTime(const wchar_t* format) {
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight.
    const QDateTime now = GetLocalTime();
    const QDate date = now.date();
    const QTime time = now.time();
    std::tm parts{};
    // The tm structure counts years from 1900, and months and days of the year from 0. Qt numbers
    // Sunday 7 where tm wants 0, hence the remainder.
    parts.tm_year = date.year() - 1900;
    parts.tm_mon = date.month() - 1;
    parts.tm_mday = date.day();
    parts.tm_wday = date.dayOfWeek() % 7;
    parts.tm_yday = date.dayOfYear() - 1;
    parts.tm_hour = time.hour();
    parts.tm_min = time.minute();
    parts.tm_sec = time.second();
    // A negative value tells the C library that it is not known whether summer time applies.
    parts.tm_isdst = -1;
    std::array<wchar_t, 128> buffer{};
    // The result is 0 when the text does not fit the buffer, which gives an empty string.
    const std::size_t length = std::wcsftime(buffer.data(), buffer.size(), format, &parts);
    return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length));
}

bool CCommon::IsWin2000OrLater() {
    return true;
}

bool CCommon::IsWow64() {
    // WordSize describes the build and the architecture name the machine it runs on, so a 64-bit
    // build answers false.
    return QSysInfo::WordSize == 32 && Is64BitArchitecture(QSysInfo::currentCpuArchitecture());
}

int CCommon::IsNative64Bit() {
    return Is64BitArchitecture(QSysInfo::currentCpuArchitecture()) ? 1 : 0;
}

int CCommon::GetPrinterOrientation() {
    return ProcessObjects::Current().PrinterOrientation().value_or(1);
}

void CCommon::SetPrinterPortrait() {
    ProcessObjects::Current().SetPrinterOrientation(1);
}

int CCommon::AppendAndCreateFolder(QString& path, const QString& name) {
    if (name.isEmpty()) {
        return 0;
    }
    // The path changes before the folder is checked, so after a failure it already holds the new
    // name; a caller that falls back needs its own copy. QDir::filePath answers an absolute name
    // as it is, without the old path.
    path = QDir(path).filePath(name);
    const QFileInfo folder(path);
    // Checked first because QDir::mkdir reports failure for a folder that already exists.
    if (folder.isDir()) {
        return 1;
    }
    if (folder.exists()) {
        return 0;  // a file of that name is in the way
    }
    // Only the one new level is made: a missing parent is a failure the caller falls back from.
    return QDir().mkdir(path) ? 1 : 0;
}

int CCommon::PumpMessage() {
    // Handlers run inside this call, so state the caller relies on may have changed when it
    // returns.
    QCoreApplication::processEvents();
    return 0;
}
