/*
 * Plays an 8-bit PCM wave image on the default audio device without waiting for its end. PlayWave
 * checks the image with ReadWave, keeps the samples as they are if the device takes their format
 * and otherwise converts them to the device's preferred one. The sink then pulls from buffer_
 * while the event loop runs, so samples, buffer and sink are members that outlive the call. Stop
 * must come before the buffer is filled again, and PlayWave begins with it.
 */
#include "platform/QtSoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/ByteOrder.h"
#include "platform/WaveLayout.h"

namespace {

using namespace wavelayout;

constexpr std::uint16_t kEightBits = 8;
constexpr int kUnsignedMiddle = 128;

struct WaveSamples {
    int sampleRate = 0;
    int channels = 0;
    std::span<const std::uint8_t> bytes;  // unsigned 8-bit samples, channels interleaved
};

// Compares four characters and leaves out the literal's terminating zero. The caller makes sure
// that the image reaches that far.
bool HasTag(std::span<const std::uint8_t> image, std::size_t offset, const char (&tag)[5]) {
    return std::memcmp(image.data() + offset, tag, 4) == 0;
}

// The samples of an 8-bit PCM wave image; none for any other image.
std::optional<WaveSamples> ReadWave(std::span<const std::uint8_t> image) {
    // The size test stands first: the tag and field reads after it rely on a whole header being
    // there.
    if (image.size() < kHeaderSize || !HasTag(image, kRiffTag, "RIFF") ||
        !HasTag(image, kWaveTag, "WAVE") || !HasTag(image, kFormatTag, "fmt ") ||
        !HasTag(image, kDataTag, "data") || byteorder::ReadLe16(image, kFormatCode) != kPcm ||
        byteorder::ReadLe16(image, kBitsPerSample) != kEightBits) {
        return std::nullopt;
    }
    WaveSamples wave;
    wave.channels = byteorder::ReadLe16(image, kChannels);
    wave.sampleRate = static_cast<int>(byteorder::ReadLe32(image, kSampleRate));
    // The size in the header is not relied on: if it says 1000 and only 600 bytes follow the
    // header, 600 are taken.
    const std::size_t size = std::min<std::size_t>(byteorder::ReadLe32(image, kDataSize),
                                                   image.size() - kHeaderSize);
    wave.bytes = image.subspan(kHeaderSize, size);
    // A rate too large for an int has turned negative in the cast above and is refused here, as is
    // a zero, by which Convert would divide.
    if (wave.channels <= 0 || wave.sampleRate <= 0 || wave.bytes.empty()) {
        return std::nullopt;
    }
    return wave;
}

QAudioFormat FormatOf(const WaveSamples& wave) {
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(QAudioFormat::UInt8);
    return format;
}

// One sample between -1 and 1 written in the device's sample format.
void AppendSample(QByteArray& out, float value, QAudioFormat::SampleFormat format) {
    switch (format) {
        case QAudioFormat::UInt8: {
            // Silence is 128: -1 gives 0 and 0 gives 128, while a full 1 would give 256 and is
            // clamped to 255.
            const auto sample = static_cast<std::uint8_t>(
                std::clamp(static_cast<int>(value * kUnsignedMiddle) + kUnsignedMiddle, 0, 255));
            out.append(static_cast<char>(sample));
            break;
        }
        case QAudioFormat::Int16: {
            const auto sample =
                static_cast<std::int16_t>(value * std::numeric_limits<std::int16_t>::max());
            out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
            break;
        }
        // Worked out in double, as a float cannot hold the largest 32-bit value and would round it
        // up out of range.
        case QAudioFormat::Int32: {
            const auto sample = static_cast<std::int32_t>(
                static_cast<double>(value) * std::numeric_limits<std::int32_t>::max());
            out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
            break;
        }
        // Float samples, and any format not listed, get the value unchanged.
        default:
            out.append(reinterpret_cast<const char*>(&value), sizeof value);
            break;
    }
}

// The first channel of the samples at the device's rate, channel count and sample format (the
// nearest earlier source sample for each output frame).
QByteArray Convert(const WaveSamples& wave, const QAudioFormat& format) {
    const std::size_t sourceFrames = wave.bytes.size() / static_cast<std::size_t>(wave.channels);
    // The length in time is kept: 100 source frames at 11025 Hz become 400 at 44100 Hz. Data
    // shorter than one frame gives 0 here, so the loop, where sourceFrames - 1 would wrap around,
    // does not run.
    const auto frames = static_cast<std::size_t>(
        static_cast<double>(sourceFrames) * format.sampleRate() / wave.sampleRate);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(frames) * format.bytesPerFrame());
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // With those rates, output frame 5 takes source frame 1 (5 * 11025 / 44100, rounded down).
        // The minimum keeps the index on the last source frame at most.
        const std::size_t source = std::min(
            sourceFrames - 1, frame * static_cast<std::size_t>(wave.sampleRate) /
                                  static_cast<std::size_t>(format.sampleRate()));
        const std::uint8_t byte = wave.bytes[source * static_cast<std::size_t>(wave.channels)];
        // Maps 0 to -1, 128 to 0 and 255 to just under 1.
        const float value = static_cast<float>(byte - kUnsignedMiddle) / kUnsignedMiddle;
        for (int channel = 0; channel < format.channelCount(); ++channel) {
            AppendSample(out, value, format.sampleFormat());
        }
    }
    return out;
}

}  // namespace

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() {
    Stop();
}

bool QtSoundOutput::HasOutputDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSoundOutput::PlayWave(std::span<const std::uint8_t> image) {
    // Whatever was playing falls silent even if the new image is then refused. QBuffer also takes
    // new data only while closed.
    Stop();
    const std::optional<WaveSamples> wave = ReadWave(image);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!wave || device.isNull()) {
        return false;
    }
    QAudioFormat format = FormatOf(*wave);
    if (device.isFormatSupported(format)) {
        // A deep copy, so the caller may let go of the image as soon as PlayWave returns.
        samples_ = QByteArray(reinterpret_cast<const char*>(wave->bytes.data()),
                              static_cast<qsizetype>(wave->bytes.size()));
    } else {
        format = device.preferredFormat();
        samples_ = Convert(*wave, format);
    }
    buffer_.setData(samples_);
    if (!buffer_.open(QIODevice::ReadOnly)) {
        return false;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(&buffer_);
    return sink_->error() == QAudio::NoError;
}

void QtSoundOutput::Stop() {
    // The sink goes before the buffer it reads from is closed. With nothing playing this does no
    // harm, so the destructor and PlayWave call it unconditionally.
    if (sink_ != nullptr) {
        sink_->stop();
        sink_.reset();
    }
    buffer_.close();
}
