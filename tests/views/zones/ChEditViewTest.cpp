#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

#include "files/ExportData.h"
#include "files/ImportData.h"

#include "core/ViewNotifier.h"
#include "model/FullWidthText.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/CloseBox.h"
#include "ui/MySpin.h"
#include "views/features/EncryptionView.h"
#include "views/zones/ChEditFixture.h"
#include "views/zones/ZnInfoControls.h"

namespace {

// The record edit button of the fixed-plan grid's group in the Zone Information screen.
constexpr int kChannelEditButton = zninfo::kGridButtons[zninfo::kGridFixed].recordEdit;

// The items this model shows (channel, receive frequency, transmit list, RAN decode and encode,
// name, TX power, digital signalling, scan add, the encryption group and its two items, the
// separator line).
const std::vector<int> kShownItems{1, 2, 7, 11, 12, 13, 14, 17, 28, 31, 39, 40, 41};

// Printing asks for the labels without a screen; an absent channel shows only the fixed plan's
// placeholders.
TEST(ChEditRules, LabelsAndAbsentChannelTexts) {
    using Rules = CChEditViewRules;
    test_objects::LoadShippedLanguage();
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
    const CLanguage& language = CLanguage::Instance();
    std::string text;
    Rules::GetItemLabelText(text, Rules::kMuteHoldItem);
    EXPECT_EQ(text, language.GetText(Rules::kMuteHoldText));
    Rules::GetItemLabelText(text, Rules::kItemCount);
    EXPECT_EQ(text, "");

    constexpr int kAbsentZone = 5;
    const std::vector<std::pair<int, std::string>> shown{
        {Rules::kTypeItem, language.GetText(Rules::kNoChannelText)},
        {Rules::kRxListItem, language.GetText(Rules::kNoneText)},
        {Rules::kNameItem, ""},
        {Rules::kChannelItem, "4"}};
    for (const auto& [item, expected] : shown) {
        Rules::GetItemValueText(kAbsentZone, 3, item, text);
        EXPECT_EQ(text, expected) << item;
    }
    EXPECT_TRUE(Rules::IsItemEnabled(kAbsentZone, 3, Rules::kChannelItem));
    EXPECT_FALSE(Rules::IsItemEnabled(kAbsentZone, 3, Rules::kNameItem));
    EXPECT_FALSE(Rules::IsItemEnabled(0, 3, Rules::kZoneItem));
}

TEST_F(ChEditTest, TheButtonF11AndADoubleClickOpenTheScreenOnTheCurrentRow) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"button", [this] { zoneInfo_->GetItem<QPushButton>(kChannelEditButton)->click(); }},
        {"F11", [this] { QTest::keyClick(zoneInfo_->CurrentGrid(), Qt::Key_F11); }},
        {"double click",
         [this] {
             CMyFlexGrid& grid = *zoneInfo_->CurrentGrid();
             const QPoint centre = grid.CellRectInGrid(5, 0).center();
             QWidget* target = grid.childAt(centre) != nullptr ? grid.childAt(centre) : &grid;
             const QPoint point = target->mapFrom(&grid, centre);
             QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
             QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, point);
             QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, point);
         }},
    };
    int row = 2;
    for (const auto& [way, open] : ways) {
        SelectRow(row);
        Activate(zoneInfo_);
        zoneInfo_->CurrentGrid()->SetFocus();
        app_test::Pump();
        open();
        app_test::Pump();
        CChEditView* view = View();
        ASSERT_NE(view, nullptr) << way;
        const int expected = std::string(way) == "double click" ? 4 : row;
        EXPECT_EQ(view->CurrentChannel(), expected) << way;
        EXPECT_EQ(Shown(Rules::kChannelItem), std::to_string(expected + 1)) << way;
        EXPECT_EQ(view->Frame()->windowTitle(), QStringLiteral("Channel Edit")) << way;
        view->Frame()->close();
        app_test::Pump();
        ++row;
    }
}

// What the user sees: only this model's items, each with its language text, none cut off.
TEST_F(ChEditTest, ShowsOnlyThisModelsItemsWithTheirTexts) {
    CChEditView& view = Open();
    QWidget* frame = view.Frame();
    frame->resize(frame->sizeHint());
    app_test::Pump();
    const QImage shot = frame->grab().toImage();
    shot.save(test_objects::TemporaryFolder() + QStringLiteral("/ChEditView.png"));
    EXPECT_FALSE(shot.isNull());

    static const QRegularExpression rawNumber(QStringLiteral("^\\d{8}$"));
    for (int item = 0; item < Rules::kItemCount; ++item) {
        const SettingItemDesc& row = Rules::kItemRows[static_cast<std::size_t>(item)];
        const bool expected =
            std::find(kShownItems.begin(), kShownItems.end(), item) != kShownItems.end();
        QWidget* label = view.GetDlgItem(row.labelId);
        ASSERT_NE(label, nullptr) << item;
        EXPECT_EQ(label->isVisible(), expected) << item;
        if (!expected) {
            continue;
        }
        const std::string text = view.GetItemText(row.labelId);
        EXPECT_FALSE(rawNumber.match(Cp932::ToUnicode(text)).hasMatch()) << item;
        if (row.textNumber != 0) {
            EXPECT_EQ(text, Text(row.textNumber)) << item;
        }
        // No control is cut off: each gets at least the room it asks for.
        for (QWidget* control : {label, view.GetDlgItem(row.inputId)}) {
            if (control != nullptr && control->isVisible()) {
                EXPECT_GE(control->width(), control->minimumSizeHint().width()) << item;
            }
        }
    }
    for (const int id : {1066, 1068, 1220, 1221, 1222}) {
        EXPECT_EQ(view.GetDlgItem(id), nullptr) << id;
    }
    EXPECT_TRUE(Input<QLineEdit>(Rules::kRxItem)->isReadOnly());
    // Every shown item shows the channel's value.
    for (const int item : {Rules::kRxItem, Rules::kTxListItem, Rules::kNameItem,
                           Rules::kTxPowerItem, Rules::kOptSignallingItem}) {
        std::string text;
        CZoneManage::Instance().GetChannelFieldText(kZone, 0, item, text);
        if (item == Rules::kTxListItem) {
            // The list names the plan frequency to fewer decimals than the field's text.
            EXPECT_EQ(Input<QComboBox>(item)->currentIndex(), 1);
        } else {
            EXPECT_EQ(Shown(item), text) << item;
        }
    }
}

