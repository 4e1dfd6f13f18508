#pragma once

#include <cstddef>
#include <cstdint>

// The canonical 44-byte header of a PCM wave file image, all integers little-endian.
namespace wavelayout {

inline constexpr std::size_t kHeaderSize = 44;
inline constexpr std::size_t kRiffTag = 0;      // "RIFF"
inline constexpr std::size_t kRiffSize = 4;     // data size + 36
inline constexpr std::size_t kWaveTag = 8;      // "WAVE"
inline constexpr std::size_t kFormatTag = 12;   // "fmt "
inline constexpr std::size_t kFormatSize = 16;  // 16
inline constexpr std::size_t kFormatCode = 20;  // 1 = PCM
inline constexpr std::size_t kChannels = 22;
inline constexpr std::size_t kSampleRate = 24;
inline constexpr std::size_t kByteRate = 28;
inline constexpr std::size_t kBlockAlign = 32;
inline constexpr std::size_t kBitsPerSample = 34;
inline constexpr std::size_t kDataTag = 36;  // "data"
inline constexpr std::size_t kDataSize = 40;

inline constexpr std::uint32_t kRiffSizeBeyondData = 36;
inline constexpr std::uint32_t kFormatChunkSize = 16;
inline constexpr std::uint16_t kPcm = 1;

}  // namespace wavelayout
