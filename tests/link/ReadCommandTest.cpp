/*
 * Routes the main frame's read command through the read dialog and checks which of the simulated
 * radio's bytes reach the as-read and the edit image. The setup builds the radio's content from a
 * default data set and spreads its areas over the radio's own addresses. Each test queues a
 * handler that presses the dialog's button, routes the command and then compares the images with
 * the radio, above all where the two are meant to differ.
 */
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>

#include "RadioLinkFixture.h"
#include "app/AppTestSupport.h"
#include "link/ReadRadioDlg.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/CommandIds.h"

namespace {

// Counted from the start of the feature block, whereas kChangedByte below is an offset into the
// whole main area.
constexpr std::size_t kZeroizeByte = 105;
constexpr std::size_t kChangedByte = 0x1000;

// The main frame's read command through the real read dialog: what the radio holds ends up in the
// edit image.
class ReadCommandTest : public RadioLinkFixture {
protected:
    void SetUp() override {
        RadioLinkFixture::SetUp();
        frame_ = &app_test::StartFrame();
        Com().SetBlockSize(RadioSimulator::kBlockSize);
        // The radio holds a new data set with a few bytes of its own.
        CMemory& memory = CMemory::Instance();
        memory.InitDefaults(true);
        CMemory::ImageAreas radioData = memory.Edit();
        radioData.main[kChangedByte] = 0x5A;
        // The feature block lies inside the edit image's main area, so the pointer difference is
        // its offset there; the same offset then serves the radio's data and both images.
        const auto featureOffset = static_cast<std::size_t>(memory.Sections().FeatureBlock.data() -
                                                            memory.Edit().main.data());
        radioData.main[featureOffset + kZeroizeByte] = 0x00;
        std::ranges::copy(radioData.main, radio.Main().begin());
        // The common area is split in the radio: its first 0x1200 bytes start at 0 and its last
        // 0x100 at 0x3100. Offset 0x1240 in the image is therefore 0x3140 in the radio.
        std::copy_n(radioData.common.begin(), 0x1200, radio.SecondMemory().begin());
        std::copy_n(radioData.common.begin() + 0x1200, 0x100,
                    radio.SecondMemory().begin() + 0x3100);
        std::ranges::copy(radioData.channelSide, radio.SecondMemory().begin() + 0x2B00);
        featureOffset_ = featureOffset;
        memory.SaveBackup();
        memory.SaveReference();
    }

    CMainFrame* frame_ = nullptr;
    std::size_t featureOffset_ = 0;
};

TEST_F(ReadCommandTest, ReadCommandTakesTheRadioIntoTheEditImage) {
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        // The click returns only when the read is over, so the result taken next is the final one.
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    ASSERT_TRUE(frame_->QueryCommandState(cmd::kProgramRead).IsEnabled());

    frame_->RouteCommand(cmd::kProgramRead);

    EXPECT_EQ(test_objects::Modal().DialogsRun(), 1);
    CMemory& memory = CMemory::Instance();
    EXPECT_EQ(memory.AsRead().main[kChangedByte], 0x5A);
    EXPECT_EQ(memory.Edit().main[kChangedByte], 0x5A);
    // The as-read image keeps the radio's 0x00 here; the 0xFF appears in the edit image.
    EXPECT_EQ(memory.AsRead().main[featureOffset_ + kZeroizeByte], 0x00);
    EXPECT_EQ(memory.Edit().main[featureOffset_ + kZeroizeByte], 0xFF)
        << "the radio's zeroize setting is never carried into the next write";
    EXPECT_TRUE(std::equal(radio.SecondMemory().begin() + 0x2B00,
                           radio.SecondMemory().begin() + 0x2E00,
                           memory.Edit().channelSide.begin()));
    EXPECT_FALSE(Com().IsPortOpen());
}

// What the edit image holds after a read: the radio's identification over what block 1 brought,
// never the radio's own password, and an option summary the radio refused read as not there.
TEST_F(ReadCommandTest, EditImageTakesTheIdentificationButNotThePassword) {
    // Zeroes the copy of the identification in main memory, so that a match below can come only
    // from what the radio reports as its model information.
    std::fill_n(radio.Main().begin() + CMemory::kModelInfoOffset, 16, 0x00);
    // The record is a length, here 3, followed by six digit places padded with zeros; all seven
    // bytes must read 0xFF afterwards.
    const std::array<std::uint8_t, 7> password{3, '1', '2', '3', 0, 0, 0};
    std::ranges::copy(password, radio.SecondMemory().begin() + 0x3140);
    std::fill_n(radio.SecondMemory().begin() + 0x3A00, 0x100, 0x11);
    radio.Inject({.command = CRadioCom::kCmdReadArea,
                  .fault = RadioSimulator::Fault::Nak,
                  .target = 0x3A00});
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });

    frame_->RouteCommand(cmd::kProgramRead);

    CMemory& memory = CMemory::Instance();
    EXPECT_TRUE(std::equal(radio.ModelInfo().begin(), radio.ModelInfo().end(),
                           memory.Edit().main.begin() + CMemory::kModelInfoOffset));
    EXPECT_TRUE(std::all_of(memory.Edit().common.begin() + 0x1240,
                            memory.Edit().common.begin() + 0x1247,
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    EXPECT_EQ(memory.optionSummaryRead, 0);
    EXPECT_TRUE(std::ranges::all_of(memory.Edit().optionSummary,
                                    [](std::uint8_t byte) { return byte == 0xFF; }));
}

}  // namespace
