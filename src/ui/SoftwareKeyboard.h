#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "ui/DrawBtt.h"
#include "ui/SoftwareKey.h"

class QMouseEvent;
class QPaintEvent;

// The keypad bar: a small floating window of 64 keys for the LCD symbol characters 0xC0-0xFF.
// Clicking a key types its character into whatever field has the focus. It starts hidden.
class CSoftwareKeyboard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kKeyCount = 64;
    static constexpr int kKeysPerRow = 16;
    static constexpr int kFirstCode = 0xC0;
    static constexpr int kCaptionText = 10101001;
    static constexpr int kNoKey = -1;

    explicit CSoftwareKeyboard(QWidget* parent = nullptr);

    // Enables or disables the bar and its drawing; answers nonzero when it was disabled before.
    int EnableKeys(bool enable);
    // Types the code into the focused field; 0 when there is no main window or no focus.
    static int SendKey(std::uint8_t code);

    const std::array<SoftwareKey, kKeyCount>& Keys() const { return keys_; }
    // The first key whose rectangle holds the point (edges included); kNoKey for none.
    int KeyAt(QPoint point) const;
    int HeldKey() const { return heldKey_; }
    const CDrawBtt& Drawer() const { return drawer_; }

    // The bar's key table: four rows of sixteen keys, 30 pixels square, rows 2 pixels apart.
    static std::array<SoftwareKey, kKeyCount> BuildKeyTable();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RedrawKey(int index);

    std::array<SoftwareKey, kKeyCount> keys_;
    CDrawBtt drawer_;
    int heldKey_ = kNoKey;
};
