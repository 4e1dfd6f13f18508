#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/SettingItemDesc.h"
#include "core/SharedTextNumbers.h"
#include "link/protocol/RadioCom.h"
#include "platform/FormDialog.h"

class QKeyEvent;

// What the connected radio reports about itself. The dialog reads the radio first and is shown
// only when the whole read succeeded; this model shows the transceiver's firmware version only.
class CRadioInfo : public FormDialog {
    Q_OBJECT

public:
    // Answers of ReadFromRadio.
    static constexpr int kReadOk = 0;
    static constexpr int kReadFailed = 1;
    static constexpr int kEndFailed = 2;

    static constexpr int kRowCount = 32;
    static constexpr int kHelpButton = 111;
    static constexpr int kPrintButton = 1106;
    static constexpr int kOptionGrid = 1329;

    // Rows with a value the dialog fills.
    static constexpr int kModelTypeRow = 1;
    static constexpr int kFrequencyRow = 2;
    static constexpr int kSerialNumberRow = 3;
    static constexpr int kAtisRow = 7;
    static constexpr int kUrcRow = 8;
    static constexpr int kVersionRow = 11;
    static constexpr int kChecksumRow = 12;
    static constexpr int kDataStatusRow = 13;
    static constexpr int kOptionGridRow = 14;
    static constexpr int kRightColumnFirstRow = 22;
    static constexpr int kBootVersionRow = 23;
    static constexpr int kBootChecksumRow = 24;
    static constexpr int kDspVersionRow = 26;
    static constexpr int kDisplayVersionRow = 28;
    static constexpr int kBootRevisionRow = 29;

    static constexpr int kCaptionTextNumber = 10021001;
    static constexpr int kCloseTextNumber = text_number::kClose;
    static constexpr int kHelpTextNumber = text_number::kHelp;
    static constexpr int kPrintTextNumber = 10002007;
    static constexpr int kDataLockOnTextNumber = 10021030;
    static constexpr int kDataLockOffTextNumber = 10021031;
    static constexpr int kDataLockNoneTextNumber = 10021032;
    static constexpr int kPortraitQuestionTextNumber = 10026194;
    static constexpr int kLandscapeOrientation = 2;

    static constexpr int kHelpTopic = 0;
    static constexpr int kHelpCommand = 15;

    // The radio's reply layouts.
    static constexpr std::size_t kUrkTypeSize = 12;
    static constexpr std::size_t kUrkSuffixOffset = 12;
    static constexpr std::size_t kUrkSuffixSize = 4;
    static constexpr std::size_t kUrkSerialOffset = 16;
    static constexpr std::size_t kUrkSerialSize = 12;
    static constexpr std::size_t kVersionSize = 8;
    static constexpr std::size_t kAtisSize = 12;
    static constexpr std::size_t kFieldSize = 16;

    static const std::array<SettingItemDesc, kRowCount> kItemRows;

    explicit CRadioInfo(QWidget* parent = nullptr);

    // The Radio Information command: reads the radio and shows the dialog only when that
    // succeeded. Answers the dialog's result, or Cancel when it was not shown.
    static int RunCommand(QWidget* owner);

    // Reads everything the dialog shows from the radio (failures are reported).
    int ReadFromRadio();

    // ---- Accessors of the print page.

    static void GetItemDesc(int row, SettingItemDesc& desc);
    // The row's value without leading blanks; empty when the row has none.
    void GetItemValueText(int row, std::string& text) const;
    void GetItemLabelText(int row, std::string& text) const;
    // Column 0 of grid row n + 1 without leading blanks.
    void GetGridCellText(int row, std::string& text) const;

    // A radio text for display: 0xFF bytes become blanks.
    static std::string RadioText(std::span<const std::uint8_t> bytes);
    static std::string TrimTrailingBlanks(std::string text);

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Print: the print set-up, then the radio-information page on the chosen printer.
    void OnPrint();
    void ClearRadioValues();
    int ReadRadioSteps(CRadioCom& com);
    void BuildControls();
    void ShowValues();
    void SetValue(int row, const std::string& value);
    std::string DataStatusText() const;
    void LayOutServedModel();

    std::array<std::uint8_t, CRadioCom::kProgramInfoSize> programInfo_{};
    std::array<std::uint8_t, CRadioCom::kRadioWordSize> checksum_{};
    std::array<std::uint8_t, CRadioCom::kUrkDataSize> urk_{};
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo_{};
    std::array<std::uint8_t, CRadioCom::kUrcDataSize> urc_{};
    // No command of this model fills these; they keep their zeroes.
    std::array<char, kFieldSize> bootVersion_{};
    std::array<char, kFieldSize> dspVersion_{};
    std::array<char, kFieldSize> displayVersion_{};
    std::array<char, kFieldSize> bootRevision_{};
    std::uint16_t bootChecksum_ = 0;
    std::array<std::uint8_t, kAtisSize> atis_{};
};
