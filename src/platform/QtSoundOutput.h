#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>

#include "platform/SoundOutput.h"

class QAudioSink;

// Plays wave images on the default output device through QAudioSink. The samples go to the
// device in their own format when it takes it, else converted to the device's preferred format.
// Nothing of the multimedia system is touched before the first question or sound.
class QtSoundOutput final : public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    bool HasOutputDevice() override;
    bool PlayWave(std::span<const std::uint8_t> image) override;
    void Stop() override;

private:
    QByteArray samples_;
    QBuffer buffer_;
    // Declared after the buffer it reads, so that it goes first.
    std::unique_ptr<QAudioSink> sink_;
};