TEST_F(ChEditTest, EveryEditReachesTheImageAndTheZoneInformationRow) {
    constexpr int kChannel = 3;
    SelectRow(kChannel);
    Open();
    const std::vector<std::uint8_t> before(Record(kChannel).begin(), Record(kChannel).end());

    // Transmit list: OFF clears the transmit frequency at +8.
    Choose(Rules::kTxListItem, Text(Rules::kNoneText));
    EXPECT_EQ(byteorder::ReadLe32(Record(kChannel), kTxFrequency), 0xFFFFFFFFu);
    EXPECT_EQ(Cell(kChannel, kTxColumn), Text(Rules::kNoneText));
    Choose(Rules::kTxListItem,
           Cp932::FromUnicode(Input<QComboBox>(Rules::kTxListItem)->itemText(1)));
    EXPECT_EQ(byteorder::ReadLe32(Record(kChannel), kTxFrequency),
              byteorder::ReadLe32(before, kTxFrequency));

    // RAN decode and encode: the channel's dword of the RAN table.
    Choose(Rules::kRanDecodeItem, "12");
    Choose(Rules::kRanEncodeItem, "300");
    EXPECT_EQ(RanDword(kChannel), 12u | (300u << 16));
    EXPECT_EQ(Cell(kChannel, kDecodeRanColumn), "12");

    // Name: 8 CP932 bytes at most; the zone manager pads it with NULs after its text.
    Type(Rules::kNameItem, QString::fromUtf8("\u30C1\u30E3\u30F3\u30CD\u30EB"));
    const std::string name = Cp932::FromUnicode(QString::fromUtf8("\u30C1\u30E3\u30F3\u30CD"));
    EXPECT_EQ(std::string(Record(kChannel).begin() + kName,
                          Record(kChannel).begin() + kName + kNameBytes),
              name + std::string(kNameBytes - name.size(), '\0'));
    EXPECT_EQ(Cell(kChannel, kNameColumn), name);

    // TX power: bit 10 of the mode word.
    Choose(Rules::kTxPowerItem, Text(10117013));
    EXPECT_EQ(byteorder::ReadLe16(Record(kChannel), kModeWord) & kTxPowerBit, 0u);
    EXPECT_EQ(Cell(kChannel, kPowerColumn), Text(10117013));
    Choose(Rules::kTxPowerItem, Text(10117012));
    EXPECT_NE(byteorder::ReadLe16(Record(kChannel), kModeWord) & kTxPowerBit, 0u);

    // Digital optional signalling: byte +35.
    Choose(Rules::kOptSignallingItem, Text(10029013));
    EXPECT_EQ(Record(kChannel)[kDigitalSignalling], '6');
    EXPECT_EQ(Cell(kChannel, kSignallingColumn), Text(10029013));

    // Scan add: its bit of the map, 0 when on.
    const bool wasOn = !ScanAddBit(kChannel);
    Box(Rules::kScanAddItem)->click();
    app_test::Pump();
    EXPECT_EQ(!ScanAddBit(kChannel), !wasOn);
    EXPECT_EQ(Box(Rules::kScanAddItem)->isChecked(), !wasOn);
    std::string scanText;
    CZoneManage::Instance().GetChannelFieldText(kZone, kChannel, Rules::kScanAddItem, scanText);
    EXPECT_EQ(Cell(kChannel, kScanAddColumn), scanText);
}

// A fixed-plan frequency reads the same everywhere, with all its digits: the transmit list of
// this screen, the list of the grid's transmit cell, and the grid's cells.
TEST_F(ChEditTest, EveryChannelsTransmitListShowsItsFrequencyAsTheGridDoes) {
    Open();
    CMyFlexGrid& grid = *zoneInfo_->CurrentGrid();
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        SCOPED_TRACE(channel);
        SelectRow(channel);
        const std::string receive = Cell(channel, kRxColumn);
        const std::string transmit = Cell(channel, kTxColumn);
        ASSERT_NE(receive.find(" ("), std::string::npos) << receive;
        EXPECT_EQ(Shown(Rules::kRxItem), receive);

        EXPECT_EQ(Shown(Rules::kTxListItem), transmit);
        // Greyed or not, the list holds the channel's own entries, not those of the row before.
        auto* list = Input<QComboBox>(Rules::kTxListItem);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(Cp932::FromUnicode(list->itemText(1)), receive);
        if (channel >= kFirstExtraChannel) {
            EXPECT_FALSE(list->isEnabled());
            continue;  // the extra channels do not transmit: their lists do not open
        }

        grid.SetFocus();
        grid.SetCurCol(kTxColumn);
        app_test::Pump();
        QTest::keyClick(&grid, Qt::Key_Return);
        app_test::Pump();
        auto* cellList = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(cellList, nullptr);
        ASSERT_EQ(cellList->count(), 2);
        EXPECT_EQ(Cp932::FromUnicode(cellList->itemText(1)), receive);
        EXPECT_EQ(Cp932::FromUnicode(cellList->currentText()), transmit);
        Key(Qt::Key_Escape);
    }
}

