/*
 * Works the feature screen as a user would, typing, spinning, choosing and clicking, and compares
 * the bytes of the memory blocks with what the controls show. The fixture supplies the open screen
 * as view_; the helpers here import a bitmap and switch the startup screen. Where the controls
 * should pick up a byte the test wrote itself, the screen is opened again or UpdateAllPages runs
 * first. The save tests put new data in between, so what they compare must have come from the
 * file.
 */
#include "views/features/FeatureViewFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

#include "files/BitmapDataFile.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "ui/DibImageStatic.h"
#include "ui/MyFlexGrid.h"

namespace {

namespace fb = feature_block;

// Compact-page inputs.
constexpr int kMicSense = 2283;
constexpr int kToneOffsetEdit = 1243;
constexpr int kToneOffsetSpin = 1246;
constexpr int kControlToneEdit = 1262;
constexpr int kControlToneSpin = 1263;
constexpr int kAutoBacklight = 1269;
constexpr int kStartupScreen = 2163;
constexpr int kMessageType = 2288;
constexpr int kTextEdit = 1196;
constexpr int kBitmapName = 2166;

constexpr std::size_t kSignallingText = 32;
// The name leads the bitmap block; the file's first 62 bytes follow at 256, so the screen data
// begins at 256 + 62 = 318.
constexpr std::size_t kHeadOffset = 256;
constexpr std::size_t kScreenOffset = 318;

// A 458-byte bitmap file as the import reads it; the fields of its head as given.
std::string BitmapFile(std::uint32_t width, std::uint32_t height, std::uint16_t bits,
                       std::uint32_t imageSize) {
    // The length stays the same whatever the arguments say: 62 bytes of headers and palette plus
    // 33 rows of 12 bytes (96 pixels at one bit, no padding needed) make 458. A file built to be
    // refused thus differs only in its head.
    std::vector<std::uint8_t> file(458, 0);
    byteorder::WriteLe16(file, 0, 0x4D42);
    byteorder::WriteLe32(file, 2, 458);
    byteorder::WriteLe32(file, 10, 62);
    byteorder::WriteLe32(file, 14, 40);
    byteorder::WriteLe32(file, 18, width);
    byteorder::WriteLe32(file, 22, height);
    byteorder::WriteLe16(file, 26, 1);
    byteorder::WriteLe16(file, 28, bits);
    byteorder::WriteLe32(file, 34, imageSize);
    // Palette: black, white; the pixel rows: a diagonal band of white.
    file[58] = file[59] = file[60] = 0xFF;
    // Each row has eight white pixels, one byte further right than the row above: row 0 sets byte
    // 62, row 1 byte 62 + 12 + 1 = 75, row 32 byte 62 + 384 + 8 = 454. Neighbouring rows differ,
    // so a shifted row would be noticed.
    for (std::size_t row = 0; row < 33; ++row) {
        file[62 + row * 12 + row % 12] = 0xFF;
    }
    return std::string(file.begin(), file.end());
}

QString WriteBitmap(const QString& name, const std::string& content) {
    return test_objects::WriteTemporaryFile(name, content);
}

class FeatureCompactPageTest : public FeatureViewTest {
protected:
    void Import(const QString& path) {
        // The answer is queued before the click, since the click itself brings up the dialog that
        // takes it.
        test_objects::FileDialogs().AnswerNext(path);
        view_->GetItem<QPushButton>(CFeatureView::kBrowseButton)->click();
        app_test::Pump();
    }
    bool PreviewShown() const {
        return view_->GetItem<CDibImageStatic>(CFeatureView::kPreview)->HasImage();
    }
    void TurnStartupScreen(bool on) {
        // A click toggles the box, so it is sent only when the state differs.
        if (view_->GetItem<QCheckBox>(kStartupScreen)->isChecked() != on) {
            Click(*view_, kStartupScreen);
        }
    }
};

TEST_F(FeatureCompactPageTest, TypedValuesAreClampedToTheirRange) {
    // -7 lies below the lowest offset and ends as -5, held in the byte as 0xFB; hence the cast
    // before the comparison.
    TypeAndLeave(*view_, kToneOffsetEdit, "-7");
    EXPECT_EQ(static_cast<std::int8_t>(Features()[fb::kToneVolumeOffset]), -5);
    EXPECT_EQ(Shown(*view_, kToneOffsetEdit), "-5");

    TypeAndLeave(*view_, kControlToneEdit, "0");
    EXPECT_EQ(Features()[fb::kFirstToneVolume + 1], 0);
    EXPECT_EQ(Shown(*view_, kControlToneEdit), Text(10029020));
}

TEST_F(FeatureCompactPageTest, TheToneSpinPassesTheSpecialValuesInOrder) {
    // From 31 the up button goes to 0xFF, then to the character '0' (the byte 48, not the number
    // 0), then to 0 and 1. The first model has no '0' step and goes from 0xFF straight to 0.
    TypeAndLeave(*view_, kControlToneEdit, "31");
    std::vector<int> expected{0xFF};
    if (!CRadioModel::Instance().IsFirstModel()) {
        expected.push_back('0');
    }
    expected.insert(expected.end(), {0, 1});
    auto* spin = view_->GetItem<CMySpin>(kControlToneSpin);
    for (const int value : expected) {
        spin->UpButton()->click();
        app_test::Pump();
        EXPECT_EQ(Features()[fb::kFirstToneVolume + 1], value);
    }
    spin->DownButton()->click();
    app_test::Pump();
    EXPECT_EQ(Features()[fb::kFirstToneVolume + 1], 0);
}

// The offset shows its sign ("+3", "-5"), except 0, which shows as "0", whether the screen opens on
// the stored value or the spin steps onto it.
TEST_F(FeatureCompactPageTest, ToneVolumeOffsetShowsItsSignButNotForZero) {
    // The order matters: the last row leaves -1 on the screen, and the spin step after the loop
    // starts from there.
    const struct {
        std::int8_t stored;
        const char* shown;
    } cases[] = {{3, "+3"}, {0, "0"}, {-5, "-5"}, {5, "+5"}, {-1, "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The screen is closed before the byte is written, so that OpenScreen has to read the new
        // value and the previous case's display cannot pass for it.
        frame_->CloseAllChildFrames();
        app_test::Pump();
        Features()[fb::kToneVolumeOffset] = static_cast<std::uint8_t>(c.stored);
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        EXPECT_EQ(Shown(*view_, kToneOffsetEdit), c.shown);
    }
    // From -1, one step up.
    view_->GetItem<CMySpin>(kToneOffsetSpin)->UpButton()->click();
    app_test::Pump();
    EXPECT_EQ(Features()[fb::kToneVolumeOffset], 0);
    EXPECT_EQ(Shown(*view_, kToneOffsetEdit), "0");
}

TEST_F(FeatureCompactPageTest, MessageType304TakesTheSignallingText) {
    const auto signalling = CMemory::Instance().Sections().SignallingBlock;
    const std::string message = "EMBEDDED MSG";
    // The text must be in place before the message type is chosen, because the choice is what
    // copies it into the power-on text.
    std::ranges::copy(message, signalling.begin() + kSignallingText);

    Choose(*view_, kMessageType, Text(10042506));
    EXPECT_EQ(Features()[fb::kMessageType], '0');
    EXPECT_EQ(Word(fb::kWord110) & fb::kMessageTextSourceBit, 0);
    EXPECT_TRUE(std::ranges::equal(Features().subspan(fb::kPowerOnText, 12), message));
    EXPECT_TRUE(view_->GetItem<QLineEdit>(kTextEdit)->isReadOnly());
    EXPECT_EQ(Shown(*view_, kTextEdit), message);

    // This choice sets the source bit, zeroes all fourteen bytes of the text and disables the
    // edit, which the first choice only made read-only.
    Choose(*view_, kMessageType, Text(10042505));
    EXPECT_EQ(Features()[fb::kMessageType], '3');
    EXPECT_NE(Word(fb::kWord110) & fb::kMessageTextSourceBit, 0);
    EXPECT_TRUE(std::ranges::all_of(Features().subspan(fb::kPowerOnText, 14),
                                    [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(view_->GetItem<QLineEdit>(kTextEdit)->isEnabled());
}

// Six full-width characters fill the power-on text's twelve bytes to the last; a seventh is
// refused. The screen opened again shows all six.
TEST_F(FeatureCompactPageTest, APowerOnTextTakesItsTwelveBytesWhole) {
    Choose(*view_, kMessageType, Text(10042502));
    auto* edit = view_->GetItem<QLineEdit>(kTextEdit);
    edit->setFocus();
    app_test::Pump();
    for (const QChar character : QString::fromUtf8("ようこそ無線機")) {
        // Each character arrives as its own key press, so the limit is applied as in typing. At
        // two bytes each in code page 932, the seventh would need bytes 13 and 14; the field has
        // them, but they stay zero.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
    }
    edit->clearFocus();
    app_test::Pump();
    const std::string six = Cp932::FromUnicode(QString::fromUtf8("ようこそ無線"));
    ASSERT_EQ(six.size(), 12u);
    const auto field = Features().subspan(fb::kPowerOnText, fb::kPowerOnTextSize);
    EXPECT_EQ(std::string(field.begin(), field.end()), six + std::string(2, '\0'));

    frame_->CloseAllChildFrames();
    app_test::Pump();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_EQ(Shown(*view_, kTextEdit), six);
}

TEST_F(FeatureCompactPageTest, AutoBacklightTakesKeyFunctionEightAway) {
    // A data file may hold function 8 on a key while Auto Backlight is off.
    auto keys = CMemory::Instance().Sections().KeyBlock;
    // A set bit means off, a cleared one on. Bytes 16 and 24 are the press functions of two
    // neighbouring keys, eight bytes apart.
    Common()[fb::kCommonFlags449] |= fb::kAutoBacklightBit;
    keys[16] = 8;
    keys[18] = 0xFF;
    view_->UpdateAllPages();
    ASSERT_FALSE(view_->GetItem<QCheckBox>(kAutoBacklight)->isEnabled())
        << "a key still holds the function";
    // Freeing the key and updating the pages enables the box again. The next key then gets the
    // function without an update, so the box stays enabled and the click itself has to take the
    // function away.
    keys[16] = 0xFF;
    view_->UpdateAllPages();
    keys[24] = 8;  // the next key's press, set after the enable rule was applied
    keys[26] = 0xFF;
    Click(*view_, kAutoBacklight);
    EXPECT_EQ(Common()[fb::kCommonFlags449] & fb::kAutoBacklightBit, 0);
    EXPECT_EQ(Word(fb::kWord108) & fb::kAutoBacklightCopyBit, 0);
    EXPECT_NE(keys[24], 8);
    EXPECT_NE(CKeyViewRules::IsFunctionAssigned(8, nullptr), 1);
}

TEST_F(FeatureCompactPageTest, CustomStartupScreenOffEmptiesTheBitmapBlock) {
    TurnStartupScreen(true);
    Import(WriteBitmap(QStringLiteral("logo.bmp"), BitmapFile(96, 33, 1, 396)));
    ASSERT_TRUE(PreviewShown());

    // Switching off fills the whole block with 0xFF. Switching on again zeroes only the 256 bytes
    // before the head, so the imported picture does not come back and the check gives 0 instead of
    // the 1 it gives after an import.
    TurnStartupScreen(false);
    EXPECT_TRUE(std::ranges::all_of(Bitmap(), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(Shown(*view_, kBitmapName), "");

    TurnStartupScreen(true);
    EXPECT_TRUE(std::ranges::all_of(Bitmap().first(256), [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::ranges::all_of(Bitmap().subspan(256), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(CFeatureViewRules::CheckStartupBitmap(), 0) << "the write lists the picture";
}

TEST_F(FeatureCompactPageTest, ImportingABitmapStoresItsHeadAndPicture) {
    TurnStartupScreen(true);
    const std::string file = BitmapFile(96, 33, 1, 396);
    Import(WriteBitmap(QStringLiteral("logo.bmp"), file));

    EXPECT_TRUE(test_objects::Modal().Shown().empty());
    // The title is the file name without its extension, ended by a zero byte; the explicit length
    // 5 keeps that byte in the expected string.
    EXPECT_EQ(std::string(Bitmap().begin(), Bitmap().begin() + 5), std::string("logo\0", 5));
    EXPECT_EQ(Shown(*view_, kBitmapName), "logo");
    EXPECT_EQ(std::string(Bitmap().begin() + kHeadOffset, Bitmap().begin() + kHeadOffset + 62),
              file.substr(0, 62));
    // Five bands of 96 columns; the rest of the screen stays empty.
    EXPECT_FALSE(std::ranges::all_of(Bitmap().subspan(kScreenOffset, 480),
                                     [](std::uint8_t b) { return b == 0xFF; }));
    // 480 is 5 x 96, one byte per column of a band. At eight rows to a byte, 33 rows need five
    // bands, the last holding a single row.
    EXPECT_TRUE(std::ranges::all_of(Bitmap().subspan(kScreenOffset + 480),
                                    [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(CFeatureViewRules::CheckStartupBitmap(), 1);

    // The preview shows the file's own rows again.
    const auto dib = view_->GetItem<CDibImageStatic>(CFeatureView::kPreview)->PackedDib();
    // A packed bitmap has no file header: its rows follow the info header and the colour table.
    // Equal rows mean that the stored bands turn back into the file's layout without loss.
    constexpr std::size_t kBitsAt = CDibImageStatic::kInfoHeaderSize + CDibImageStatic::kColourTableSize;
    ASSERT_GE(dib.size(), kBitsAt + 396);
    const std::string rows(dib.begin() + kBitsAt, dib.begin() + kBitsAt + 396);
    EXPECT_EQ(rows, file.substr(62, 396));
}

TEST_F(FeatureCompactPageTest, RefusedFilesStoreNothing) {
    TurnStartupScreen(true);
    const std::vector<std::uint8_t> before(Bitmap().begin(), Bitmap().end());
    struct Case {
        const char* name;
        QString path;
        int message;  // 0: nothing shown
    };
    // The files are written while the table is built, except missing.bmp, which is left out so
    // that reading it fails. The first two cases differ from the accepted logo.bmp in one head
    // field, the third only in the length of its name.
    const std::vector<Case> cases{
        {"no pixel-data size", WriteBitmap(QStringLiteral("a.bmp"), BitmapFile(96, 33, 1, 0)),
         10026155},
        {"24 bits", WriteBitmap(QStringLiteral("b.bmp"), BitmapFile(96, 33, 24, 396)), 10026155},
        {"21-byte title",
         WriteBitmap(QStringLiteral("abcdefghijklmnopqrstu.bmp"), BitmapFile(96, 33, 1, 396)),
         10026154},
        {"unreadable", test_objects::TemporaryFolder() + QStringLiteral("/missing.bmp"), 10026001},
        {"cancelled", QString(), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Messages add up over the cases, so each is judged by the growth of the list: a refused
        // file adds exactly one, a cancelled dialog none.
        const std::size_t shown = test_objects::Modal().Shown().size();
        Import(test.path);
        if (test.message == 0) {
            EXPECT_EQ(test_objects::Modal().Shown().size(), shown);
        } else {
            ASSERT_EQ(test_objects::Modal().Shown().size(), shown + 1);
            EXPECT_EQ(test_objects::Modal().Shown().back().text,
                      CLanguage::Instance().GetUiText(test.message));
        }
        EXPECT_TRUE(std::ranges::equal(Bitmap(), before));
    }
}

TEST_F(FeatureCompactPageTest, AStoredHeadThatClaimsHugeSizesShowsNoPicture) {
    TurnStartupScreen(true);
    Import(WriteBitmap(QStringLiteral("logo.bmp"), BitmapFile(96, 33, 1, 396)));
    // The stored head keeps the file's own offsets: width at 18, height at 22, picture size at 34.
    // Width times height would need 62 bits here, so a size worked out in 32 bits would overflow.
    byteorder::WriteLe32(Bitmap(), kHeadOffset + 18, 0x7FFFFFFF);
    byteorder::WriteLe32(Bitmap(), kHeadOffset + 22, 0x7FFFFFFF);
    byteorder::WriteLe32(Bitmap(), kHeadOffset + 34, 0xFFFFFFFF);
    const std::vector<std::uint8_t> stored(Bitmap().begin(), Bitmap().end());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    frame_->CloseAllChildFrames();
    app_test::Pump();
    // New data replaces the block first, so the huge head compared below has come from the file.
    // Opening keeps its bytes as they are; only the preview is withheld.
    CDataFile::Instance().InitNewData();

    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), CDataFile::kResultOk);
    frame_->RefreshAfterLoad();
    app_test::Pump();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_FALSE(PreviewShown());
    EXPECT_TRUE(std::ranges::equal(Bitmap(), stored));
}

TEST_F(FeatureCompactPageTest, WhatTheScreenEditsSurvivesSaveAndOpen) {
    TypeAndLeave(*view_, kToneOffsetEdit, "+3");
    TypeAndLeave(*view_, kControlToneEdit, "17");
    Choose(*view_, kMessageType, Text(10042502));
    TypeAndLeave(*view_, kTextEdit, "HELLO");
    Click(*view_, 1492);  // Voice Annunciation
    TurnStartupScreen(true);
    Import(WriteBitmap(QStringLiteral("logo.bmp"), BitmapFile(96, 33, 1, 396)));
    Choose(Page(), 2277, "5");  // Second PTT TIME
    TypeAndLeave(Page(), 1267, "7");  // VOX Gain
    const std::vector<std::uint8_t> features(Features().begin(), Features().end());
    const std::vector<std::uint8_t> bitmap(Bitmap().begin(), Bitmap().end());
    const std::vector<std::uint8_t> common(Common().begin(), Common().end());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("features.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    frame_->CloseAllChildFrames();
    app_test::Pump();
    CDataFile::Instance().InitNewData();
    // Without this difference the comparisons below would pass even if opening the file had loaded
    // nothing.
    ASSERT_FALSE(std::ranges::equal(Features(), features));
    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), CDataFile::kResultOk);
    frame_->RefreshAfterLoad();
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(Features(), features));
    EXPECT_TRUE(std::ranges::equal(Bitmap(), bitmap));
    EXPECT_TRUE(std::ranges::equal(Common(), common));
}

// The screen opens on its first setting, Mic Sense: the first arrow key changes it, not the tab.
// The focus leaves it for the tabs when another tab is chosen.
TEST_F(FeatureCompactPageTest, OpensOnMicSenseSoTheArrowsChangeTheSettingNotTheTab) {
    QWidget* micSense = view_->GetDlgItem(kMicSense);
    ASSERT_NE(micSense, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), micSense);
    // A focused tab bar would move to the next tab on this key, so an index still at 0 shows that
    // the tabs did not get it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    app_test::Pump();
    auto* tabs = view_->GetItem<QTabBar>(CFeatureView::kTabControl);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // A click on the other tab, or Ctrl+Tab, takes the focus from the page it hides straight to
    // the tabs: passed on to the next control of the form first, it would scroll a cut frame down
    // to it.
    std::vector<QWidget*> passedOver;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            // Losing the focus to nothing, to Mic Sense or to the tabs is expected; anything else
            // in the view that receives it, however briefly, is recorded.
            if (now != nullptr && now != micSense && now != tabs && view_->isAncestorOf(now)) {
                passedOver.push_back(now);
            }
        });
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(CFeatureView::kConventionalTab).center());
    app_test::Pump();
    EXPECT_EQ(QApplication::focusWidget(), tabs);

    // Ctrl+Tab has to start from the same place as the click did: first tab, focus on Mic Sense.
    tabs->setCurrentIndex(0);
    micSense->setFocus();
    app_test::Pump();
    QTest::keyClick(micSense, Qt::Key_Tab, Qt::ControlModifier);
    app_test::Pump();
    EXPECT_EQ(tabs->currentIndex(), CFeatureView::kConventionalTab);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    EXPECT_TRUE(passedOver.empty())
        << "the focus passed over " << passedOver.size() << " controls on its way to the tabs";
    // The handler refers to locals of this test but hangs on the application object, which
    // outlives them, so it is disconnected before they go.
    QObject::disconnect(watch);
}

TEST_F(FeatureCompactPageTest, TheSecondTabShowsOnlyTheConventionalPage) {
    auto* tabs = view_->GetItem<QTabBar>(CFeatureView::kTabControl);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_FALSE(Page().isVisible());
    tabs->setCurrentIndex(1);
    app_test::Pump();
    EXPECT_TRUE(Page().isVisible());
    EXPECT_FALSE(view_->GetDlgItem(kMessageType)->isVisible());
    tabs->setCurrentIndex(0);
    app_test::Pump();
    EXPECT_FALSE(Page().isVisible());
}

TEST_F(FeatureCompactPageTest, TheUnshownPagesFollowTheData) {
    auto* grid = view_->GetItem<CMyFlexGrid>(CFeatureView::kComGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->GetCellText(1, 1), Text(10029001));
    // The rules count ports from 0, and port 0 shows in grid row 1. The test asks for no update
    // after the change; the hidden grid must follow by itself.
    CFeatureViewRules::SetComPortCell(CFeatureViewRules::kComFunctionColumn, 0, '1');
    app_test::Pump();
    EXPECT_EQ(grid->GetCellText(1, 1), Text(10041511));
    EXPECT_EQ(Shown(*view_, 2278), "5") << "the backlight timer lists its seconds";
}

}  // namespace
