#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/SharedTextNumbers.h"

class QWidget;

// Frequencies as the radio keeps them (unsigned 32-bit hertz, 0xFFFFFFFF unset) and as the user
// sees them (megahertz text with up to six decimals, written with the decimal point of the
// current C locale). Checks values against the radio's range and the channel steps of its band,
// keeps the test and tuning frequency tables of the image, knows the fixed channel lists of the
// radio's channel plans and converts the XT/DXT tone codes. Texts are CP932 bytes.
//
// The core is below the model: the members that read the image's tables or ask the radio model
// (the test and tuning frequency tables, the fixed channel lists) are defined in
// model/FrequencyTables.cpp, so nothing in this folder includes a model header.
class CFrequency {
public:
    // Bands, as the radio model description numbers them.
    static constexpr int kBandVhf = 0;
    static constexpr int kBandUhf = 1;
    static constexpr int kBand800 = 2;
    static constexpr int kBand900 = 3;
    static constexpr int kBand351 = 4;

    // Directions of a frequency pair.
    static constexpr int kReceive = 0;
    static constexpr int kTransmit = 1;

    static constexpr std::uint32_t kUnsetHz = 0xFFFFFFFF;
    // The largest megahertz value a 32-bit hertz field can hold.
    static constexpr double kMaxMhz = 4294.967295;

    static constexpr int kTestFrequencyCount = 16;
    static constexpr int kTuningFrequencyCount = 5;

    // A fixed-list text such as "465.03750".
    static constexpr int kFrequencyTextLength = 9;

    // Tone codes of the radio data.
    static constexpr std::uint16_t kToneOff = 0xFFFF;
    static constexpr std::uint16_t kDxtFlag = 0x2000;
    static constexpr std::uint16_t kDxtBase = 0x2800;
    static constexpr int kMinXtTenths = 670;
    static constexpr int kMaxXtTenths = 2541;
    static constexpr int kToneListCount = 116;

    static constexpr int kOffText = text_number::kOffValue;
    static constexpr int kReceiveOutOfRangeText = 10026016;
    static constexpr int kTransmitOutOfRangeText = 10026017;

    CFrequency() = default;
    virtual ~CFrequency() = default;
    CFrequency(const CFrequency&) = default;
    CFrequency& operator=(const CFrequency&) = default;

    // ---- Band and range.

    // 1 allows the 1250 Hz step in band 0 (the "step" command-line word).
    void SetStepFlag(int flag) { stepFlag_ = flag; }
    int GetStepFlag() const { return stepFlag_; }

    // The radio's receive and transmit range in MHz and its band.
    void SetBandLimits(double receiveMaximum, double receiveMinimum, double transmitMaximum,
                       double transmitMinimum, int band);
    int GetBand() const { return band_; }

    // ---- Conversions.

    // The hertz value of a megahertz text on the channel steps of the step type (the band),
    // rounded down to a step when it is on none; also written to hz. -1 for an empty text, a
    // value of 0 or one that does not fit 32 bits (hz unchanged).
    std::int64_t TextToHz(const std::string& text, std::uint32_t& hz, int stepType) const;

    // Puts the text's value into the radio's range of the direction (transmit 1) and rewrites it
    // with six decimals: 1 inside the range, 0 outside it. An empty text answers 1 untouched.
    // In band 0 the upper limit is 280 MHz, or the radio's maximum when band0Upper is 1.
    int CheckFrequencyRange(std::string& text, int transmit, int band0Upper) const;

    // "%9.6f" of the value in MHz; the output is left alone for an unset value.
    static void FormatHz(std::string& output, std::uint32_t hz);
    // "%9.6f" of the value in MHz plus the offset; the output is left alone for an unset value
    // or 0.
    static void FormatOffsetFrequency(std::uint32_t hz, double offsetMhz, std::string& output);
    // Eight packed decimal digits (last byte most significant, high nibble first) as
    // "ddd.ddddd" without leading zeros; four 0xFF bytes leave the output alone.
    static void BcdToFrequencyText(std::string& output, std::span<const std::uint8_t, 4> bytes);

    // ---- The test frequency table (entries 0-15) of the image.

