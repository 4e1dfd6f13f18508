/*
 * Turns typed megahertz text, 32-bit hertz values, packed decimal bytes and tone codes into one
 * another and checks frequencies against band and radio limits. Text passes through ReadValue to a
 * double, MhzToHz to whole hertz and OnChannelStep to a channel step; the way back divides the
 * hertz by a million and formats the result. The range checks read the limits and band stored in
 * the object, so SetBandLimits has to come before them, while the number and tone helpers are
 * static. Bad input shows as an empty optional, -1, an empty text or an untouched output.
 */
#include "core/Frequency.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"

namespace {

// A double, so that dividing integer hertz by it keeps the fraction of a megahertz.
constexpr double kHzPerMhz = 1'000'000.0;
// One past the largest value a 32-bit hertz field holds.
constexpr double kHzFieldLimit = 4'294'967'296.0;

// Channel steps in hertz.
constexpr std::uint32_t kStep1250 = 1250;
constexpr std::uint32_t kStep2500 = 2500;
constexpr std::uint32_t kStep3125 = 3125;
constexpr std::uint32_t kStep5000 = 5000;

// Band limits of the range check in MHz.
constexpr double kVhfLow = 100.0;
constexpr double kVhfHigh = 280.0;
constexpr double kUhfLow = 327.0;
constexpr double kUhfHigh = 550.0;
constexpr double k800ReceiveLow = 851.0;
constexpr double k800ReceiveHigh = 870.0;
constexpr double k800TransmitLow = 806.0;
constexpr double k800TransmitHigh = 825.0;
constexpr double k900ReceiveLow = 935.0;
constexpr double k900ReceiveHigh = 941.0;
constexpr double k900TransmitLow = 896.0;
constexpr double k900TransmitHigh = 902.0;

// A test frequency's transmit value lies this far below its receive value in the 800 and 900 MHz
// bands.
constexpr double k800DuplexOffsetMhz = 45.0;
constexpr double k900DuplexOffsetMhz = 39.0;

// ---- The tone list: the XT tones with their labels, then the DXT codes.

constexpr std::array<std::string_view, 33> kXtToneTexts = {
    "67.0 (A-14)",  "71.9 (B-12)",  "77.0 (A-15)",  "82.5 (B-11)",  "88.5 (A-16)",
    "94.8 (B-10)",  "100.0 (A-17)", "103.5 (B-09)", "107.2 (A-01)", "110.9 (B-08)",
    "114.8 (A-02)", "118.8 (B-07)", "123.0 (A-03)", "127.3 (B-06)", "131.8 (A-04)",
    "136.5 (B-05)", "141.3 (A-05)", "146.2 (B-04)", "151.4 (A-06)", "156.7 (B-03)",
    "162.2 (A-07)", "167.9 (B-02)", "173.8 (A-08)", "179.9 (B-01)", "186.2 (A-09)",
    "192.8 (B-16)", "203.5 (A-10)", "210.7 (B-15)", "218.1 (A-11)", "225.7 (B-14)",
    "233.6 (A-12)", "241.8 (B-13)", "250.3 (A-13)",
};

constexpr std::array<std::string_view, 83> kDxtToneTexts = {
    "D023", "D025", "D026", "D031", "D032", "D043", "D047", "D051", "D054", "D065", "D071",
    "D072", "D073", "D074", "D114", "D115", "D116", "D125", "D131", "D132", "D134", "D143",
    "D152", "D155", "D156", "D162", "D165", "D172", "D174", "D205", "D223", "D226", "D243",
    "D244", "D245", "D251", "D261", "D263", "D265", "D271", "D306", "D311", "D315", "D331",
    "D343", "D346", "D351", "D364", "D365", "D371", "D411", "D412", "D413", "D423", "D431",
    "D432", "D445", "D464", "D465", "D466", "D503", "D506", "D516", "D532", "D546", "D565",
    "D606", "D612", "D624", "D627", "D631", "D632", "D654", "D662", "D664", "D703", "D712",
    "D723", "D731", "D732", "D734", "D743", "D754",
};

// 33 + 83 = 116. ToneListEntry indexes both tables without a bounds check of its own and relies on
// this sum.
static_assert(kXtToneTexts.size() + kDxtToneTexts.size() == CFrequency::kToneListCount);

constexpr char kDxtPrefix = 'D';
constexpr std::size_t kDxtDigitCount = 3;
constexpr int kOctalBase = 8;
// Nine bits, exactly three octal digits: the highest code, D777, is 511.
constexpr std::uint16_t kDxtValueMask = 0x1FF;
constexpr double kTenthsPerUnit = 10.0;
// Follows a listed tone's value: "88.5 (A-16)".
constexpr std::string_view kToneLabelSeparator = " (";

std::string OffText() { return CLanguage::Instance().GetText(CFrequency::kOffText); }

// Entry n (1-116) of the tone list with the locale's decimal point.
std::string ToneListEntry(int number) {
    // The number has to be 1-116 already. Number 34 gives index 33, just past the XT tones, and so
    // the first DXT entry, D023.
    const auto index = static_cast<std::size_t>(number - 1);
    std::string text(index < kXtToneTexts.size() ? kXtToneTexts[index]
                                                 : kDxtToneTexts[index - kXtToneTexts.size()]);
    // The tables are written with a point, but snprintf and strtod follow the locale; without this
    // step ToneCodeToText would find no label under a comma locale.
    CCommon::LocalizeDecimalPoint(text);
    return text;
}

std::string FormatDouble(const char* format, double value) {
    // The first call only measures. The second needs one more byte for the terminating zero, which
    // the last resize cuts off again.
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// "%9.6f" of a value in MHz.
std::string FormatMhzColumn(double mhz) { return FormatDouble("%9.6f", mhz); }

std::string FormatOneDecimal(double value) { return FormatDouble("%.1f", value); }

}  // namespace

// ---- Band and range.

void CFrequency::SetBandLimits(double receiveMaximum, double receiveMinimum,
                               double transmitMaximum, double transmitMinimum, int band) {
    // Each maximum comes before its minimum, and all four are doubles, so swapped arguments would
    // compile without complaint.
    receiveMaximum_ = receiveMaximum;
    receiveMinimum_ = receiveMinimum;
    transmitMaximum_ = transmitMaximum;
    transmitMinimum_ = transmitMinimum;
    band_ = band;
}

CFrequency::Range CFrequency::RadioRange(int transmit) const {
    if (transmit == kTransmit) {
        return {transmitMinimum_, transmitMaximum_};
    }
    return {receiveMinimum_, receiveMaximum_};
}

CFrequency::Range CFrequency::BandRange(int transmit, int band0Upper) const {
    const bool isTransmit = transmit == kTransmit;
    switch (band_) {
    case kBandVhf:
        // Only the upper limit can come from the radio; the lower one stays at 100 MHz.
        return {kVhfLow, band0Upper == 1 ? RadioRange(transmit).high : kVhfHigh};
    case kBandUhf:
    case kBand351:
        return {kUhfLow, kUhfHigh};
    case kBand800:
        return isTransmit ? Range{k800TransmitLow, k800TransmitHigh}
                          : Range{k800ReceiveLow, k800ReceiveHigh};
    case kBand900:
        return isTransmit ? Range{k900TransmitLow, k900TransmitHigh}
                          : Range{k900ReceiveLow, k900ReceiveHigh};
    default:
        // No band stored yet: the radio's own range is all there is to check against.
        return RadioRange(transmit);
    }
}

// ---- Number texts.

std::optional<double> CFrequency::ReadValue(const std::string& text) {
    // Empty and unreadable texts are kept apart: "" gives nothing, "abc" gives 0, and "465.5 x"
    // gives 465.5 because strtod stops at the first character it can't use.
    if (text.empty()) {
        return std::nullopt;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::optional<std::uint32_t> CFrequency::MhzToHz(double mhz) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(mhz > 0.0 && mhz <= kMaxMhz)) {
        return std::nullopt;
    }
    // The cast truncates, so the added half does the rounding. A product that lands just under
    // 465037500 still becomes 465037500, and 0.0000004 MHz reaches only 0.9 and is refused below.
    const double hz = mhz * kHzPerMhz + 0.5;
    if (hz < 1.0 || hz >= kHzFieldLimit) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(hz);
}

std::string CFrequency::FormatSixDecimals(double value) { return FormatDouble("%.6f", value); }

// ---- Conversions.

std::uint32_t CFrequency::OnChannelStep(std::uint32_t hz, int stepType) const {
    const bool usesQuarterSteps = stepType == kBandVhf || stepType == kBand800 ||
                                  stepType == kBand900;
    std::vector<std::uint32_t> steps;
    if (stepType == kBandVhf) {
        steps = {kStep2500, kStep3125};
        // With the flag set, 150001250 Hz stays as it is; without it, the value is on neither
        // remaining step and drops to 150000000.
        if (stepFlag_ != 0) {
            steps.push_back(kStep1250);
        }
    } else if (usesQuarterSteps) {
        steps = {kStep3125};
    } else {
        steps = {kStep3125, kStep5000};
    }
    for (const std::uint32_t step : steps) {
        if (hz % step == 0) {
            return hz;
        }
    }
    // Rounding uses a single step and goes down, not to the nearest channel: in UHF 465004000 Hz
    // becomes 465000000, although 465003125 lies closer.
    const std::uint32_t roundingStep = usesQuarterSteps ? kStep3125 : kStep5000;
    return hz - hz % roundingStep;
}

std::optional<std::uint32_t> CFrequency::HzOnStepOf(double mhz, int stepType) const {
    const std::optional<std::uint32_t> hz = MhzToHz(mhz);
    if (!hz) {
        return std::nullopt;
    }
    return OnChannelStep(*hz, stepType);
}

std::int64_t CFrequency::TextToHz(const std::string& text, std::uint32_t& hz,
                                  int stepType) const {
    const std::optional<double> value = ReadValue(text);
    if (!value) {
        return -1;
    }
    const std::optional<std::uint32_t> onStep = HzOnStepOf(*value, stepType);
    if (!onStep) {
        return -1;
    }
    // Written only after both checks, so a failed call leaves the caller's value alone. The 64-bit
    // result keeps -1 distinct from any 32-bit hertz value.
    hz = *onStep;
    return hz;
}

int CFrequency::CheckFrequencyRange(std::string& text, int transmit, int band0Upper) const {
    const std::optional<double> read = ReadValue(text);
    if (!read) {
        return 1;
    }
    double value = *read;
    const Range band = BandRange(transmit, band0Upper);
    const Range radio = RadioRange(transmit);
    int inRange = 1;
    // The band decides whether the value is replaced, but the replacement is the radio's limit.
    // For a UHF radio of 440-470 MHz, 600 becomes 470 and answers 0, 500 is kept and also answers
    // 0, and 450 answers 1.
    if (value > band.high) {
        value = radio.high;
        inRange = 0;
    } else if (value < band.low) {
        value = radio.low;
        inRange = 0;
    } else if (value > radio.high || value < radio.low) {
        inRange = 0;
    }
    // Rewritten even when nothing was wrong, so "450" comes back as "450.000000".
    text = FormatSixDecimals(value);
    return inRange;
}

void CFrequency::FormatHz(std::string& output, std::uint32_t hz) {
    if (hz != kUnsetHz) {
        output = FormatMhzColumn(hz / kHzPerMhz);
    }
}

void CFrequency::FormatOffsetFrequency(std::uint32_t hz, double offsetMhz, std::string& output) {
    if (hz != kUnsetHz && hz != 0) {
        output = FormatMhzColumn(hz / kHzPerMhz + offsetMhz);
    }
}

void CFrequency::BcdToFrequencyText(std::string& output, std::span<const std::uint8_t, 4> bytes) {
    constexpr std::uint8_t kEmpty = 0xFF;
    constexpr std::size_t kWholeDigits = 3;
    constexpr std::string_view kNibbleDigits = "0123456789ABCDEF";
    constexpr unsigned kNibbleBits = 4;
    constexpr std::uint8_t kNibbleMask = 0x0F;
    if (bytes[0] == kEmpty && bytes[1] == kEmpty && bytes[2] == kEmpty && bytes[3] == kEmpty) {
        return;
    }
    std::string digits;
    // Walks from the last byte to the first: 50 37 50 46 in hexadecimal gives the digits 46503750
    // and the text "465.03750". A nibble above 9 shows up as a letter.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        digits += kNibbleDigits[static_cast<std::size_t>(*byte >> kNibbleBits)];
        digits += kNibbleDigits[static_cast<std::size_t>(*byte & kNibbleMask)];
    }
    std::string text = digits.substr(0, kWholeDigits) + "." + digits.substr(kWholeDigits);
    CCommon::LocalizeDecimalPoint(text);
    // The decimal point ends the run of zeros at the latest, so "000.12500" becomes ".12500" and
    // the text is never erased whole.
    text.erase(0, text.find_first_not_of('0'));
    output = text;
}

