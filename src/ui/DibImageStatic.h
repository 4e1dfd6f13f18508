#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class QPaintEvent;

// A picture control for the radio's two-colour display bitmap. It keeps the bitmap as a packed
// device-independent bitmap (information header, two colours, bits), with the colours forced to
// pure white and black, and takes the bitmap's size on the form.
class CDibImageStatic : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFileHeaderSize = 14;
    static constexpr int kInfoHeaderSize = 40;
    static constexpr int kColourTableSize = 8;

    explicit CDibImageStatic(QWidget* parent = nullptr);

    // Takes the bitmap file's headers (its 14-byte file header is dropped) and bitsSize bytes of
    // bits. Answers 0, keeping what it held, when the sizes do not fit the buffers or the
    // headers; 1 otherwise.
    int SetImage(std::span<const std::uint8_t> bits, std::span<const std::uint8_t> fileImage,
                 int bitsSize, int headerSize);
    void FreeImage();
    bool HasImage() const { return !dib_.empty(); }

    // The packed bitmap held (empty without one).
    std::span<const std::uint8_t> PackedDib() const { return dib_; }
    // The picture as drawn; a null image without a (drawable) bitmap.
    QImage ToImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ForceWhiteAndBlack();

    std::vector<std::uint8_t> dib_;
    std::size_t bitsOffset_ = 0;
    std::size_t bitsSize_ = 0;
};
