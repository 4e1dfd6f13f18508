#pragma once

#include <cstdint>
#include <span>

#include "core/SharedTextNumbers.h"
#include "link/RadioTransferDlg.h"

// Reads the radio's whole memory into the as-read copies of the image, with a progress bar and a
// block count. The main frame takes the data into the edit image once the dialog ends with OK.
// While it reads the dialog can be neither closed nor left.
class CReadRadioDlg : public CRadioTransferDlg {
    Q_OBJECT

public:
    // Results of ReadRadio.
    static constexpr int kReadComplete = 0;
    static constexpr int kReadFailed = 1;
    // Everything arrived, but the radio did not leave programming mode or the port did not close.
    static constexpr int kReadNotClosed = 2;

    // Texts.
    static constexpr int kCaptionText = 10014001;
    static constexpr int kReadingCaptionText = 10014002;
    static constexpr int kDoneText = 10014003;
    static constexpr int kDoneCaptionText = 10014005;
    static constexpr int kNotClosedText = 10014006;
    static constexpr int kReadButtonText = 10002005;
    static constexpr int kCancelButtonText = text_number::kCancel;
    static constexpr int kHelpButtonText = text_number::kHelp;
    static constexpr int kRefusedRadioText = 10026195;

    // The progress sections after the main memory, counted from the main memory's block count.
    enum class Section { MainMemory, ReadOnlyArea, OptionSummary, ChannelSide, Total };
    static int GetProgressStart(Section section);

    explicit CReadRadioDlg(QWidget* parent = nullptr);

    // Opens the dialog over the owner; answers OK after a read whose data is to be taken.
    static int Run(QWidget* owner);

    int ReadRadio();
    void OnReadDone(int result);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void BuildControls();
    void SetBusy(bool busy);
    int ConnectAndIdentify(std::span<std::uint8_t, 16> modelInfo);
    bool ReadMainBlocks();
    bool ReadCommonArea();
    bool ReadReadOnlyArea();
    bool ReadOptionSummaryArea(bool firstModel);
    bool ReadChannelSideArea();
    bool ReadAreaAt(int position, std::uint16_t address, std::uint8_t* target);
    int FailRead();
    int FinishRead();
};
