#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Frequency.h"

// The program's one frequency service. The radio model description stores the served model's
// band and range into it whenever the band limits are applied; every screen converts and checks
// its frequencies through it. Adds frequencies on an arbitrary channel step given in kHz.
class CNetFrequency : public CFrequency {
public:
    static CNetFrequency& Instance();

    // "%.6f" of the radio's receive (0) or transmit (1) minimum.
    std::string GetMinFrequencyText(int transmit) const;

    // The hertz value of a megahertz text rounded down to a whole multiple of the step (a text in
    // kHz written with "."); also written to hz. -1 for an empty text, a value of 0 or out of the
    // 32-bit range, or a step of 0 (hz unchanged).
    static std::int64_t TextToHzOnStep(const std::string& text, std::uint32_t& hz,
                                       const std::string& stepKhzText);

    // 1 when the text's value is a whole multiple of the step (kHz, written with "."); otherwise
    // rewrites the text rounded down to the step with six decimals and answers 0. A text or step
    // that gives no frequency is left alone and answers 1.
    static int AlignToStep(std::string& text, const std::string& stepKhzText);

private:
    // The step in hertz, kept to the 16 bits the radio stores it in; nothing for a step of 0.
    static std::optional<std::uint32_t> StepHz(const std::string& stepKhzText);
};