    // Range-checks the text (it may be rewritten) and stores its value in that direction of the
    // entry; a receive value also gives the entry a transmit value when it has none. 1 stored
    // inside the range, -1 stored outside it, 0 not a frequency: that value becomes unset, and
    // for a receive text the transmit value too (the entry is empty).
    int SetTestFrequency(int entry, int transmit, std::string& text, int stepType);
    // Writes "%9.6f" of the value, or leaves the output alone when it is unset. Answers 1.
    int FormatTestFrequency(int entry, int transmit, std::string& output) const;
    int IsTestFrequencySet(int entry, int transmit) const;
    // 1 when any entry has a receive value; otherwise refills the table with the model's
    // defaults and answers 0.
    int EnsureTestFrequencies();

    // ---- The tuning frequency table (entries 0-4) of the image, on the model's band steps.

    int SetTuningFrequency(int entry, int transmit, std::string& text);
    int FormatTuningFrequency(int entry, int transmit, std::string& output) const;
    int IsTuningFrequencySet(int entry, int transmit) const;

    // The receive (which 0) or transmit (which 1) out-of-range warning box.
    static int ShowOutOfRangeWarning(QWidget* owner, int which);

    // ---- Fixed channel lists of the model's channel plans (texts localised).

    // The index of the text, cut to the fixed-list text length, in the applicable analog or
    // digital list; -1 when absent.
    static int FindFixedChannelIndex(std::string_view text, int analog);
    // Entries of the analog list, the digital VHF/UHF list and the digital 351 MHz list; empty
    // for an index outside the list.
    static std::string GetAnalogChannelFrequencyText(int index);
    static std::string GetDigitalChannelFrequencyText(int index);
    static std::string GetDigital351ChannelFrequencyText(int index);
    // A text found in the applicable list gets its channel label, " (A01)", " (D01)" or
    // " (S01)", in place of the filler zeros a "%9.6f" text has after the list's five decimals;
    // every significant digit stays. Any other text is left alone.
    static void AppendFixedChannelLabel(std::string& text, int analog);

    // ---- XT and DXT tones.

    // The "off" text becomes empty and the text is normalised in place; 0xFFFF for an empty
    // text, 0x2800 plus the three octal digits for "Dooo", else the XT tone in tenths of a hertz.
    static std::uint16_t ToneTextToCode(std::string& text);
    // The "off" text, "Dooo", or the XT tone with one decimal and its label when it is listed.
    static std::string ToneCodeToText(std::uint16_t code);
    // "Dooo" with its digits forced into 0-7, or an XT tone clamped to 67.0-254.1 with one
    // decimal; an empty text stays empty.
    static void NormalizeToneText(std::string& text);
    // 0 the "off" text, 1-116 the tone list entries; empty for any other index.
    static std::string GetToneTextByIndex(int index);

    // ---- Number texts shared by the frequency helpers.

    // The value of a number text read with the current locale's decimal point, as far as it
    // reads; nothing for an empty text, 0 for a text that is no finite number.
    static std::optional<double> ReadValue(const std::string& text);
    // The hertz value of a megahertz value, rounded half up; nothing unless 0 < v <= kMaxMhz
    // and the result is above 0 Hz.
    static std::optional<std::uint32_t> MhzToHz(double mhz);
    // "%.6f" of a value.
    static std::string FormatSixDecimals(double value);

protected:
    struct Range {
        double low = 0.0;
        double high = 0.0;
    };

    // The radio's own range of a direction.
    Range RadioRange(int transmit) const;
    // The band's range of a direction used by the range check.
    Range BandRange(int transmit, int band0Upper) const;

private:
    // The hertz value put on the steps of the step type.
    std::uint32_t OnChannelStep(std::uint32_t hz, int stepType) const;
    std::optional<std::uint32_t> HzOnStepOf(double mhz, int stepType) const;
    // The transmit value a test frequency gets from its receive value.
    std::uint32_t DerivedTestTransmitHz(std::uint32_t receiveHz, int stepType) const;

    int stepFlag_ = 0;
    int band_ = -1;
    double receiveMinimum_ = 0.0;
    double receiveMaximum_ = 0.0;
    double transmitMinimum_ = 0.0;
    double transmitMaximum_ = 0.0;
};