// A RAN Decode typed or chosen becomes RAN Encode too; one the user left as it was stores
// nothing, so passing through the field keeps the encode value.
TEST_F(ChEditTest, PassingThroughRanDecodeKeepsRanEncode) {
    constexpr int kChannel = 3;
    constexpr std::uint32_t kDecode100Encode200 = 100u | (200u << 16);
    SelectRow(kChannel);
    Open();
    Choose(Rules::kRanDecodeItem, "100");
    Choose(Rules::kRanEncodeItem, "200");
    Leave();
    ASSERT_EQ(RanDword(kChannel), kDecode100Encode200);

    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Tab", [this] { Key(Qt::Key_Tab); }},
        {"Enter", [this] { Key(Qt::Key_Return); }},
        {"a click elsewhere",
         [this] {
             QTest::mouseClick(Input(Rules::kNameItem), Qt::LeftButton);
             app_test::Pump();
         }},
        {"Esc, which closes the screen", [this] { Key(Qt::Key_Escape); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        QWidget* decode = Input(Rules::kRanDecodeItem);
        decode->setFocus();
        app_test::Pump();
        ASSERT_TRUE(decode->hasFocus());
        leave();
        EXPECT_FALSE(View() != nullptr && decode->hasFocus());
        EXPECT_EQ(RanDword(kChannel), kDecode100Encode200);
        EXPECT_EQ(Cell(kChannel, kDecodeRanColumn), "100");
    }
    app_test::Pump();
    ASSERT_EQ(View(), nullptr) << "Esc closes the screen";

    Open();
    auto* decode = Input<QComboBox>(Rules::kRanDecodeItem);
    decode->setFocus();
    decode->lineEdit()->selectAll();
    app_test::Pump();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(RanDword(kChannel), 150u | (150u << 16));

    Choose(Rules::kRanEncodeItem, "200");
    Choose(Rules::kRanDecodeItem, "77");
    Leave();
    EXPECT_EQ(RanDword(kChannel), 77u | (77u << 16));
}

// The Data Zone-CH/GID of a zone must stay a data channel: Data cannot be switched off there.
TEST_F(ChEditTest, DataStaysOnForAZonesDataChannel) {
    constexpr int kChannel = 2;
    constexpr std::uint16_t kDataOffBit = 1u << 12;
    int kind = CZoneManage::kKindNone;
    const std::span<std::uint8_t> header = CZoneManage::Instance().GetZoneHeaderAndKind(kZone, kind);
    ASSERT_EQ(kind, CZoneManage::kKindConv);
    header[CZoneManage::kConvDataZone] = kZone + 1;
    header[CZoneManage::kConvDataZone + 1] = kChannel + 1;
    const std::uint16_t mode = byteorder::ReadLe16(Record(kChannel), kModeWord);
    byteorder::WriteLe16(Record(kChannel), kModeWord,
                         static_cast<std::uint16_t>(mode & ~kDataOffBit));
    SelectRow(kChannel);
    Open();
    // The served model hides the box; other models untick it.
    QCheckBox* data = Box(Rules::kDataItem);
    const std::size_t shown = test_objects::Modal().Shown().size();
    data->setChecked(false);
    View()->SendCommand(data, ctlnotify::kButtonClicked);
    app_test::Pump();
    ASSERT_EQ(test_objects::Modal().Shown().size(), shown + 1);
    EXPECT_EQ(test_objects::Modal().Shown().back().text,
              Cp932::ToUnicode(Text(CZoneManage::kDataChannelInUseText)));
    EXPECT_EQ(byteorder::ReadLe16(Record(kChannel), kModeWord) & kDataOffBit, 0u);
    EXPECT_TRUE(data->isChecked());
}

// A user without a Japanese input method types the name on the keyboard: the letters, digits and
// space arrive in their full-width forms, as the input method would give them; a character CP932
// cannot hold is still dropped.
TEST_F(ChEditTest, ANameTypedOnThePlainKeyboardIsStoredInFullWidth) {
    constexpr int kChannel = 2;
    SelectRow(kChannel);
    Open();
    const auto storedName = [&] {
        return std::string(Record(kChannel).begin() + kName,
                           Record(kChannel).begin() + kName + kNameBytes);
    };
    struct Case {
        QString typed;
        QString stored;
    };
    const std::vector<Case> cases{
        {QStringLiteral("CH 1"), QString::fromUtf8("\uFF23\uFF28\u3000\uFF11")},
        {QString::fromUtf8("a\u20AC2"), QString::fromUtf8("\uFF41\uFF12")},  // the euro sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(Rules::kNameItem, c.typed);
        const std::string name = Cp932::FromUnicode(c.stored);
        EXPECT_EQ(storedName(), name + std::string(kNameBytes - name.size(), '\0'));
        EXPECT_EQ(Cell(kChannel, kNameColumn), name);
    }
}

TEST_F(ChEditTest, EncryptionTakesTheFirstKeyAndAnUndefinedKeyNumberIsRefused) {
    DefineKey(2);
    DefineKey(4);
    constexpr int kChannel = 1;
    SelectRow(kChannel);
    Open();
    ASSERT_TRUE(Input(Rules::kMultiKeyItem)->isEnabled());
    Box(Rules::kEncryptionItem)->click();
    app_test::Pump();
    EXPECT_EQ(KeyNumber(kChannel), 3);
    EXPECT_EQ(Shown(Rules::kMultiKeyItem), "3");

    Type(Rules::kMultiKeyItem, QStringLiteral("4"));
    const auto& boxes = test_objects::Modal().Shown();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, Cp932::ToUnicode(Text(CChEditView::kMultiKeyRefusedText)));
    EXPECT_EQ(KeyNumber(kChannel), 3);
    EXPECT_EQ(Shown(Rules::kMultiKeyItem), "3");

    Type(Rules::kMultiKeyItem, QStringLiteral("5"));
    EXPECT_EQ(KeyNumber(kChannel), 5);
}

