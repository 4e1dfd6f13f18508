#pragma once

#include <cstdint>
#include <span>

// The PC's sound output as the program uses it: an in-memory wave image played in the background.
// The program plays through the Qt implementation; tests put a recorder in its place.
class SoundOutput {
public:
    SoundOutput() = default;
    virtual ~SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Whether the PC has any sound output device.
    virtual bool HasOutputDevice() = 0;
    // Starts playing the wave image (a RIFF "WAVE" file image of PCM samples) and returns at once;
    // a sound still playing is cut off first. False when nothing could be played.
    virtual bool PlayWave(std::span<const std::uint8_t> image) = 0;
    // Cuts off the sound that is playing, if any.
    virtual void Stop() = 0;
};
