#pragma once

#include <QComboBox>

#include <cstdint>
#include <string>

class CRanEdit;

// The NXDN RAN picker: OFF, then the RAN values with the value as item data. The 8-bit RAN field
// takes 1-63 (OFF 255), the 16-bit one 1-511 (OFF 0xFFFF).
class CRan : public QComboBox {
    Q_OBJECT

public:
    struct Range {
        std::uint16_t minimum;
        std::uint16_t maximum;
        std::uint16_t step;
    };
    // The zone manager's RAN setters read the same limits.
    static constexpr Range kRan8Range{1, 63, 1};
    static constexpr Range kRan16Range{1, 511, 1};
    static constexpr int kRan8Off = 0xFF;
    static constexpr int kRan16Off = 0xFFFF;
    static constexpr int kOffText = 10029001;

    explicit CRan(QWidget* parent = nullptr);

    // Refill the list; the first fill puts the digit filter on the edit part. Answer 1.
    int FillRan16();
    int FillRan8();

    // The text of a stored value: OFF, or "%d" inside the range; any other value leaves the
    // text as it was (CP932 bytes).
    static void FormatRan16(std::string& text, int value);
    static void FormatRan8(std::string& text, int value);

    CRanEdit* RanEdit() const { return edit_; }
    bool IsAttached() const { return edit_ != nullptr; }

private:
    int Fill(const Range& range, int offValue);
    static void Format(std::string& text, int value, const Range& range, int offValue);
    void AttachRanEdit();

    CRanEdit* edit_ = nullptr;
};
