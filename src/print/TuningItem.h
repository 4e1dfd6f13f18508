#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// One row of the tuning-item catalogue: the text that names the item, which radio types and
// model variants it applies to, its value format and how many values it has.
struct TuningItemRow {
    std::int32_t textNumber = 0;
    std::uint8_t radioTypeFilter = 0;  // 0 any, 1 not the mobile radio, 2 only the mobile radio
    std::uint8_t valueFormat = 0;
    std::uint8_t valueCount = 1;
    std::int32_t item = 0;
    std::uint8_t modelFilter = 0;  // bit 0, 1: the model variant; bit 2: the second block
};

// Answers the tuning-value report page: which tuning items the model has, how many values each
// shows, their labels and the values as printed. It holds nothing of its own; the catalogue is
// constant and the values come from the two tuning-value areas, which nothing in the program
// fills, so every value reads 0.
class CTuningItem {
public:
    static constexpr int kRowCount = 133;
    static constexpr int kItemCount = 125;
    static constexpr std::size_t kValueAreaSize = 274;
    static constexpr std::size_t kBaseValueAreaSize = 145;

    using ValueArea = std::span<const std::uint8_t, kValueAreaSize>;
    using BaseValueArea = std::span<const std::uint8_t, kBaseValueAreaSize>;

    static const std::array<TuningItemRow, kRowCount> kRows;

    // Reads the program's own (empty) tuning-value areas.
    CTuningItem();
    // Reads the given areas instead.
    CTuningItem(ValueArea values, BaseValueArea baseValues);
    virtual ~CTuningItem() = default;
    CTuningItem(const CTuningItem&) = delete;
    CTuningItem& operator=(const CTuningItem&) = delete;

    // The catalogue row of the item for the model; -1 when none.
    int FindRow(int item) const;
    int IsRowPrintable(int row) const;
    int IsItemPresent(int item) const;
    int GetValueFormat(int item) const;
    int GetValueCount(int item) const;
    // The item's name, with " (sub-label)" of value v when the item has several values and
    // withSubLabel is 1.
    void GetValueLabel(std::string& out, int item, int v, int withSubLabel) const;
    // Label number index of sub-label set number set; empty when there is none.
    void GetValueSubLabel(int item, int index, int set, std::string& out) const;
    // Value v as printed.
    int GetValue(int item, int v, int index) const;
    // The stored value of the item at the position (0 the base value, 1 and up the values of a
    // multi-value item) for the format index.
    int ReadTuningValue(int item, int position, int index) const;

    // How items 7 and 69 print their stored value: centred on 62.
    static int MapCentredValue(int stored);

private:
    const TuningItemRow* RowOf(int item) const;

    ValueArea values_;
    BaseValueArea baseValues_;
};
