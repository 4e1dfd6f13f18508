/*
 * Rounds frequencies down to a channel step and formats the band minimum. Both step operations
 * turn the step into whole hertz with StepHz and the megahertz text into hertz with ReadValue and
 * MhzToHz, then work on integers, so the remainder is exact. A missing value at any stage ends the
 * operation before its output is touched.
 */
#include "core/NetFrequency.h"

#include "core/Common.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr double kHzPerKhz = 1000.0;
constexpr double kHzPerMhz = 1'000'000.0;
// The radio keeps a channel step in 16 bits.
constexpr std::uint32_t kStepFieldMask = 0xFFFF;
// No step is wider than the whole 32-bit hertz range.
constexpr double kMaxStepKhz = CFrequency::kMaxMhz * 1000.0;

}  // namespace

CNetFrequency& CNetFrequency::Instance() {
    return ProcessObjects::Current().Get<CNetFrequency>();
}

// Any value other than kTransmit reads the receive range.
std::string CNetFrequency::GetMinFrequencyText(int transmit) const {
    return FormatSixDecimals(RadioRange(transmit == kTransmit ? kTransmit : kReceive).low);
}

std::optional<std::uint32_t> CNetFrequency::StepHz(const std::string& stepKhzText) {
    // Step texts come from the program's own tables, written with ".".
    std::string localized = stepKhzText;
    CCommon::LocalizeDecimalPoint(localized);
    const double stepKhz = ReadValue(localized).value_or(0.0);
    // Written as a negated range test so that NaN is refused too.
    if (!(stepKhz > 0.0 && stepKhz <= kMaxStepKhz)) {
        return std::nullopt;
    }
    // Adding 0.5 rounds to the nearest hertz: "6.25" gives 6250. The mask can leave 0, as 65.536
    // kHz does (65536), and the test below keeps that out of the callers' modulo.
    const auto step = static_cast<std::uint32_t>(stepKhz * kHzPerKhz + 0.5) & kStepFieldMask;
    if (step == 0) {
        return std::nullopt;
    }
    return step;
}

std::int64_t CNetFrequency::TextToHzOnStep(const std::string& text, std::uint32_t& hz,
                                           const std::string& stepKhzText) {
    const std::optional<std::uint32_t> step = StepHz(stepKhzText);
    const std::optional<double> value = ReadValue(text);
    if (!step || !value) {
        return -1;
    }
    const std::optional<std::uint32_t> exact = MhzToHz(*value);
    if (!exact) {
        return -1;
    }
    // With a step of 6250, 450005000 Hz has a remainder of 5000 and becomes 450000000.
    hz = *exact - *exact % *step;
    return hz;
}

int CNetFrequency::AlignToStep(std::string& text, const std::string& stepKhzText) {
    const std::optional<std::uint32_t> step = StepHz(stepKhzText);
    const std::optional<double> value = ReadValue(text);
    if (!step || !value) {
        return 1;
    }
    const std::optional<std::uint32_t> hz = MhzToHz(*value);
    // A value already on the step keeps its text as typed, without reformatting to six decimals.
    if (!hz || *hz % *step == 0) {
        return 1;
    }
    text = FormatSixDecimals((*hz - *hz % *step) / kHzPerMhz);
    return 0;
}
