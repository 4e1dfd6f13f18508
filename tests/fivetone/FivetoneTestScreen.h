#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fivetone/CheckBoxTransceiver.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/EditShareComboBox.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/EightCheckBoxToContinueInterface.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/MemoryObserver.h"
#include "fivetone/OwnerGrid.h"
#include "fivetone/SpinTransceiver.h"
#include "fivetone/TFlexGrid.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "fivetone/TransceiverGrid.h"
#include "fivetone/TransceiverPropertyText.h"
#include "fivetone/TransceiverPropertyWithShareComboBox.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"
#include "fivetone/TransceiverPropertyWithStatic.h"

// A small settings screen on the setting framework over a scratch buffer: one setting of each
// kind on two tab pages, the way a 5-tone screen is put together.
namespace fivetone_test {

using Scratch = std::array<std::uint8_t, 16>;

// Control ids of the test screen.
namespace id {
inline constexpr int kNumber = 1001;
inline constexpr int kNumberLabel = 1101;
inline constexpr int kSpin = 1002;
inline constexpr int kSpinLabel = 1102;
inline constexpr int kSpinButton = 1202;
inline constexpr int kCheck = 1003;
inline constexpr int kLevel = 1004;
inline constexpr int kLevelLabel = 1104;
inline constexpr int kSecondLevel = 1005;
inline constexpr int kSecondLevelLabel = 1105;
inline constexpr int kMaskGroup = 1030;
inline constexpr int kMaskLabel = 1106;
inline constexpr int kMaskRow = 1019;
inline constexpr int kMaskBox = 1060;     // to 1067
inline constexpr int kMaskNumber = 1070;  // to 1077
inline constexpr int kGrid = 1040;
inline constexpr int kGridLabel = 1140;
inline constexpr int kCellCombo = 1041;
inline constexpr int kTabs = 1050;
inline constexpr int kShareCombo = 1900;
}  // namespace id

// Byte offsets in the scratch buffer.
namespace at {
inline constexpr std::size_t kNumber = 0;
inline constexpr std::size_t kSpinWord = 1;
inline constexpr std::size_t kCheckFlags = 3;
inline constexpr std::size_t kLevel = 4;
inline constexpr std::size_t kSecondLevel = 5;
inline constexpr std::size_t kMask = 6;
inline constexpr std::size_t kCells = 8;  // one byte per grid row
}  // namespace at

// Help topics.
inline constexpr int kHelpBase = 0x47000;
inline constexpr int kNumberTopic = 0x47001;
inline constexpr int kCellTopic = 0x47002;
inline constexpr int kGridTopic = 0x47003;

inline constexpr int kGridRows = 3;
inline const std::vector<std::string> kLevelTexts = {"Low", "Mid", "High"};
inline const std::vector<std::string> kCellTexts = {"A", "B", "C"};

// A number 1..99 kept in one byte; 0xFF is empty. Numbers outside are refused.
class NumberSetting : public Transceiver::CTransceiverPropertyText {
public:
    explicit NumberSetting(Scratch& memory);
    int Validate(const std::string& text) override;
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override { SetLabelString("Number"); }
    void FillChoices() override {}

private:
    Scratch& memory_;
};

// 0..300 in a word with OFF as 0xFFFF.
class DelaySetting : public Transceiver::CTransceiverPropertyWithSpinEdit {
public:
    explicit DelaySetting(Scratch& memory);
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override { SetLabelString("Delay"); }
    void FillChoices() override;

private:
    Scratch& memory_;
};

// Bit 0 of a flag byte, 0 when on.
class BeepSetting : public Transceiver::CTransceiverPropertyWithCheck {
public:
    explicit BeepSetting(Scratch& memory);
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override { SetLabelString("Beep"); }

private:
    Scratch& memory_;
};

// One byte chosen among Low, Mid, High; another byte shows as its number.
class LevelSetting : public Transceiver::CTransceiverPropertyWithShareComboBox {
public:
    LevelSetting(Scratch& memory, std::size_t offset, int editId, int labelId, std::string caption);
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override { SetLabelString(caption_); }
    void FillChoices() override;

private:
    Scratch& memory_;
    std::size_t offset_;
    std::string caption_;
};

class MaskGroup : public Transceiver::CTransceiverPropertyWithStatic {
public:
    MaskGroup() : CTransceiverPropertyWithStatic(0, id::kMaskGroup) {}
    void SetCaption() override { SetLabelString("Tone mask"); }
};

class MaskSetting : public Transceiver::Fivetone::CEightCheckBoxToContinueInterface {
public:
    explicit MaskSetting(Scratch& memory);
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override { SetLabelString("Tones"); }

private:
    Scratch& memory_;
};

// The in-cell editor of the grid's first column: one byte per row, A, B or C.
class CellSetting : public Transceiver::CTransceiverPropertyWithComboBox,
                    public Transceiver::OwnerGrid {
public:
    explicit CellSetting(Scratch& memory);
    int StoreToMemory() override;
    void LoadFromMemory() override;
    void SetCaption() override {}
    void FillChoices() override;
    // Leaving the editor stores the choice, closes the editor and redraws the row.
    void OnControlEvent(int event) override;

private:
    bool HasRow() const { return GetRow() >= 1 && GetRow() <= kGridRows; }
    Scratch& memory_;
};

class CellGrid : public Transceiver::CTransceiverGrid {
public:
    CellGrid(CellSetting& editor, int rows);
    void GetCellText(std::string& out, int row, int column) override;
    bool IsCellEditable(int row, int column) override;
    void SetCaption() override { SetLabelString("Cells"); }

private:
    CellSetting& editor_;
};

// The test screen's observer: two pages, General and Tones.
class TestObserver : public Transceiver::CMemoryObserver {
public:
    static constexpr int kGeneralPage = 0;
    static constexpr int kTonesPage = 1;

    // gridRows 0 gives a grid without data rows.
    explicit TestObserver(Scratch& memory, int gridRows = kGridRows);
    void BuildProperties() override;

    NumberSetting number;
    DelaySetting delay;
    BeepSetting beep;
    LevelSetting level;
    LevelSetting secondLevel;
    MaskGroup maskGroup;
    MaskSetting mask;
    CellSetting cell;
    CellGrid grid;
};

// The screen: a tab bar, the two pages built by the form builder, Help and Close, and the one
// shared combo box. It counts its data exchanges and records the help topics asked for.
class TestScreen : public Transceiver::CFormTransceiverView {
public:
    explicit TestScreen(TestObserver& observer);
    ~TestScreen() override;

    Transceiver::CComboBoxTransceiver* GetShareComboBox() override { return shareCombo_; }
    int* GetShareComboIndexVariable() override { return &shareIndex_; }
    bool UpdateData(bool save) override;

    int loads = 0;  // data exchanges into the controls
    std::vector<int> helpTopics;

    // The screen's variables.
    std::string numberText;
    std::string delayText;
    int beepCheck = 0;
    std::string levelText;
    std::string secondLevelText;
    std::array<int, 8> maskChecks{};
    std::string cellText;
    int cellIndex = -1;
    int shareIndex_ = -1;

    TestObserver& observer;

private:
    void BuildControls();
    void BindSettings();

    Transceiver::CComboBoxTransceiver* shareCombo_ = nullptr;
};

}  // namespace fivetone_test
