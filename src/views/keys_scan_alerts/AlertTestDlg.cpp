/*
 * Plays the chosen alert tone on the PC's sound output and repeats it by timer. OnPlay turns the
 * tone's steps into wave_; PlayWave sends that wave out and starts repeatTimer_, and on expiry
 * OnTimer either plays the same wave again or goes idle. repetition_ counts the plays from 1, and
 * period_ is the timer's wait in milliseconds. An active timer marks a play under way, which
 * OnPlay and OnStop test. SetPlayingState keeps pictures, buttons and focus in step and zeroes
 * period_ on going idle, so a new period must be computed after that call.
 */
#include "views/keys_scan_alerts/AlertTestDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"
#include "core/Common.h"
#include "rules/keys_scan_alerts/AlertToneViewRules.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "core/Language.h"
#include "core/Message.h"
#include "ui/ScreenHost.h"
#include "views/keys_scan_alerts/AlertToneView.h"

namespace {

using ToneRules = CAlertToneViewRules;

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;

// The buttons' texts.
constexpr std::array<SettingItemDesc, 4> kButtonRows{{
    {CAlertTestDlg::kPlayButton, CAlertTestDlg::kPlayButton, 0, 10051002, ItemKind::PushButton},
    {CAlertTestDlg::kStopButton, CAlertTestDlg::kStopButton, 0, 10051003, ItemKind::PushButton},
    {CAlertTestDlg::kHelpButton, CAlertTestDlg::kHelpButton, 0, CInitCtrl::kHelpText,
     ItemKind::PushButton},
    {CAlertTestDlg::kCloseButton, CAlertTestDlg::kCloseButton, 0, CInitCtrl::kCloseText,
     ItemKind::PushButton},
}};

// The two pictures: a loudspeaker, silent while idle and sounding while playing.
constexpr int kPictureSize = 48;
constexpr int kWaveCount = 3;

QPixmap SpeakerPicture(bool sounding) {
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(96, 96, 96));
    QPainterPath speaker;
    speaker.moveTo(6, 18);
    speaker.lineTo(14, 18);
    speaker.lineTo(24, 8);
    speaker.lineTo(24, 40);
    speaker.lineTo(14, 30);
    speaker.lineTo(6, 30);
    speaker.closeSubpath();
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    if (sounding) {
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        for (int wave = 0; wave < kWaveCount; ++wave) {
            // The radii are 6, 12 and 18 around (24, 24), the middle of the speaker's mouth, so
            // the widest arc reaches x = 42 and stays inside the 48 pixel picture. QPainter counts
            // angles in sixteenths of a degree: the arc starts at -45 degrees and spans 90,
            // opening to the right.
            const int radius = 6 + 6 * wave;
            painter.drawArc(QRect(24 - radius, 24 - radius, 2 * radius, 2 * radius), -45 * 16,
                            90 * 16);
        }
    } else {
        painter.setPen(QPen(QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(31, 18, 43, 30);
        painter.drawLine(43, 18, 31, 30);
    }
    return picture;
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CAlertTestDlg::CAlertTestDlg(QWidget* parent) : FormDialog(parent) {
    auto* tones = new QComboBox(this);
    AddControl(kToneCombo, tones);
    auto* outputs = new QComboBox(this);
    AddControl(kOutputCombo, outputs);
    auto* pcInformation = new QPushButton(this);
    AddControl(kPcInformationButton, pcInformation);
    for (const auto& [id, sounding] : {std::pair{kIdlePicture, false}, {kPlayingPicture, true}}) {
        auto* picture = new QLabel(this);
        picture->setPixmap(SpeakerPicture(sounding));
        picture->setFixedSize(kPictureSize, kPictureSize);
        AddControl(id, picture);
    }

    FormBuilder builder(*this);
    auto* buttons = new QHBoxLayout;
    for (const SettingItemDesc& row : kButtonRows) {
        buttons->addWidget(builder.MakeRow(row, this).label);
    }
    auto* top = new QHBoxLayout;
    // Both pictures have a place in the row, but SetPlayingState shows one and hides the other. A
    // hidden widget takes no room in a Qt layout, so they appear to share one spot.
    top->addWidget(GetDlgItem(kIdlePicture));
    top->addWidget(GetDlgItem(kPlayingPicture));
    top->addWidget(tones, 1);
    top->addWidget(outputs);
    top->addWidget(pcInformation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog follows its size hint and cannot be resized by hand, so it also shrinks when
    // OnInitDialog hides two of the controls.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This loop has to come after the last control is added, since a control missing from
    // ControlIds would not pass its Enter and F1 keys to eventFilter.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
    // The timer runs once per play; PlayWave starts it again for the next one, because the period
    // may depend on the repetition.
    repeatTimer_.setSingleShot(true);
    connect(&repeatTimer_, &QTimer::timeout, this, &CAlertTestDlg::OnTimer);
}

// Covers a dialog destroyed without passing through reject, so that no repetition or sound
// outlives it.
CAlertTestDlg::~CAlertTestDlg() {
    StopPlaying();
}

// Sets the tone without touching the list: OnInitDialog selects it there, so call this before the
// dialog is opened. Out-of-range values are clamped, for example -1 to 0.
void CAlertTestDlg::SetTone(int tone) {
    tone_ = std::clamp(tone, 0, ToneRules::kToneCount - 1);
}

void CAlertTestDlg::OnInitDialog() {
    CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    setWindowIcon(QApplication::windowIcon());
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    std::array<int, ToneRules::kToneCount> texts{};
    std::array<int, ToneRules::kToneCount> values{};
    // The two arrays run in parallel: text ids are consecutive from kFirstToneText, and the tone
    // number goes along as the item's data, which the selection below and OnToneChanged rely on.
    for (int tone = 0; tone < ToneRules::kToneCount; ++tone) {
        texts[static_cast<std::size_t>(tone)] = CAlertToneView::kFirstToneText + tone;
        values[static_cast<std::size_t>(tone)] = tone;
    }
    auto* tones = GetItem<QComboBox>(kToneCombo);
    init.FillComboFromTextIds(tones, texts, values);
    tones->setCurrentIndex(CInitCtrl::FindComboItemData(tones, tone_));
    // The output choice and the PC information are kept out of the user's way.
    ShowItem(kOutputCombo, false);
    ShowItem(kPcInformationButton, false);
    SetPlayingState(false);
}

// ---- Playing.

int CAlertTestDlg::ComputeRepeatPeriod() const {
    const std::span<const std::uint8_t> record = ToneRules::ToneRecord(tone_);
    // With no record there is nothing to time, and the 0 makes PlayWave leave the timer stopped.
    if (record.empty()) {
        return 0;
    }
    const int repeatCount = record[ToneRules::kRepeatByte];
    const int interval = byteorder::ReadLe16(record, ToneRules::kIntervalWord);
    // The class name is needed: this member hides the inherited function of the same name, which
    // takes the arguments.
    return CAlertTestDlgRules::ComputeRepeatPeriod(ToneRules::ToneSteps(tone_), repeatCount,
                                                   interval, repetition_);
}

void CAlertTestDlg::OnPlay() {
    const std::span<const std::uint8_t> steps = ToneRules::ToneSteps(tone_);
    // A tone without samples leaves the dialog idle and gives no message.
    if (ToneSampleCount(steps) == 0) {
        return;
    }
    SoundOutput& sound = ProcessObjects::Current().Sound();
    if (!sound.HasOutputDevice()) {
        CMessage::Instance().ShowWarningId(this, kNoOutputDeviceText);
        return;
    }
    // Going idle zeroes period_, so this has to happen before the period is computed below.
    if (repeatTimer_.isActive()) {
        StopPlaying();
        SetPlayingState(false);
    }
    repetition_ = 1;
    period_ = ComputeRepeatPeriod();
    // The wave is built once per press of Play and kept in the member, as OnTimer's repetitions
    // send the same bytes again.
    wave_ = AllocateWaveBuffer(steps);
    MakeToneWave(steps, wave_);
    SetPlayingState(true);
    PlayWave();
}

void CAlertTestDlg::PlayWave() {
    ProcessObjects::Current().Sound().PlayWave(wave_);
    if (period_ == 0) {
        repeatTimer_.stop();
        return;
    }
    // OnTimer has moved repetition_ on since the last computation, and the period takes it as an
    // input.
    period_ = ComputeRepeatPeriod();
    if (!repeatTimer_.isActive()) {
        repeatTimer_.start(period_);
    }
}

void CAlertTestDlg::OnTimer() {
    repeatTimer_.stop();
    const std::span<const std::uint8_t> record = ToneRules::ToneRecord(tone_);
    // A count of 0 means repeat until stopped. With a count of 3, expiries find repetition_ at 1
    // and 2 and play again; the third finds 3 and goes idle, after three plays.
    const int repeatCount = record.empty() ? 1 : record[ToneRules::kRepeatByte];
    if (repeatCount != 0 && repetition_ >= repeatCount) {
        SetPlayingState(false);
        return;
    }
    ++repetition_;
    PlayWave();
}

void CAlertTestDlg::StopPlaying() {
    repeatTimer_.stop();
    // The destructor comes through here too, possibly when the process objects are already gone;
    // asking first keeps Current from being used then.
    if (ProcessObjects::Exists()) {
        ProcessObjects::Current().Sound().Stop();
    }
}

void CAlertTestDlg::OnStop() {
    // OnHelp and OnEnter call this whether or not a tone is playing. Returning early when idle
    // keeps the focus and the default button where they are.
    if (!repeatTimer_.isActive()) {
        return;
    }
    StopPlaying();
    SetPlayingState(false);
}

void CAlertTestDlg::OnHelp() {
    OnStop();
    CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
}

void CAlertTestDlg::reject() {
    // The sound stops before the wave's bytes are dropped, so the order holds whether or not the
    // sound output keeps its own copy.
    StopPlaying();
    wave_.clear();
    FormDialog::reject();
}

void CAlertTestDlg::SetPlayingState(bool playing) {
    auto* tones = GetItem<QComboBox>(kToneCombo);
    if (QApplication::focusWidget() != tones) {
        for (const int id : {kPlayButton, kHelpButton, kCloseButton}) {
            GetItem<QPushButton>(id)->setDefault(false);
        }
    }
    ShowItem(kPlayingPicture, playing);
    ShowItem(kIdlePicture, !playing);
    // Enabling Play has to precede setFocus below, since Qt gives no focus to a disabled widget.
    // Disabling it may push the focus elsewhere, which setFocus on Stop then puts right.
    EnableItem(kPlayButton, !playing);
    EnableItem(kToneCombo, !playing);
    if (!playing) {
        period_ = 0;
    }
    auto* target = GetItem<QPushButton>(playing ? kStopButton : kPlayButton);
    GetItem<QPushButton>(playing ? kPlayButton : kStopButton)->setDefault(false);
    target->setDefault(true);
    target->setFocus();
}

// ---- The tone.

void CAlertTestDlg::OnToneChanged() {
    auto* tones = GetItem<QComboBox>(kToneCombo);
    // With nothing selected, currentData is an invalid QVariant and toInt gives 0, the first tone.
    tone_ = std::clamp(tones->currentData().toInt(), 0, ToneRules::kToneCount - 1);
    // If the alert tone screen is open it moves to the same tone; otherwise the change stays in
    // this dialog.
    if (const ScreenHost* host = ScreenHost::Instance()) {
        if (auto* screen = host->FindView<CAlertToneView>()) {
            screen->OnRefreshView(tone_);
        }
    }
}

// ---- Commands and keys.

bool CAlertTestDlg::OnCommand(int id, int notification) {
    if (id == kToneCombo && notification == ctlnotify::kComboSelChange) {
        OnToneChanged();
        return true;
    }
    if (notification == ctlnotify::kButtonClicked) {
        switch (id) {
            case kPlayButton:
                OnPlay();
                return true;
            case kStopButton:
                OnStop();
                return true;
            case kHelpButton:
                OnHelp();
                return true;
            default:
                break;
        }
    }
    return FormDialog::OnCommand(id, notification);
}

// Handles Enter for the control that has it, in place of the dialog's default button. Stop falls
// under the default case, and on the tone list Enter ends a play and moves on to the next control.
bool CAlertTestDlg::OnEnter(QWidget* control) {
    switch (GetControlId(control)) {
        case kPlayButton:
            OnPlay();
            return true;
        case kHelpButton:
            OnHelp();
            return true;
        case kCloseButton:
            reject();
            return true;
        case kToneCombo:
            OnStop();
            focusNextChild();
            return true;
        default:
            OnStop();
            return true;
    }
}

bool CAlertTestDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        IsEnterKey(static_cast<QKeyEvent*>(event)->key())) {
        // OnEnter returns true in each case, so the key press does not reach the control as well.
        return OnEnter(qobject_cast<QWidget*>(watched));
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        OnHelp();
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}