// ---- The test frequency table (the table itself is kept in model/FrequencyTables.cpp).

std::uint32_t CFrequency::DerivedTestTransmitHz(std::uint32_t receiveHz, int stepType) const {
    double mhz = receiveHz / kHzPerMhz;
    // The step type picks the offset while the stored band picks the limits below, so both have to
    // mean the same band. A receive value of 855 MHz gives 810; bands other than 800 and 900
    // transmit on the receive value.
    if (stepType == kBand800) {
        mhz -= k800DuplexOffsetMhz;
    } else if (stepType == kBand900) {
        mhz -= k900DuplexOffsetMhz;
    }
    const Range band = BandRange(kTransmit, 0);
    const Range radio = RadioRange(kTransmit);
    if (mhz > band.high) {
        mhz = radio.high;
    } else if (mhz < band.low) {
        mhz = radio.low;
    }
    // Limits that were never set clamp the value to 0, which MhzToHz refuses, and the entry stays
    // unset.
    return HzOnStepOf(mhz, stepType).value_or(kUnsetHz);
}


int CFrequency::ShowOutOfRangeWarning(QWidget* owner, int which) {
    return CMessage::Instance().ShowWarningId(
        owner, which == kTransmit ? kTransmitOutOfRangeText : kReceiveOutOfRangeText);
}