// A key number typed or stepped is the edited channel's alone while the Zone Information
// screen's Multi Conf box is clear, Encryption Conf ticked or not; ticked, every channel that
// takes a key number gets it, which on new data is every channel but the call channel.
TEST_F(ChEditTest, MultiConfCarriesTheKeyNumberToEveryChannelThatTakesOne) {
    constexpr int kChannel = 4;
    constexpr std::uint8_t kFirstKey = 1;
    for (int key = 0; key < 4; ++key) {
        DefineKey(key);
    }
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        CMemory::Instance().Edit().channelSide[kEncryptionKeyNumbers +
                                               static_cast<std::size_t>(channel)] = kFirstKey;
    }
    zoneInfo_->ReloadGrid();
    auto* multiConf = zoneInfo_->GetItem<QCheckBox>(zninfo::kMultiConfBox);
    auto* encryptionConf = zoneInfo_->GetItem<QCheckBox>(zninfo::kEncryptionConfBox);
    ASSERT_TRUE(multiConf->isEnabled() && encryptionConf->isEnabled());
    ASSERT_FALSE(multiConf->isChecked() || encryptionConf->isChecked());
    SelectRow(kChannel);
    Open();
    ASSERT_EQ(Shown(Rules::kMultiKeyItem), "1");

    struct Case {
        bool multiConf;
        bool encryptionConf;
        const char* typed;  // null: one step up on the spin
        int stored;
    };
    const std::vector<Case> cases{
        {false, false, "3", 3},
        {false, false, nullptr, 4},
        // Encryption Conf carries no key number.
        {false, true, "2", 2},
        {false, true, nullptr, 3},
        {true, false, "2", 2},
        {true, false, nullptr, 3},
    };
    int others = kFirstKey;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiConf << " " << c.encryptionConf << " "
                                        << (c.typed ? c.typed : "spin"));
        for (auto [box, ticked] :
             {std::pair(multiConf, c.multiConf), std::pair(encryptionConf, c.encryptionConf)}) {
            if (box->isChecked() != ticked) {
                box->click();
                app_test::Pump();
            }
        }
        if (c.typed != nullptr) {
            Type(Rules::kMultiKeyItem, QString::fromLatin1(c.typed));
        } else {
            View()
                ->GetItem<CMySpin>(Rules::kItemRows[Rules::kMultiKeyItem].extraId)
                ->Step(CMySpin::kUp);
            app_test::Pump();
        }
        if (c.multiConf) {
            others = c.stored;
        }
        std::vector<int> expected;
        std::vector<int> stored;
        for (int channel = 0; channel <= kLastChannel; ++channel) {
            expected.push_back(channel == kChannel       ? c.stored
                               : channel == kCallChannel ? kFirstKey
                                                         : others);
            stored.push_back(KeyNumber(channel));
        }
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(Shown(Rules::kMultiKeyItem), std::to_string(c.stored));
        EXPECT_EQ(Cell(kChannel, kMultiKeyColumn), std::to_string(c.stored));
        EXPECT_EQ(Cell(0, kMultiKeyColumn), std::to_string(others));
    }
}

// An Encryption tick is the edited channel's alone while the Zone Information screen's
// Encryption Conf box is clear, Multi Conf ticked or not; ticked, every channel that takes
// encryption gets it, which on new data is every channel but the call channel. A channel switched
// on without a key number gets the first key's; one with a number of its own keeps it.
TEST_F(ChEditTest, EncryptionConfCarriesTheTickToEveryChannelThatTakesOne) {
    constexpr int kChannel = 4;
    constexpr int kOwnKeyChannel = 7;
    constexpr std::uint8_t kFirstKey = 2;
    constexpr std::uint8_t kOwnKey = 4;
    constexpr std::uint8_t kNoKey = 0xFF;
    constexpr std::size_t kEncryptionOffMap = 0x000;  // a set bit is Off
    DefineKey(kFirstKey - 1);
    DefineKey(kOwnKey - 1);
    auto& side = CMemory::Instance().Edit().channelSide;
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        const auto index = static_cast<std::size_t>(channel);
        side[kEncryptionKeyNumbers + index] = channel == kOwnKeyChannel ? kOwnKey : kNoKey;
        side[kEncryptionOffMap + index / 8] |= static_cast<std::uint8_t>(1u << (index % 8));
    }
    const auto encrypted = [&side](int channel) {
        const auto index = static_cast<std::size_t>(channel);
        return ((side[kEncryptionOffMap + index / 8] >> (index % 8)) & 1) == 0;
    };
    zoneInfo_->ReloadGrid();
    auto* encryptionConf = zoneInfo_->GetItem<QCheckBox>(zninfo::kEncryptionConfBox);
    auto* multiConf = zoneInfo_->GetItem<QCheckBox>(zninfo::kMultiConfBox);
    SelectRow(kChannel);
    Open();
    ASSERT_TRUE(Box(Rules::kEncryptionItem)->isEnabled());

    struct Case {
        bool encryptionConf;  // Multi Conf is ticked exactly while it is clear
        bool on;
    };
    bool others = false;
    for (const Case& c :
         {Case{true, true}, Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "Encryption Conf " << c.encryptionConf << ", " << (c.on ? "on" : "off"));
        for (auto [box, ticked] : {std::pair(encryptionConf, c.encryptionConf),
                                   std::pair(multiConf, !c.encryptionConf)}) {
            if (box->isChecked() != ticked) {
                box->click();
                app_test::Pump();
            }
        }
        ASSERT_NE(Box(Rules::kEncryptionItem)->isChecked(), c.on);
        Box(Rules::kEncryptionItem)->click();
        app_test::Pump();
        if (c.encryptionConf) {
            others = c.on;
        }
        std::vector<int> expected;
        std::vector<int> stored;
        for (int channel = 0; channel <= kLastChannel; ++channel) {
            const bool on = channel == kChannel ? c.on : channel == kCallChannel ? false : others;
            expected.push_back(on ? 1 : 0);
            stored.push_back(encrypted(channel) ? 1 : 0);
            EXPECT_EQ(Cell(channel, kEncryptionColumn), on ? "On" : "Off") << channel + 1;
        }
        EXPECT_EQ(stored, expected);
    }
    std::vector<int> keys;
    std::vector<int> expectedKeys;
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        keys.push_back(KeyNumber(channel));
        expectedKeys.push_back(channel == kOwnKeyChannel ? kOwnKey
                               : channel == kCallChannel ? kNoKey
                                                         : kFirstKey);
    }
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(Cell(0, kMultiKeyColumn), std::to_string(kFirstKey));
}

