/*
 * Checks how a tone's steps become an 8-bit wave image, and how the player dialog plays that
 * image, repeats it and stops. The wave tests call the rule functions directly and compare sizes,
 * header fields and single samples. The player tests write a tone into the record, open the dialog
 * through the screen's button and work it while a scripted handler holds it. They call OnTimer
 * themselves instead of waiting, and read the result from the recording sound output, which is
 * shared by the players opened within a test.
 */
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/ByteOrder.h"
#include "support/RecordingSoundOutput.h"
#include "support/ScriptedModalPresenter.h"
#include "core/Language.h"
#include "views/keys_scan_alerts/AlertTestDlg.h"
#include "views/keys_scan_alerts/AlertToneFixture.h"

namespace {

using Wave = CAlertTestDlgRules;
using Steps = std::array<std::uint8_t, Wave::kStepBytes>;

// An empty buffer means that the steps have no samples, so there is nothing to fill and
// MakeToneWave is not called. Otherwise the buffer already has its final size and is filled in
// place.
std::vector<std::uint8_t> WaveOf(const Steps& steps) {
    std::vector<std::uint8_t> wave = Wave::AllocateWaveBuffer(steps);
    EXPECT_TRUE(wave.empty() || Wave::MakeToneWave(steps, wave));
    return wave;
}

// The view points into the wave, which must outlive it, and four bytes must exist at the offset.
std::string_view TagAt(const std::vector<std::uint8_t>& wave, std::size_t offset) {
    return {reinterpret_cast<const char*>(wave.data() + offset), 4};
}

// ---- The wave image, without any sound output.

TEST(AlertToneWave, ImageOfThreeStepsHasEveryHeaderField) {
    // Steps are pairs of frequency in 10 Hz and duration in 10 ms: 2100 Hz, a rest and 2100 Hz,
    // 100 ms each. At 22050 samples a second that is 3 * 2205 = 6615 samples, plus 44 header bytes
    // = 6659.
    const Steps steps{210, 10, 0, 10, 210, 10};
    const std::vector<std::uint8_t> wave = WaveOf(steps);
    ASSERT_EQ(wave.size(), 6659U);
    EXPECT_EQ(TagAt(wave, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the data plus 36. The data
    // length is odd, yet no padding byte is added or counted.
    EXPECT_EQ(byteorder::ReadLe32(wave, 4), 6615U + 36);
    EXPECT_EQ(TagAt(wave, 8), "WAVE");
    EXPECT_EQ(TagAt(wave, 12), "fmt ");
    EXPECT_EQ(byteorder::ReadLe32(wave, 16), 16U);
    EXPECT_EQ(byteorder::ReadLe16(wave, 20), 1) << "PCM";
    EXPECT_EQ(byteorder::ReadLe16(wave, 22), 1) << "mono";
    EXPECT_EQ(byteorder::ReadLe32(wave, 24), 22050U);
    EXPECT_EQ(byteorder::ReadLe32(wave, 28), 22050U);
    EXPECT_EQ(byteorder::ReadLe16(wave, 32), 1);
    EXPECT_EQ(byteorder::ReadLe16(wave, 34), 8);
    EXPECT_EQ(TagAt(wave, 36), "data");
    EXPECT_EQ(byteorder::ReadLe32(wave, 40), 6615U);
    // The rest between the two tones is silence.
    EXPECT_TRUE(std::all_of(wave.begin() + 44 + 2205, wave.begin() + 44 + 4410,
                            [](std::uint8_t sample) { return sample == 128; }));
    // Sample 69 lies 69 * 2100 / 22050 = 6.57 cycles into the tone, well away from a zero
    // crossing, where even a sounding tone would read 128.
    EXPECT_NE(wave[44 + 4410 + 69], 128) << "the third step sounds again";
    // The three steps last 300 ms and the period adds 15 ms.
    EXPECT_EQ(Wave::ComputeRepeatPeriod(steps, 1, 0, 1), 315);
}

TEST(AlertToneWave, SampleCountsOfSteps) {
    struct Case {
        Steps steps;
        std::size_t samples;
    };
    // Counts are cut down to whole samples: 10 ms is 220.5 and gives 220. For 1060 ms exact
    // arithmetic gives 23373 but 23372 is expected, so changing how the count is calculated can
    // break this case.
    const Case cases[] = {
        {{40, 1}, 220},
        {{0, 10}, 2205},
        {{100, 106}, 23372},
        {{250, 250}, 55125},
        {{210, 10, 100, 0}, 2205},  // a frequency without a duration adds nothing
        {{210, 0, 0, 0}, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Wave::ToneSampleCount(test.steps), test.samples) << int{test.steps[1]};
        const std::vector<std::uint8_t> wave = WaveOf(test.steps);
        // Without samples there is no header either: the wave is empty, not 44 bytes long.
        EXPECT_EQ(wave.size(), test.samples == 0 ? 0 : test.samples + 44) << int{test.steps[1]};
    }
    const std::vector<std::uint8_t> rest = WaveOf({0, 10});
    EXPECT_TRUE(std::all_of(rest.begin() + 44, rest.end(), [](std::uint8_t s) { return s == 128; }));
}

TEST(AlertToneWave, ATenMillisecondToneFadesInAndOutAndEndsOnAWholeHalfWave) {
    const std::vector<std::uint8_t> wave = WaveOf({40, 1});  // 400 Hz for 10 ms
    ASSERT_EQ(wave.size(), 44U + 220);
    const auto sample = [&wave](int index) {
        return static_cast<int>(wave[44 + static_cast<std::size_t>(index)]);
    };
    for (int index = 0; index < 220; ++index) {
        const int swing = std::abs(sample(index) - 128);
        // The envelope rises by one per sample to 50, holds until sample 120 and falls to 0 over
        // the last 100 samples. At sample 150 the limit is (220 - 150) / 2 = 35.
        const int amplitude = index < 50 ? index : index <= 120 ? 50 : (220 - index) / 2;
        EXPECT_LE(swing, amplitude) << index;
    }
    // Single-precision phase with the constant 3.141592, amplitude 50 at full strength.
    struct Point {
        int index;
        int value;
    };
    // Values are cut, not rounded: sample 69 works out at about 177.997 and is stored as 177. The
    // points cover the fade in, the full strength and the fade out.
    for (const Point& point : {Point{0, 128}, Point{10, 137}, Point{49, 96}, Point{69, 177},
                               Point{96, 78}, Point{150, 93}, Point{191, 131}}) {
        EXPECT_EQ(sample(point.index), point.value) << point.index;
    }
    // The half-wave cut short at the end (from sample 192 on) is silenced.
    for (int index = 192; index < 220; ++index) {
        EXPECT_EQ(sample(index), 128) << index;
    }
}

TEST(AlertToneWave, AShortToneThatNeverCrossesTheMiddleIsSilencedWhole) {
    // The array starts as zeros, so the 128s must have been written by the call. At 10 Hz a
    // half-wave lasts about 1102 samples, and these 30 do not complete one.
    std::array<std::uint8_t, 30> samples{};
    Wave::MakeSineSamples(10.0f, samples);
    EXPECT_TRUE(std::ranges::all_of(samples, [](std::uint8_t s) { return s == 128; }));
}

// ---- The player, with the recording sound output.

class AlertTestDlgTest : public AlertToneFixture {
protected:
    // Sets tone 1's repeat count, interval and steps.
    static void SetTone(int repeat, int interval, std::initializer_list<std::uint8_t> steps) {
        const std::span<std::uint8_t> record = Record(0);
        // The first and last bytes of the record are left alone. Clearing the rest also zeroes the
        // high byte of the interval and any steps beyond those copied in from byte 4.
        std::fill(record.begin() + 1, record.end() - 1, 0);
        record[1] = static_cast<std::uint8_t>(repeat);
        record[2] = static_cast<std::uint8_t>(interval);
        std::ranges::copy(steps, record.begin() + 4);
    }
    // Opens the player from the screen's Alert Test button and runs the steps on it.
    void RunPlayer(const std::function<void(CAlertTestDlg&)>& steps) {
        bool ran = false;
        // The handler must be in place before the click below, because the click is what opens the
        // dialog. The flag shows that it really ran; otherwise a button that opened nothing would
        // pass unnoticed.
        test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
            auto& player = dynamic_cast<CAlertTestDlg&>(dialog);
            player.show();
            app_test::Pump();
            // A fatal assertion inside the steps leaves only their lambda, so the dialog is still
            // rejected afterwards.
            steps(player);
            ran = true;
            player.reject();
            return 0;
        });
        view_->GetItem<QPushButton>(CAlertToneView::kAlertTestButton)->click();
        app_test::Pump();
        EXPECT_TRUE(ran);
    }
    static void Click(CAlertTestDlg& player, int id) {
        player.GetItem<QPushButton>(id)->click();
        app_test::Pump();
    }
    // Besides answering, this checks that the controls agree: just one of the two pictures is
    // visible, and the Play button and the tone list are enabled only while idle.
    static bool IsPlaying(const CAlertTestDlg& player) {
        const bool playing = player.IsItemVisible(CAlertTestDlg::kPlayingPicture);
        EXPECT_NE(playing, player.IsItemVisible(CAlertTestDlg::kIdlePicture));
        EXPECT_NE(playing, player.IsItemEnabled(CAlertTestDlg::kPlayButton));
        EXPECT_NE(playing, player.IsItemEnabled(CAlertTestDlg::kToneCombo));
        return playing;
    }
    static RecordingSoundOutput& Sound() { return test_objects::Sound(); }
};

TEST_F(AlertTestDlgTest, PlayHandsOverTheToneAndGoesIdleAfterItsLength) {
    SetTone(1, 0, {210, 10, 0, 10, 210, 10});
    RunPlayer([](CAlertTestDlg& player) {
        EXPECT_EQ(player.windowTitle().toStdString(), CLanguage::Instance().GetText(10051001));
        EXPECT_FALSE(player.IsItemVisible(CAlertTestDlg::kOutputCombo));
        EXPECT_FALSE(player.IsItemVisible(CAlertTestDlg::kPcInformationButton));
        EXPECT_FALSE(IsPlaying(player));
        Click(player, CAlertTestDlg::kPlayButton);
        ASSERT_EQ(Sound().Played().size(), 1U);
        EXPECT_EQ(Sound().Played()[0], WaveOf({210, 10, 0, 10, 210, 10}));
        EXPECT_TRUE(IsPlaying(player));
        EXPECT_TRUE(player.RepeatTimer().isActive());
        EXPECT_EQ(player.RepeatTimer().interval(), 315);
        // With a repeat count of 1 the first timer call ends the playing and hands over no second
        // wave.
        player.OnTimer();
        EXPECT_FALSE(IsPlaying(player));
        EXPECT_FALSE(player.RepeatTimer().isActive());
        EXPECT_EQ(Sound().Played().size(), 1U);
    });
}

TEST_F(AlertTestDlgTest, RepeatsAsTheToneSays) {
    SetTone(3, 2, {100, 50});  // 1000 Hz for 500 ms, three times, 2 s apart
    RunPlayer([](CAlertTestDlg& player) {
        Click(player, CAlertTestDlg::kPlayButton);
        // The first two periods are 500 ms of tone, 2000 ms of interval and 15 ms more. No play
        // follows the third, so its period leaves out the interval: 515.
        for (const int period : {2515, 2515, 515}) {
            EXPECT_TRUE(IsPlaying(player));
            EXPECT_EQ(player.RepeatTimer().interval(), period);
            player.OnTimer();
        }
        EXPECT_EQ(Sound().Played().size(), 3U);
        EXPECT_FALSE(IsPlaying(player));
    });
}

TEST_F(AlertTestDlgTest, AContinuousTonePlaysUntilStopHelpOrClose) {
    // A repeat count of 0 means continuous. The period keeps its interval each time: 100 + 1000 +
    // 15 = 1115 ms.
    SetTone(0, 1, {100, 10});
    for (const int ending : {CAlertTestDlg::kStopButton, CAlertTestDlg::kHelpButton,
                             CAlertTestDlg::kCloseButton}) {
        // The sound output keeps its counts across the three rounds, so each round is measured
        // against the values it started with.
        const std::size_t playedBefore = Sound().Played().size();
        const int stopsBefore = Sound().Stops();
        QPointer<CAlertTestDlg> shown;
        RunPlayer([&](CAlertTestDlg& player) {
            shown = &player;
            Click(player, CAlertTestDlg::kPlayButton);
            for (int play = 0; play < 5; ++play) {
                EXPECT_EQ(player.RepeatTimer().interval(), 1115);
                player.OnTimer();
            }
            EXPECT_TRUE(IsPlaying(player));
            Click(player, ending);
            EXPECT_FALSE(player.RepeatTimer().isActive()) << ending;
            if (ending != CAlertTestDlg::kCloseButton) {
                EXPECT_FALSE(IsPlaying(player)) << ending;
            } else {
                EXPECT_FALSE(player.isVisible());
            }
        });
        // One play comes from the click and five from the timer calls.
        EXPECT_EQ(Sound().Played().size(), playedBefore + 6) << ending;
        EXPECT_GT(Sound().Stops(), stopsBefore) << ending;
    }
}

TEST_F(AlertTestDlgTest, ASilentToneOrAMissingDeviceDoesNotStart) {
    // Both steps have a frequency but no duration, which makes an empty wave. Play then does
    // nothing and shows no message.
    SetTone(1, 0, {210, 0, 100, 0});
    RunPlayer([](CAlertTestDlg& player) {
        Click(player, CAlertTestDlg::kPlayButton);
        EXPECT_FALSE(IsPlaying(player));
    });
    EXPECT_TRUE(test_objects::Modal().Shown().empty());

    // The tone now has a length, so only the missing device can keep it from starting; unlike the
    // silent tone, this does bring up a message.
    SetTone(1, 0, {210, 10});
    Sound().SetHasDevice(false);
    RunPlayer([](CAlertTestDlg& player) {
        Click(player, CAlertTestDlg::kPlayButton);
        EXPECT_FALSE(IsPlaying(player));
        EXPECT_FALSE(player.RepeatTimer().isActive());
    });
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1U);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text.toStdString(),
              CLanguage::Instance().GetText(CAlertTestDlg::kNoOutputDeviceText));
    EXPECT_TRUE(Sound().Played().empty());
}

