#pragma once

#include <array>

#include "fivetone/FormTransceiverView.h"

namespace Transceiver {
class CComboBoxTransceiver;
namespace Fivetone {
class CMemorySystemParameter;
}  // namespace Fivetone
}  // namespace Transceiver

// The screen of the sixteen 5-tone system-parameter sets: the set chooser above four pages of the
// set's settings. The settings carry the rules; the screen binds its controls to them, steps the
// set with F7 and F8, and gives the help of an eight-box row on any of its boxes.
class C5ToneSystemParameter : public Transceiver::CFormTransceiverView {
    Q_OBJECT

public:
    static constexpr int kShareCombo = 2001;
    static constexpr int kTabs = 2002;
    static constexpr int kList = 2003;
    static constexpr int kOthersGrid = 2067;
    static constexpr int kCellCombo = 2068;
    static constexpr int kAutoResetTimer = 2084;
    static constexpr int kFirstDigitHead = 2089;
    static constexpr int kCenterLine = 2124;
    // The first (labelled) box of each eight-box row; the row's other boxes follow it.
    static constexpr std::array<int, 4> kDigitRows{2216, 2130, 2138, 2146};
    static constexpr int kBoxesPerRow = 8;
    static constexpr int kSetCount = 16;

    C5ToneSystemParameter();
    ~C5ToneSystemParameter() override;

    Transceiver::CComboBoxTransceiver* GetShareComboBox() override { return shareCombo_; }
    int* GetShareComboIndexVariable() override { return &shareIndex_; }

    // The first box of the eight-box row the box belongs to; the id itself for any other control.
    static int RowOfBox(int controlId);

protected:
    void OnInitialUpdate() override;
    bool PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) override;
    bool IsScreenKey(const QKeyEvent& key) const override;

private:
    void BuildControls();
    QWidget* BuildCommonPage();
    QWidget* BuildDigitRows();
    void BindSettings();
    // Shows the set after the one shown (F7) or before it (F8), wrapping over the sixteen.
    void StepParameterSet(bool forward);

    Transceiver::Fivetone::CMemorySystemParameter& observer_;
    Transceiver::CComboBoxTransceiver* shareCombo_ = nullptr;
    std::array<int, kDigitRows.size() * kBoxesPerRow> boxChecks_{};
    int listIndex_ = 0;
    int cellIndex_ = -1;
    int shareIndex_ = -1;
};
