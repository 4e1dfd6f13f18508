#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/RadioTransferDlg.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QProgressBar;

// Writes the edit image into the radio with a progress bar and a block count. Before anything
// goes out the data is checked for consistency and, when it sets the radio's passwords, the user
// confirms; the radio's firmware must know the features the data uses. While it writes the
// dialog can be neither closed nor left.
class CWriteRadioDlg : public CRadioTransferDlg {
    Q_OBJECT

public:
    // Results of WriteRadio.
    static constexpr int kWritten = 0;
    static constexpr int kWriteFailed = 1;
    // Every block went over, but the radio did not leave programming mode or the port did not
    // close.
    static constexpr int kWriteNotClosed = 2;

    // Modes of CheckBeforeWrite.
    static constexpr int kCheckBeforeWrite = 0;
    static constexpr int kCheckAfterOwnId = 1;
    static constexpr int kCheckBeforeSave = 2;

    // Control ids.
    static constexpr int kStatusText = 1857;
    static constexpr int kProgressBar = 1033;

    // Texts.
    static constexpr int kCaptionText = 10017001;
    static constexpr int kWritingCaptionText = 10017002;
    static constexpr int kDoneText = 10017003;
    static constexpr int kDoneCaptionText = 10017012;
    static constexpr int kNotClosedText = 10017017;
    static constexpr int kBlockText = 10014004;
    static constexpr int kWriteButtonText = 10002006;
    static constexpr int kCancelButtonText = 10002002;
    static constexpr int kHelpButtonText = 10002004;
    static constexpr int kRefusedRadioText = 10026196;

    static constexpr std::size_t kProgramInfoSize = 12;
    using ProgramInfo = std::span<const std::uint8_t, kProgramInfoSize>;
    using ModelInfo = std::span<const std::uint8_t, 16>;

    explicit CWriteRadioDlg(QWidget* parent = nullptr);
    ~CWriteRadioDlg() override;

    // Opens the dialog over the owner.
    static int Run(QWidget* owner);

    int WriteRadio();
    void OnWriteDone(int result);
    void SetProgress(int position, int total);
    // The total of the progress: the main blocks, the CommonArea steps, the option summary and
    // the ChannelSideArea.
    static int ProgressTotal();
    // The radio's zeroize setting never stays on in the data after a read or a write.
    static void ApplyZeroizeSetting();

    // ---- Checks before a write. None of them changes the data.

    // 0 when every check passed; 1 after the failures were shown.
    static int CheckBeforeWrite(QWidget* owner, int mode);
    // msgbox::kIdOk or kIdCancel.
    static int ConfirmPasswords(QWidget* owner);
    // 0 to go on; 1 when the write must stop (programming ended and the port closed).
    static int CheckFirmwareVersion(QWidget* owner, ProgramInfo programInfo, ModelInfo modelInfo);
    // 1 pass, 0 fail.
    static int CheckPriority1Channel();
    static int CheckPriority2Channel();
    // Whether the feature of a firmware row is used by the data; false outside the table.
    static bool IsFirmwareFeatureUsed(int row);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void BuildControls();
    void SetBusy(bool busy);
    int OpenAndIdentify(std::span<std::uint8_t, 16> modelInfo);
    void ShowRefusedRadio();
    bool WriteMainBlocks(int total);
    bool WriteCommonArea(int total);
    bool WriteOptionSummaryArea(int total);
    bool WriteChannelSideArea(int total);
    bool WriteAreaAt(int position, int total, std::span<const std::uint8_t> bytes,
                     std::uint16_t address, bool nakAccepted);
    int FailWrite();
    int FinishWrite(int total);
    static int CheckPriorityChannel(std::uint8_t setting, std::size_t pairOffset);
    // 0 to go on, 1 to stop.
    static int CheckKeyFirmware(QWidget* owner, ProgramInfo programInfo);
    static int CheckFeatureFirmware(QWidget* owner, ProgramInfo programInfo);

    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