// The box about a refused key number closes with the focus on the number again, its text
// selected for typing over, whether the user left it by Tab or by Shift+Tab.
TEST_F(ChEditTest, ARefusedKeyNumberHasTheFocusAgainWithItsTextSelected) {
    DefineKey(2);
    SelectRow(1);
    Open();
    Box(Rules::kEncryptionItem)->click();
    app_test::Pump();
    auto* number = Input<QLineEdit>(Rules::kMultiKeyItem);
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Backtab}) {
        const std::size_t boxes = test_objects::Modal().Shown().size();
        number->setFocus();
        app_test::Pump();
        QTest::keyClicks(number, QStringLiteral("4"));
        ASSERT_EQ(number->text(), QStringLiteral("4"));
        QTest::keyClick(number, leave, leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        app_test::Pump();
        ASSERT_EQ(test_objects::Modal().Shown().size(), boxes + 1) << leave;
        EXPECT_EQ(QApplication::focusWidget(), number) << leave;
        EXPECT_EQ(number->text(), QStringLiteral("3")) << leave;
        EXPECT_EQ(number->selectedText(), QStringLiteral("3")) << leave;
    }
    // An accepted number lets the focus go on.
    QTest::keyClicks(number, QStringLiteral("3"));
    QTest::keyClick(number, Qt::Key_Tab);
    app_test::Pump();
    EXPECT_NE(QApplication::focusWidget(), number);
}

// The screen opens with the focus on its first item; Tab walks the shown items from the top of
// the screen to its buttons and round again, the RAN pickers between the transmit frequency and
// the name; Shift+Tab walks back the same way.
TEST_F(ChEditTest, TabWalksTheItemsTopToBottomAndShiftTabBackUp) {
    DefineKey(0);
    Open();
    const auto input = [this](int item) { return Input(item); };
    std::vector<QWidget*> downwards{
        input(Rules::kChannelItem),      input(Rules::kRxItem),       input(Rules::kTxListItem),
        input(Rules::kRanDecodeItem),    input(Rules::kRanEncodeItem), input(Rules::kNameItem),
        input(Rules::kTxPowerItem),      input(Rules::kOptSignallingItem),
        Box(Rules::kScanAddItem),        Box(Rules::kEncryptionItem), input(Rules::kMultiKeyItem),
        View()->GetDlgItem(CChEditView::kHelpButton), View()->GetDlgItem(CChEditView::kCloseButton)};
    for (QWidget* control : downwards) {
        ASSERT_TRUE(control->isVisible() && control->isEnabled()) << View()->GetControlId(control);
    }
    // The screen opens with the focus on its first item.
    EXPECT_EQ(QApplication::focusWidget(), downwards.front());
    downwards.push_back(downwards.front());
    downwards.front()->setFocus();
    app_test::Pump();
    for (std::size_t step = 1; step < downwards.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        app_test::Pump();
        EXPECT_EQ(View()->GetControlId(QApplication::focusWidget()),
                  View()->GetControlId(downwards[step]))
            << "Tab " << step;
    }
    for (std::size_t step = downwards.size() - 1; step > 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        app_test::Pump();
        EXPECT_EQ(View()->GetControlId(QApplication::focusWidget()),
                  View()->GetControlId(downwards[step - 1]))
            << "Shift+Tab " << step;
    }
}