// ---- Tones.

void CFrequency::NormalizeToneText(std::string& text) {
    if (text.empty()) {
        return;
    }
    if (text.front() == kDxtPrefix) {
        // Missing digits count as "0", as characters below "0" do.
        std::string digits = text.substr(1, kDxtDigitCount);
        digits.resize(kDxtDigitCount, '0');
        for (char& digit : digits) {
            // "D189" becomes "D177", and a fourth digit was already cut off by substr. Only a
            // capital D gets here; "d023" is read as a number and ends as 67.0.
            digit = digit < '0' ? '0' : (digit > '7' ? '7' : digit);
        }
        text = kDxtPrefix + digits;
        return;
    }
    // Clamped while still a double, so that no typed value can overflow on the way to a code.
    double tenths = ReadValue(text).value_or(0.0) * kTenthsPerUnit;
    if (!(tenths >= kMinXtTenths)) {
        tenths = kMinXtTenths;
    } else if (tenths > kMaxXtTenths) {
        tenths = kMaxXtTenths;
    }
    // Cuts to one decimal instead of rounding: 88.57 becomes 88.5.
    text = FormatOneDecimal(std::trunc(tenths) / kTenthsPerUnit);
}

std::uint16_t CFrequency::ToneTextToCode(std::string& text) {
    // Has to come before normalising, which would take the "off" text for a tone and force it into
    // a valid one.
    if (text == OffText()) {
        text.clear();
    }
    NormalizeToneText(text);
    if (text.empty()) {
        return kToneOff;
    }
    if (text.front() == kDxtPrefix) {
        int value = 0;
        for (std::size_t index = 1; index <= kDxtDigitCount; ++index) {
            // NormalizeToneText has left exactly three digits of 0-7, so no length check is
            // needed. D023 gives 2 * 8 + 3 = 19 and the code 0x2813.
            value = value * kOctalBase + (text[index] - '0');
        }
        return static_cast<std::uint16_t>(kDxtBase + value);
    }
    // A label does no harm, as reading stops at the space: "88.5 (A-16)" gives 885.
    return static_cast<std::uint16_t>(ReadValue(text).value_or(0.0) * kTenthsPerUnit + 0.5);
}

std::string CFrequency::ToneCodeToText(std::uint16_t code) {
    // Tested first because 0xFFFF also has the DXT flag bit set.
    if (code == kToneOff) {
        return OffText();
    }
    if ((code & kDxtFlag) != 0) {
        std::array<char, 8> text{};
        std::snprintf(text.data(), text.size(), "%c%03o", kDxtPrefix,
                      static_cast<unsigned>(code & kDxtValueMask));
        return text.data();
    }
    const std::string tone = FormatOneDecimal(code / kTenthsPerUnit);
    // A listed tone is shown with its label; the value must be the entry's whole number, so
    // that 67.9 never picks "167.9 (B-02)".
    const std::string prefix = tone + std::string(kToneLabelSeparator);
    for (int number = 1; number <= kToneListCount; ++number) {
        std::string entry = ToneListEntry(number);
        if (entry.starts_with(prefix)) {
            return entry;
        }
    }
    // A tone outside the list, such as code 680, is shown bare as "68.0".
    return tone;
}

std::string CFrequency::GetToneTextByIndex(int index) {
    if (index == 0) {
        return OffText();
    }
    if (index < 1 || index > kToneListCount) {
        return {};
    }
    return ToneListEntry(index);
}
