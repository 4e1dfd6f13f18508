#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/SettingItemDesc.h"
#include "core/SharedTextNumbers.h"
#include "link/RadioTransferDlg.h"

class QCheckBox;
class QKeyEvent;
class QShowEvent;
class CInputChar;
class CMySpin;

// Writes the edit image into the radio with a progress bar and a block count. Before anything
// goes out the data is checked for consistency and, when it sets the radio's passwords, the user
// confirms; the radio's firmware must know the features the data uses. Options around the write
// (time adjustment, consecutive writes with an editor for the radio's own NXDN ID, keeping the
// radio's own ID, zeroize) are offered where the model has them. While it writes the dialog can
// be neither closed nor left.
class CWriteRadioDlg : public CRadioTransferDlg {
    Q_OBJECT

public:
    // Results of WriteRadio.
    static constexpr int kWritten = 0;
    static constexpr int kWriteFailed = 1;
    // Every block went over, but the radio did not leave programming mode or the port did not
    // close.
    static constexpr int kWriteNotClosed = 2;
    // The radio's own ID could not be kept; nothing was written and the dialog stays.
    static constexpr int kOwnIdNotKept = 4;

    // Modes of CheckBeforeWrite.
    static constexpr int kCheckBeforeWrite = 0;
    static constexpr int kCheckAfterOwnId = 1;
    static constexpr int kCheckBeforeSave = 2;

    // Control ids.
    static constexpr int kTimeAdjustCheck = 1278;
    static constexpr int kConsecutiveCheck = 1279;
    static constexpr int kZeroizeCheck = 1280;
    static constexpr int kOwnIdOverwriteCheck = 1281;
    static constexpr int kSeparator = 2075;
    static constexpr int kOwnIdGroup = 2074;
    static constexpr int kOwnIdLabel = 1325;
    static constexpr int kOwnNameLabel = 1326;
    static constexpr int kOwnIdEdit = 1327;
    static constexpr int kOwnNameEdit = 1328;
    static constexpr int kOwnIdSpin = 1329;

    // The dialog's own message, posted once it is on the screen.
    static constexpr unsigned kIgnitionWarningMessage = 0x800A;

    // Texts.
    static constexpr int kCaptionText = 10017001;
    static constexpr int kWritingCaptionText = 10017002;
    static constexpr int kDoneText = 10017003;
    static constexpr int kDoneCaptionText = 10017012;
    static constexpr int kNotClosedText = 10017017;
    static constexpr int kWriteButtonText = 10002006;
    static constexpr int kCancelButtonText = text_number::kCancel;
    static constexpr int kHelpButtonText = text_number::kHelp;
    static constexpr int kRefusedRadioText = 10026196;
    static constexpr int kTimeAdjustText = 10017004;
    static constexpr int kConsecutiveText = 10017013;
    static constexpr int kOwnIdOverwriteText = 10017014;
    static constexpr int kZeroizeText = 10017016;

    // Bits of DueIgnitionWarnings.
    static constexpr int kFirstIgnitionWarning = 1 << 0;
    static constexpr int kSecondIgnitionWarning = 1 << 1;

    static constexpr std::size_t kProgramInfoSize = 12;
    using ProgramInfo = std::span<const std::uint8_t, kProgramInfoSize>;
    using ModelInfo = std::span<const std::uint8_t, 16>;

    explicit CWriteRadioDlg(QWidget* parent = nullptr);
    ~CWriteRadioDlg() override;

    // Opens the dialog over the owner.
    static int Run(QWidget* owner);

    int WriteRadio();
    void OnWriteDone(int result);
    // The total of the progress: the main blocks, the CommonArea steps, the option summary and
    // the ChannelSideArea.
    static int ProgressTotal();
    // The radio's zeroize setting never stays on in the data after a read or a write.
    static void ApplyZeroizeSetting();

    // Shows the ignition warnings that are due (mobile radios only) and keeps the user's "do not
    // show again" answers for the run.
    void OnIgnitionWarning();
    // The warnings the data calls for that the user has not turned off (kFirst/kSecond bits).
    static int DueIgnitionWarnings();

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
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QCheckBox* AddOptionBox(int id);
    void InitOptionBoxes();
    void EnableControls(bool enable);
    int OpenAndIdentify(std::span<std::uint8_t, 16> modelInfo);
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
    void RefreshOpenScreens();

    // ---- The radio's own NXDN ID (WriteRadioDlgOwnId.cpp).

    void InitOwnIdEdits();
    void ShowOwnIdGroup(bool show);
    void ShowOwnIdTexts();
    void StoreOwnId();
    void StoreOwnName();
    void SpinOwnId(int direction);
    void OnConsecutiveClicked();
    // 0 when the radio's own ID was taken into the data and the data still passes its checks;
    // 1 when it could not be read, 2 when the data then failed its checks (the data is as it
    // was). Programming has ended and the port is closed on a failure.
    int KeepRadioOwnId(ModelInfo radioModelInfo);

    static const std::array<SettingItemDesc, 4> kOwnIdRows;

    CInputChar* ownIdEdit_ = nullptr;
    CInputChar* ownNameEdit_ = nullptr;
    CMySpin* ownIdSpin_ = nullptr;
    bool ignitionWarningPosted_ = false;
};