TEST_F(ChEditTest, EnableRulesFollowTheChannel) {
    DefineKey(0);
    Open();
    const auto enabled = [this](int item) { return Input(item)->isEnabled(); };
    // The arrows of a shown field's spin are grey exactly while the field is.
    const auto expectSpinsAsTheirFields = [this] {
        int spins = 0;
        for (int item = 0; item < Rules::kItemCount; ++item) {
            const SettingItemDesc& row = Rules::kItemRows[static_cast<std::size_t>(item)];
            QWidget* input = View()->GetDlgItem(row.inputId);
            if (row.kind != ItemKind::EditWithSpin || input == nullptr || !input->isVisible()) {
                continue;
            }
            const auto* spin = View()->GetItem<CMySpin>(row.extraId);
            ASSERT_NE(spin, nullptr) << item;
            EXPECT_TRUE(spin->isVisible()) << item;
            for (const QToolButton* arrow : {spin->UpButton(), spin->DownButton()}) {
                EXPECT_EQ(arrow->isEnabled(), input->isEnabled())
                    << "the spin of item " << item << " is not as its field";
            }
            ++spins;
        }
        EXPECT_EQ(spins, 2) << "CH and Multi-key List Number";
    };

    // The call channel: no RAN, digital signalling or encryption.
    SelectRow(kCallChannel);
    for (const int item : {Rules::kRanDecodeItem, Rules::kRanEncodeItem, Rules::kOptSignallingItem,
                           Rules::kEncryptionItem, Rules::kMultiKeyItem}) {
        const bool on = item == Rules::kEncryptionItem ? Box(item)->isEnabled() : enabled(item);
        EXPECT_FALSE(on) << item;
    }
    EXPECT_TRUE(enabled(Rules::kNameItem));
    {
        SCOPED_TRACE("the call channel");
        expectSpinsAsTheirFields();
    }

    // An extra channel of the plan that transmits offers one TX power entry, stored as 1.
    byteorder::WriteLe32(Record(kFirstExtraChannel), kTxFrequency, 351'000'000);
    SelectRow(kFirstExtraChannel);
    auto* power = Input<QComboBox>(Rules::kTxPowerItem);
    power->setFocus();
    app_test::Pump();
    ASSERT_EQ(power->count(), 1);
    EXPECT_EQ(Cp932::FromUnicode(power->itemText(0)), Text(Rules::kNoneText));
    Choose(Rules::kTxPowerItem, Text(Rules::kNoneText));
    EXPECT_NE(byteorder::ReadLe16(Record(kFirstExtraChannel), kModeWord) & kTxPowerBit, 0u);

    // A channel without transmit frequency has no TX power and no RAN encode.
    SelectRow(kFirstExtraChannel + 1);
    EXPECT_FALSE(enabled(Rules::kTxPowerItem));
    EXPECT_FALSE(enabled(Rules::kRanEncodeItem));
    EXPECT_TRUE(enabled(Rules::kRanDecodeItem));

    // An absent channel: only the channel number, and the copy commands do nothing.
    CZoneManage& zones = CZoneManage::Instance();
    zones.ClearAllZones();
    zones.ResetZone(kZone, CZoneManage::kKindConv);
    zones.InitConvZone(kZone);
    zones.InsertChannel(kZone, 0);
    zoneInfo_->ReloadGrid();
    ASSERT_FALSE(zones.IsChannelPresent(kZone, 5));
    SelectRow(5);
    for (int item = 0; item < Rules::kItemCount; ++item) {
        const SettingItemDesc& row = Rules::kItemRows[static_cast<std::size_t>(item)];
        QWidget* input = View()->GetDlgItem(row.inputId);
        if (input != nullptr && input->isVisible()) {
            EXPECT_EQ(input->isEnabled(), item == Rules::kChannelItem) << item;
        }
    }
    {
        SCOPED_TRACE("an absent channel");
        expectSpinsAsTheirFields();
    }
    EXPECT_EQ(Shown(Rules::kNameItem), "");
    const int dialogs = test_objects::Modal().DialogsRun();
    for (const int command : {CChEditView::kChannelCopyCommand, CChEditView::kFrequencyCopyCommand,
                              CChEditView::kToneCopyCommand}) {
        EXPECT_TRUE(View()->OnCmdMsg(command));
    }
    EXPECT_EQ(test_objects::Modal().DialogsRun(), dialogs);
}

TEST_F(ChEditTest, ChannelNumbersAreClampedAndPageKeysWrap) {
    struct Case {
        bool zoneInfoOpen;
        const char* typed;
        int typedChannel;
    };
    for (const Case& c : {Case{true, "0", 0}, Case{true, "99", kLastChannel}, Case{false, "0", 0},
                          Case{false, "99", kLastChannel}}) {
        // Closing the Zone Information screen closes this one too; it is opened again alone.
        if (!c.zoneInfoOpen && zoneInfo_ != nullptr) {
            zoneInfo_->Frame()->close();
            app_test::Pump();
            zoneInfo_ = nullptr;
            ASSERT_EQ(frame_->FindView<CZnInfoView>(), nullptr);
        }
        CChEditView& view = Open();
        Type(Rules::kChannelItem, QString::fromLatin1(c.typed));
        EXPECT_EQ(view.CurrentChannel(), c.typedChannel) << c.typed;
        EXPECT_EQ(Shown(Rules::kChannelItem), std::to_string(c.typedChannel + 1));

        // Page Down on 1 goes to 35 and Page Up on 35 back to 1; the other items follow.
        Input(Rules::kChannelItem)->setFocus();
        const int from = c.typedChannel;
        const int to = from == 0 ? kLastChannel : 0;
        Key(from == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        EXPECT_EQ(view.CurrentChannel(), to);
        EXPECT_EQ(Shown(Rules::kChannelItem), std::to_string(to + 1));
        std::string rx;
        CZoneManage::Instance().GetChannelFieldText(kZone, to, Rules::kRxItem, rx);
        EXPECT_EQ(Shown(Rules::kRxItem), rx);
        if (c.zoneInfoOpen) {
            EXPECT_EQ(zoneInfo_->GetCurrentRecord(), to);
        }
    }
}

TEST_F(ChEditTest, CollectiveBoxesReachEveryChannelThatTakesTheValue) {
    CZoneManage& zones = CZoneManage::Instance();
    zones.SetPowerConf(true);
    SelectRow(2);
    Open();
    Choose(Rules::kTxPowerItem, Text(10117013));
    for (int channel = 0; channel < kFirstExtraChannel; ++channel) {
        EXPECT_EQ(byteorder::ReadLe16(Record(channel), kModeWord) & kTxPowerBit, 0u) << channel;
        EXPECT_EQ(Cell(channel, kPowerColumn), Text(10117013)) << channel;
    }

    zones.SetUcConf(true);
    const std::uint32_t callRan = RanDword(kCallChannel);
    ASSERT_NE(Shown(Rules::kRanEncodeItem), "77");
    Choose(Rules::kRanDecodeItem, "77");
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        if (channel == kCallChannel) {
            EXPECT_EQ(RanDword(channel), callRan);
            continue;
        }
        const bool transmits = channel < kFirstExtraChannel;
        EXPECT_EQ(RanDword(channel) & 0xFFFF, 77u) << channel;
        EXPECT_EQ(RanDword(channel) >> 16 == 77u, transmits) << channel;
    }
    // The screen shows the channel's other RAN field as stored too.
    EXPECT_EQ(Shown(Rules::kRanEncodeItem), "77");
    Choose(Rules::kRanEncodeItem, "100");
    EXPECT_EQ(RanDword(2), 100u | (100u << 16));
    EXPECT_EQ(Shown(Rules::kRanDecodeItem), "100");
}

