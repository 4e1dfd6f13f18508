#pragma once

#include <QColor>
#include <QFont>

struct SoftwareKey;
class QPainter;
class QPalette;

// Draws the keys of the keypad bar: a raised or sunken frame in the system's 3-D colours and
// the key's character in a fixed-pitch font, grey while the keys are disabled.
class CDrawBtt {
public:
    static constexpr int kFontHeight = 25;

    explicit CDrawBtt(const QPalette& palette);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    const QFont& Font() const { return font_; }

    void DrawKey(QPainter& painter, const SoftwareKey& key) const;
    void DrawKeyText(QPainter& painter, const SoftwareKey& key) const;

    // The character shown on a key: the code's glyph in the ANSI code page of the font.
    static QString KeyText(const SoftwareKey& key);

private:
    bool enabled_ = true;
    QFont font_;
    QColor face_;
    QColor highlight_;
    QColor darkShadow_;
    QColor shadow_;
    QColor text_;
    QColor greyText_;
};
