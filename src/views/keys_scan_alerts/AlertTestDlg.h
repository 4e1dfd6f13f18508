#pragma once

#include <QTimer>

#include <cstdint>
#include <vector>

#include "platform/FormDialog.h"
#include "rules/keys_scan_alerts/AlertTestDlgRules.h"

class QKeyEvent;

// The alert tone test player: plays one alert tone of the radio data on the PC's sound output,
// once or repeated as the tone says, until its last repetition, Stop, Help or Close. Changing its
// tone shows the same tone on the open alert tone screen. Nothing is written to the radio data.
class CAlertTestDlg final : public FormDialog, public CAlertTestDlgRules {
    Q_OBJECT

public:
    static constexpr int kToneCombo = 1315;
    static constexpr int kPlayButton = 1253;
    static constexpr int kStopButton = 1254;
    static constexpr int kCloseButton = 2;
    static constexpr int kHelpButton = 9;
    static constexpr int kIdlePicture = 1274;
    static constexpr int kPlayingPicture = 1275;
    static constexpr int kOutputCombo = 1316;
    static constexpr int kPcInformationButton = 2701;
    static constexpr int kCaptionText = 10051001;
    static constexpr int kNoOutputDeviceText = 10051004;

    explicit CAlertTestDlg(QWidget* parent = nullptr);
    ~CAlertTestDlg() override;

    // The tone (0-7) the dialog starts with.
    void SetTone(int tone);
    int Tone() const { return tone_; }

    // The repeat timer, which ends each play; its expiry is OnTimer.
    const QTimer& RepeatTimer() const { return repeatTimer_; }
    void OnTimer();

    void reject() override;

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPlay();
    void OnStop();
    void OnHelp();
    void OnToneChanged();
    // Plays the wave once and starts the repeat timer for this play.
    void PlayWave();
    // Playing: the playing picture, Play and the tone list disabled, Stop the default button;
    // idle: the reverse.
    void SetPlayingState(bool playing);
    // Stops the timer and the sound.
    void StopPlaying();
    int ComputeRepeatPeriod() const;
    bool OnEnter(QWidget* control);

    int tone_ = 0;
    int repetition_ = 1;
    int period_ = 0;
    std::vector<std::uint8_t> wave_;
    QTimer repeatTimer_;
};