// With its collective box clear in the Zone Information screen, a TX power or digital signalling
// chosen here goes to the channel on screen alone: every other record keeps its bytes, and the
// grid its cells.
TEST_F(ChEditTest, WithTheCollectiveBoxClearAChoiceChangesThatChannelAlone) {
    struct Case {
        const char* what;
        int box;
        int item;
        int chosenText;
        int column;
    };
    const Case cases[] = {
        {"TX Power, Power Conf clear", zninfo::kPowerConfBox, Rules::kTxPowerItem, 10117013,
         kPowerColumn},
        {"Digital Sig, Signal Conf clear", zninfo::kSignalConfBox, Rules::kOptSignallingItem,
         10029013, kSignallingColumn},
    };
    constexpr int kChosenChannel = 2;
    const auto records = [] {
        std::vector<std::vector<std::uint8_t>> all;
        for (int channel = 0; channel <= kLastChannel; ++channel) {
            all.emplace_back(Record(channel).begin(), Record(channel).end());
        }
        return all;
    };
    SelectRow(kChosenChannel);
    Open();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_FALSE(zoneInfo_->GetItem<QCheckBox>(test.box)->isChecked());
        const std::vector<std::vector<std::uint8_t>> before = records();
        const std::string firstCell = Cell(0, test.column);
        Choose(test.item, Text(test.chosenText));

        const std::vector<std::vector<std::uint8_t>> after = records();
        EXPECT_NE(after[kChosenChannel], before[kChosenChannel]) << "the choice was not stored";
        EXPECT_EQ(Cell(kChosenChannel, test.column), Text(test.chosenText));
        for (int channel = 0; channel <= kLastChannel; ++channel) {
            if (channel != kChosenChannel) {
                const auto index = static_cast<std::size_t>(channel);
                EXPECT_EQ(after[index], before[index]) << "channel " << channel + 1;
            }
        }
        EXPECT_EQ(Cell(0, test.column), firstCell);
    }
}

TEST_F(ChEditTest, FollowsTheZoneInformationScreen) {
    CChEditView& view = Open();
    SelectRow(9);
    EXPECT_EQ(view.CurrentChannel(), 9);
    EXPECT_EQ(Shown(Rules::kChannelItem), "10");

    // A trunking zone chosen there closes this screen at its next activation at the latest.
    CZoneManage& zones = CZoneManage::Instance();
    ASSERT_EQ(zones.ResetZone(1, CZoneManage::kKindTrunk), CZoneManage::kDone);
    zones.SetCurrentZoneType(CZoneManage::kTrunkMarker);
    zoneInfo_->SelectZone(1);
    app_test::Pump();
    if (CChEditView* open = View()) {
        Activate(open);
    }
    EXPECT_EQ(View(), nullptr);
}

// The Encryption Setting chosen in the Encryption screen reaches an open Channel Edit at once,
// without the user going back to it: Collective greys its Encryption and Multi-key List Number,
// Per Channel opens them again.
TEST_F(ChEditTest, FollowsTheEncryptionSettingOfTheEncryptionScreen) {
    DefineKey(0);
    SelectRow(1);
    Open();
    ASSERT_TRUE(Box(Rules::kEncryptionItem)->isEnabled());
    auto* encryption = OpenByCommand<CEncryptionView>(cmd::kEncryption);
    ASSERT_NE(encryption, nullptr);
    auto* setting = encryption->GetItem<QComboBox>(
        CEncryptionViewRules::kItemRows[CEncryptionViewRules::kSettingItem].inputId);
    for (const auto& [value, open] : {std::pair(feature_block::kCollectiveSetting, false),
                                      std::pair(feature_block::kPerChannelSetting, true)}) {
        SCOPED_TRACE(open ? "per channel" : "collective");
        setting->setFocus();
        const int index = setting->findData(value);
        ASSERT_GE(index, 0);
        setting->setCurrentIndex(index);
        emit setting->activated(index);
        app_test::Pump();
        QMdiSubWindow* frame = FormView::FrameOf(encryption);
        ASSERT_EQ(frame->mdiArea()->activeSubWindow(), frame) << "Channel Edit was activated";
        EXPECT_EQ(Box(Rules::kEncryptionItem)->isEnabled(), open);
        EXPECT_EQ(Input(Rules::kMultiKeyItem)->isEnabled(), open);
    }
}

