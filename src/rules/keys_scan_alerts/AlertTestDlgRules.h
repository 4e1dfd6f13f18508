#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/WaveLayout.h"

// The rules of the alert tone test player, without widgets: the wave image of a tone's steps
// (unsigned 8-bit mono samples at 22050 per second behind a 44-byte RIFF header) and the period
// of its repeat timer.
class CAlertTestDlgRules {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr std::size_t kHeaderSize = wavelayout::kHeaderSize;
    static constexpr std::uint8_t kSilence = 128;
    static constexpr int kStepCount = 16;
    // The steps as the tone record holds them: {frequency / 10 Hz, duration / 10 ms} pairs.
    static constexpr std::size_t kStepBytes = 2 * kStepCount;

    // The samples of a step lasting the duration byte (0 for none).
    static int StepSampleCount(std::uint8_t duration);
    // The samples of all the steps.
    static std::size_t ToneSampleCount(std::span<const std::uint8_t> steps);

    // A buffer for the wave image of the steps, 44 bytes plus one per sample, filled with
    // silence; empty when the steps have no samples.
    static std::vector<std::uint8_t> AllocateWaveBuffer(std::span<const std::uint8_t> steps);
    // Fills a buffer made by AllocateWaveBuffer for the same steps with their wave image: each
    // step with a duration in turn, a tone of its frequency or silence for a rest, then the
    // header. False (and the buffer untouched) when it does not fit the steps.
    static bool MakeToneWave(std::span<const std::uint8_t> steps, std::vector<std::uint8_t>& wave);
    // n samples of a tone of the frequency: a sine of amplitude 50 round the middle, faded in
    // and out, with its last partial half-wave silenced.
    static void MakeSineSamples(float frequency, std::span<std::uint8_t> samples);

    // How long after a play starts the repeat timer ends it, in milliseconds: the steps'
    // length plus 15 ms, plus the interval while more repetitions are due (always with a repeat
    // count of 0, which repeats until stopped).
    static int ComputeRepeatPeriod(std::span<const std::uint8_t> steps, int repeatCount,
                                   int intervalSeconds, int repetition);

private:
    static int Amplitude(int index, int count);
    static void SilenceLastHalfWave(std::span<std::uint8_t> samples);
};
