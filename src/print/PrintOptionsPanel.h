#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormDialog.h"
#include "print/PrintOptions.h"

// The print-item selection: the user ticks the sections of the report, picks a zone range and a
// 5-tone system range, sees how many pages that makes, and prints or previews it. Its state
// becomes a print options record that it hands to a new print view. The pages are planned for
// the orientation of the application's printer.
class PrintOptionsPanel : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kItemCount = 44;
    static constexpr int kNoItem = 36;
    static constexpr int kHeaderGroup = 0;
    static constexpr int kFivetoneGroup = 24;
    static constexpr int kNetworkGroup = 35;
    static constexpr int kZoneFromItem = 22;
    static constexpr int kZoneToItem = 23;
    static constexpr int kSystemFromItem = 26;
    static constexpr int kSystemToItem = 27;
    static constexpr int kEncodeFormatItem = 33;
    static constexpr int kDecodeFormatItem = 34;
    static constexpr int kPageCountItem = 43;

    // Buttons.
    static constexpr int kPrintSetupButton = 3;
    static constexpr int kPrintPreviewButton = 4;
    static constexpr int kHelpButton = 111;
    static constexpr int kClearAllButton = 112;
    static constexpr int kSelectAllButton = 113;

    // Modes of Run.
    static constexpr int kRunPreview = 0;
    static constexpr int kRunPrint = 1;
    static constexpr int kRunCount = 2;

    // Answers of GetItemShowCmd.
    static constexpr int kShow = 5;
    static constexpr int kHide = 0;

    static constexpr int kCaptionTextNumber = 10008001;
    static constexpr int kPrintSetupTextNumber = 10008005;
    static constexpr int kPrintPreviewTextNumber = 10008006;
    static constexpr int kSelectAllTextNumber = 10008007;
    static constexpr int kClearAllTextNumber = 10008008;
    static constexpr int kHelpTopic = 0;
    static constexpr int kHelpCommand = 15;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    explicit PrintOptionsPanel(QWidget* parent = nullptr);
    ~PrintOptionsPanel() override;

    static int GetItemShowCmd(int item);
    // The item's value and its text: the ranges ("%d", empty outside their bounds) and the page
    // count (" %d"); 0 and empty for the others.
    int GetItemValue(int item, std::string& text);
    void UpdateItem(int item);
    void UpdateItemEnable(int item);
    // Reads, clamps and stores a range edit, keeping its range in order; answers 1.
    int OnRangeEdit(int item);
    void ReadOptions(PrintOptions& record) const;
    // Previews (0) or prints (1) the selection, or answers its page count (2).
    int Run(int mode);

    // The ranges as a job left them, shown as they are.
    void SetRanges(int zoneFrom, int zoneTo, int systemFrom, int systemTo);
    // The page orientation the panel plans with: that of the application's printer.
    int Orientation() const;

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    struct Range {
        int* from;
        int* to;
        int fromItem;
        int toItem;
        int minimum;
        int maximum;
    };

    void BuildControls();
    void UpdateAllItems();
    void SetAllChecks(bool checked);
    void RefreshFrameBars();
    Range RangeOf(int item);
    bool IsRangeItem(int item) const;
    int RangeItemOfSpin(int spinId) const;

    int zoneFrom_ = PrintOptions::kZoneMin;
    int zoneTo_ = PrintOptions::kZoneMax;
    int systemFrom_ = PrintOptions::kSystemMin;
    int systemTo_ = PrintOptions::kSystemMax;
};