TEST_F(ChEditTest, AnInvalidEmergencyReferenceKeepsTheScreenOpenUnlessForced) {
    MakeEmergencyReferenceInvalid(0);
    ASSERT_EQ(CZoneManage::Instance().CheckEmergencyZoneChannels(kZone, 0, true), 0);

    SelectRow(0);
    CChEditView& view = Open();
    view.Frame()->close();
    app_test::Pump();
    ASSERT_NE(View(), nullptr);
    const auto& boxes = test_objects::Modal().Shown();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, Cp932::ToUnicode(Text(CChEditView::kEmergencyInvalidText)));

    emit CViewNotifier::Instance().ChEditViewForcedClose();
    view.Frame()->close();
    app_test::Pump();
    EXPECT_EQ(View(), nullptr);

    Open();
    frame_->CloseAllChildFrames();
    app_test::Pump();
    EXPECT_EQ(View(), nullptr);
}

// This screen follows the Zone Information screen and goes when it goes: by Ctrl+F4 there, or by
// a click on its close box while a name is still being typed here. The typed name is stored, and
// a close forced so is not held up by the channel's invalid emergency reference.
TEST_F(ChEditTest, ClosingTheZoneInformationScreenClosesThisOneWithItsTypedNameStored) {
    enum class Way { CtrlF4, CloseBox };
    struct Case {
        const char* typed;
        Way way;
        bool invalidEmergency;
    };
    constexpr int kChannel = 0;
    // Rounds of posted messages the two closes take at the most.
    constexpr int kCloseRounds = 3;
    for (const Case& c : {Case{"SEA", Way::CtrlF4, false}, Case{"SKY", Way::CloseBox, false},
                          Case{"SUN", Way::CtrlF4, true}}) {
        SCOPED_TRACE(c.typed);
        if (zoneInfo_ == nullptr) {
            zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
            ASSERT_NE(zoneInfo_, nullptr);
        }
        if (c.invalidEmergency) {
            MakeEmergencyReferenceInvalid(kChannel);
        }
        SelectRow(kChannel);
        Activate(zoneInfo_);
        QTest::keyClick(zoneInfo_->CurrentGrid(), Qt::Key_F11);
        app_test::Pump();
        ASSERT_NE(View(), nullptr);
        auto* name = Input<QLineEdit>(Rules::kNameItem);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        const std::size_t boxes = test_objects::Modal().Shown().size();

        if (c.way == Way::CtrlF4) {
            Activate(zoneInfo_);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        } else {
            close_box::Click(*zoneInfo_->Frame());
        }
        for (int round = 0; round < kCloseRounds; ++round) {
            app_test::Pump();
        }

        EXPECT_EQ(frame_->FindView<CZnInfoView>(), nullptr);
        zoneInfo_ = nullptr;
        EXPECT_EQ(View(), nullptr) << "Channel Edit stayed open";
        EXPECT_EQ(test_objects::Modal().Shown().size(), boxes);
        const std::string stored = CFullWidthText::Convert(c.typed);
        const std::span<const std::uint8_t> record = Record(kChannel);
        EXPECT_EQ(std::string(record.begin() + kName, record.begin() + kName + kNameBytes),
                  stored + std::string(kNameBytes - stored.size(), '\0'));
        frame_->CloseAllChildFrames();
        app_test::Pump();
    }
}

// The values edited here are the image's: they survive a save and open, and an export and
// import.
TEST_F(ChEditTest, EditedChannelFieldsSurviveSaveAndOpenAndExportAndImport) {
    DefineKey(1);
    constexpr int kChannel = 6;
    SelectRow(kChannel);
    Open();
    Choose(Rules::kRanDecodeItem, "40");
    Choose(Rules::kRanEncodeItem, "41");
    const QString name = QString::fromUtf8("\u30D1\u30C8\u30ED");
    Type(Rules::kNameItem, name);
    Choose(Rules::kTxPowerItem, Text(10117013));
    Choose(Rules::kOptSignallingItem, Text(10029013));
    Box(Rules::kScanAddItem)->click();
    Box(Rules::kEncryptionItem)->click();
    app_test::Pump();

    // The text file carries the frequencies, RANs and name of a channel; the other settings are
    // the data file's only.
    std::vector<int> items{7, 11, 12, 13, 14, 17, 28, 40, 41};
    const auto fields = [&] {
        std::vector<std::string> texts;
        for (const int item : items) {
            std::string text;
            CZoneManage::Instance().GetChannelFieldText(kZone, kChannel, item, text);
            texts.push_back(text);
        }
        return texts;
    };
    const std::vector<std::string> edited = fields();
    EXPECT_EQ(edited[3], Cp932::FromUnicode(name));

    const QString path = test_objects::TemporaryFolder() + QStringLiteral("/channel.dat");
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(nullptr, path));
    const std::string exported = CExportData::BuildText();
    frame_->CloseAllChildFrames();
    app_test::Pump();

    CDataFile::Instance().InitNewData();
    ASSERT_NE(fields(), edited);
    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), CDataFile::kResultOk);
    frame_->RefreshAfterLoad();
    app_test::Pump();
    EXPECT_EQ(fields(), edited);

    CDataFile::Instance().InitNewData();
    items = {7, 11, 12, 13};
    const std::vector<std::string> carried(edited.begin(), edited.begin() + 4);
    ASSERT_NE(fields(), carried);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < exported.size()) {
        std::size_t end = std::min(exported.find('\n', start), exported.size());
        std::string line = exported.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    ASSERT_EQ(CImportData::Instance().ImportLines(lines), CImportData::kResultOk);
    EXPECT_EQ(fields(), carried);
}

}  // namespace
