/*
 * Builds the sound of an alert tone as an 8-bit mono PCM wave in memory and works out when the
 * next repetition is due. The steps arrive as pairs of bytes, a frequency and then a duration.
 * AllocateWaveBuffer sizes the buffer and MakeToneWave, called next with the same steps, fills it
 * and writes the header. Each sounding step is made by MakeSineSamples, which shapes the sine with
 * Amplitude and then silences its tail.
 */
#include "rules/keys_scan_alerts/AlertTestDlgRules.h"

#include <algorithm>
#include <cmath>

#include "platform/ByteOrder.h"
#include "platform/WaveLayout.h"

namespace {

using Rules = CAlertTestDlgRules;

using namespace wavelayout;

constexpr std::uint16_t kMono = 1;
constexpr std::uint16_t kOneByteFrames = 1;
constexpr std::uint16_t kEightBits = 8;

// A duration byte counts 10 ms; the sample count is worked out in single precision, as always.
constexpr float kDurationBytesPerSecond = 100.0f;
constexpr int kStoredUnit = 10;
constexpr int kTimerSlackMs = 15;
constexpr int kMsPerSecond = 1000;

// The sine: the phase constant is the one the tones were always made with, not the full pi.
constexpr float kDegreesPerTurn = 360.0f;
constexpr float kPi = 3.141592f;
constexpr float kDegreesPerHalfTurn = 180.0f;
constexpr float kMiddle = 128.0f;

// The fade: 50 samples in and 100 out on steps long enough, a third of the step otherwise.
constexpr int kFullAmplitude = 50;
constexpr int kLongStepSamples = 150;
constexpr int kFadeInSamples = 50;
constexpr int kFadeOutSamples = 100;
constexpr int kShortFadeDivisor = 3;

// The array has five elements because of the literal's terminating zero; only the four letters go
// into the wave.
void PutTag(std::span<std::uint8_t> wave, std::size_t offset, const char (&tag)[5]) {
    std::copy_n(tag, 4, wave.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutHeader(std::span<std::uint8_t> wave, std::uint32_t sampleBytes) {
    using byteorder::WriteLe16;
    using byteorder::WriteLe32;
    PutTag(wave, kRiffTag, "RIFF");
    WriteLe32(wave, kRiffSize, sampleBytes + kRiffSizeBeyondData);
    PutTag(wave, kWaveTag, "WAVE");
    PutTag(wave, kFormatTag, "fmt ");
    WriteLe32(wave, kFormatSize, kFormatChunkSize);
    WriteLe16(wave, kFormatCode, kPcm);
    WriteLe16(wave, kChannels, kMono);
    // Both names must stay qualified: wavelayout::kSampleRate is the offset of the header field,
    // Rules::kSampleRate the rate written there.
    WriteLe32(wave, wavelayout::kSampleRate, Rules::kSampleRate);
    // With one channel of one byte per sample, the byte rate equals the sample rate.
    WriteLe32(wave, kByteRate, Rules::kSampleRate);
    WriteLe16(wave, kBlockAlign, kOneByteFrames);
    WriteLe16(wave, kBitsPerSample, kEightBits);
    PutTag(wave, kDataTag, "data");
    WriteLe32(wave, kDataSize, sampleBytes);
}

}  // namespace

int CAlertTestDlgRules::StepSampleCount(std::uint8_t duration) {
    if (duration == 0) {
        return 0;
    }
    const float samples = static_cast<float>(duration) / kDurationBytesPerSecond *
                          static_cast<float>(kSampleRate);
    // The fraction is cut off, not rounded. A duration of 50 is half a second and gives half of
    // kSampleRate samples.
    return static_cast<int>(samples);
}

std::size_t CAlertTestDlgRules::ToneSampleCount(std::span<const std::uint8_t> steps) {
    std::size_t count = 0;
    // A last byte without a partner is ignored. MakeToneWave walks the pairs with the same
    // condition, which keeps its writes within the size counted here.
    for (std::size_t step = 0; step + 1 < steps.size(); step += 2) {
        count += static_cast<std::size_t>(StepSampleCount(steps[step + 1]));
    }
    return count;
}

std::vector<std::uint8_t> CAlertTestDlgRules::AllocateWaveBuffer(
    std::span<const std::uint8_t> steps) {
    const std::size_t samples = ToneSampleCount(steps);
    if (samples == 0) {
        return {};
    }
    // Starts out as silence; the header bytes hold that value too until MakeToneWave writes them.
    return std::vector<std::uint8_t>(kHeaderSize + samples, kSilence);
}

bool CAlertTestDlgRules::MakeToneWave(std::span<const std::uint8_t> steps,
                                      std::vector<std::uint8_t>& wave) {
    const std::size_t samples = ToneSampleCount(steps);
    // The size must match exactly, so a buffer allocated for other steps is normally refused and
    // left untouched.
    if (samples == 0 || wave.size() != kHeaderSize + samples) {
        return false;
    }
    const std::span<std::uint8_t> image(wave);
    std::size_t position = kHeaderSize;
    for (std::size_t step = 0; step + 1 < steps.size(); step += 2) {
        const auto count = static_cast<std::size_t>(StepSampleCount(steps[step + 1]));
        if (count == 0) {
            continue;
        }
        const std::span<std::uint8_t> stepSamples = image.subspan(position, count);
        const std::uint8_t frequency = steps[step];
        if (frequency != 0) {
            // The frequency byte counts tens of hertz: 100 stands for 1000 Hz. A 0 is a pause that
            // still takes up its duration.
            MakeSineSamples(static_cast<float>(frequency * kStoredUnit), stepSamples);
        } else {
            std::ranges::fill(stepSamples, kSilence);
        }
        position += count;
    }
    PutHeader(image, static_cast<std::uint32_t>(samples));
    return true;
}

// Answers the sine's height above and below the middle for one sample, at most kFullAmplitude.
int CAlertTestDlgRules::Amplitude(int index, int count) {
    if (count >= kLongStepSamples) {
        if (index < kFadeInSamples) {
            return index;
        }
        // The fade-out loses one unit every two samples. For 200 samples the height is 50 from
        // index 50 to 100, 49 at 101 and 0 at 199.
        return index <= count - kFadeOutSamples ? kFullAmplitude : (count - index) / 2;
    }
    // Short steps fade only partly, starting at 50 - fade instead of 0. For 90 samples fade is 30:
    // the height climbs from 20 to 49, holds 50 from index 30 to 60 and falls to 21 at the last
    // sample.
    const int fade = count / kShortFadeDivisor;
    if (index < fade) {
        return kFullAmplitude - fade + index;
    }
    return index <= count - fade ? kFullAmplitude : kFullAmplitude - fade + (count - index);
}

void CAlertTestDlgRules::MakeSineSamples(float frequency, std::span<std::uint8_t> samples) {
    const int count = static_cast<int>(samples.size());
    // Written as a negated comparison so that a NaN frequency is caught too; this also keeps the
    // division below from a zero divisor.
    if (count == 0 || !(frequency > 0.0f)) {
        std::ranges::fill(samples, kSilence);
        return;
    }
    // The length of one full wave in samples, so index / period counts the turns made so far.
    const float period = static_cast<float>(kSampleRate) / frequency;
    for (int index = 0; index < count; ++index) {
        const float phase =
            static_cast<float>(index) / period * kDegreesPerTurn * kPi / kDegreesPerHalfTurn;
        const auto sine = static_cast<float>(std::sin(static_cast<double>(phase)));
        // The height is at most 50, so the level stays between 78 and 178 and fits a byte.
        const float level = sine * static_cast<float>(Amplitude(index, count)) + kMiddle;
        samples[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(static_cast<int>(level));
    }
    // Each step starts its sine afresh at the middle, so the previous one must end there as well
    // to avoid a jump between them.
    SilenceLastHalfWave(samples);
}

void CAlertTestDlgRules::SilenceLastHalfWave(std::span<std::uint8_t> samples) {
    // Walk back from the last sample while the samples stay on its side of the middle; the first
    // one across, and everything after it, becomes silence. A step that never crosses the middle
    // (too low a frequency for its length) is silenced whole.
    const std::uint8_t last = samples.back();
    // A sample equal to kSilence counts as the upper side when the last one is above the middle,
    // and as a crossing otherwise. The span must not be empty, which MakeSineSamples has made sure
    // of.
    const auto sameSide = [last](std::uint8_t sample) {
        return last > kSilence ? sample >= kSilence : sample < kSilence;
    };
    std::size_t from = 0;
    // Begins at the sample before the last. With a single sample the loop does not run, and from
    // stays 0.
    for (std::size_t index = samples.size() - 1; index-- > 0;) {
        if (!sameSide(samples[index])) {
            from = index;
            break;
        }
    }
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(), kSilence);
}

int CAlertTestDlgRules::ComputeRepeatPeriod(std::span<const std::uint8_t> steps, int repeatCount,
                                            int intervalSeconds, int repetition) {
    // A repeat count of 0 means there is no last play, so the interval is kept every time.
    const bool lastPlay = repeatCount != 0 && repetition >= repeatCount;
    const int interval = lastPlay ? 0 : intervalSeconds;
    int durations = 0;
    for (std::size_t step = 1; step < steps.size(); step += 2) {
        durations += steps[step];
    }
    // Adds up in units of 10 ms and then converts: a 2 second interval with durations 30 and 20
    // gives (200 + 50) * 10 + 15 = 2515 ms, and 515 ms on the last play.
    return (interval * kMsPerSecond / kStoredUnit + durations) * kStoredUnit + kTimerSlackMs;
}