TEST_F(AlertTestDlgTest, ThePlayerStartsOnTheScreensToneAndMovesItsTab) {
    Tabs()->setCurrentIndex(2);
    app_test::Pump();
    RunPlayer([this](CAlertTestDlg& player) {
        auto* tones = player.GetItem<QComboBox>(CAlertTestDlg::kToneCombo);
        ASSERT_EQ(tones->count(), 8);
        EXPECT_EQ(tones->currentIndex(), 2);
        tones->setCurrentIndex(4);
        // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice by the
        // user, so the test emits it to stand for one.
        emit tones->activated(4);
        app_test::Pump();
        EXPECT_EQ(view_->CurrentTone(), 4);
        EXPECT_EQ(Tabs()->currentIndex(), 4);
        EXPECT_EQ(EditText(CAlertToneViewRules::kIntervalItem), "10") << "tone 5's interval";

        Click(player, CAlertTestDlg::kPlayButton);
        ASSERT_EQ(Sound().Played().size(), 1U);
        // Each step is cut to whole samples on its own: 50 ms is 1102.5 and gives 1102, so two
        // make 2204, not 2205.
        EXPECT_EQ(Sound().Played()[0].size(), 44U + 2 * 1102);  // two steps of 50 ms
    });
}

}  // namespace
