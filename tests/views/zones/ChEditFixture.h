#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "rules/features/EmerViewRules.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ZnInfoView.h"

// The main frame on a new data set with the Zone Information screen on zone 1 and, once opened,
// the Channel Edit screen beside it: helpers that type into its edits, choose in its lists and
// read the channel records and side tables the zone manager writes.
class ChEditTest : public NewDataFrameTest {
protected:
    using Rules = CChEditViewRules;

    static constexpr int kZone = 0;
    static constexpr int kCallChannel = 14;
    static constexpr int kLastChannel = 34;
    static constexpr int kFirstExtraChannel = 30;
    static constexpr std::size_t kTxFrequency = 8;
    static constexpr std::size_t kName = 20;
    static constexpr std::size_t kNameBytes = 14;
    static constexpr std::size_t kDigitalSignalling = 35;
    static constexpr std::size_t kModeWord = 60;
    static constexpr unsigned kTxPowerBit = 1u << 10;
    static constexpr std::size_t kRanTable = 0x000;
    static constexpr std::size_t kScanAddMap = 0x500;
    static constexpr std::size_t kKeyRecordSize = 32;
    static constexpr std::size_t kKeyIdField = 16;
    static constexpr std::size_t kEncryptionSettingByte = 104;
    static constexpr std::uint8_t kPerChannelEncryption = '1';
    static constexpr std::size_t kEncryptionKeyNumbers = 0x100;
    // Fixed-plan grid columns of the Zone Information screen.
    static constexpr int kRxColumn = 1;
    static constexpr int kTxColumn = 2;
    static constexpr int kDecodeRanColumn = 3;
    static constexpr int kNameColumn = 5;
    static constexpr int kPowerColumn = 6;
    static constexpr int kScanAddColumn = 7;
    static constexpr int kSignallingColumn = 8;
    static constexpr int kEncryptionColumn = 9;
    static constexpr int kMultiKeyColumn = 10;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
    }

    CChEditView* View() const { return frame_->FindView<CChEditView>(); }
    CChEditView& Open() {
        frame_->RouteCommand(cmd::kChannelEdit);
        app_test::Pump();
        CChEditView* view = View();
        if (view == nullptr) {
            throw std::runtime_error("the Channel Edit screen did not open");
        }
        return *view;
    }
    // Moves the Zone Information screen's current row, which the Channel Edit screen follows.
    void SelectRow(int channel) {
        zoneInfo_->CurrentGrid()->SetCurRow(channel + 1);
        app_test::Pump();
    }
    std::string Cell(int channel, int column) const {
        return zoneInfo_->CurrentGrid()->GetCellText(channel + 1, column);
    }

    // The controls of an item.
    template <class T = QWidget>
    T* Input(int item) const {
        return View()->GetItem<T>(Rules::kItemRows[static_cast<std::size_t>(item)].inputId);
    }
    QCheckBox* Box(int item) const {
        return View()->GetItem<QCheckBox>(Rules::kItemRows[static_cast<std::size_t>(item)].labelId);
    }
    std::string Shown(int item) const {
        if (auto* combo = Input<QComboBox>(item)) {
            return Cp932::FromUnicode(combo->currentText());
        }
        return Cp932::FromUnicode(Input<QLineEdit>(item)->text());
    }

    // Types the text over the edit's text and leaves the edit, as the user does with the mouse.
    void Type(int item, const QString& text) {
        auto* edit = Input<QLineEdit>(item);
        edit->setFocus();
        edit->selectAll();
        app_test::Pump();
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(edit, &press);
        }
        Leave();
    }
    void Leave() {
        View()->GetDlgItem(CChEditView::kCloseButton)->setFocus();
        app_test::Pump();
    }
    // Chooses the list entry of that text, as a click in the open list does.
    void Choose(int item, const std::string& text) {
        auto* combo = Input<QComboBox>(item);
        combo->setFocus();
        app_test::Pump();
        const int index = combo->findText(Cp932::ToUnicode(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        app_test::Pump();
    }
    // Makes the screen's frame the active one, as a click on it does.
    static void Activate(QWidget* view) {
        auto* frame = FormView::FrameOf(view);
        frame->mdiArea()->setActiveSubWindow(frame);
        app_test::Pump();
    }
    void Key(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        app_test::Pump();
    }

    static std::span<std::uint8_t> Record(int channel) {
        return CZoneManage::Instance().GetChannelRecord(kZone, channel);
    }
    static std::uint32_t RanDword(int channel) {
        return byteorder::ReadLe32(CMemory::Instance().Edit().common,
                                   kRanTable + 4 * static_cast<std::size_t>(channel));
    }
    static bool ScanAddBit(int channel) {
        const auto& common = CMemory::Instance().Edit().common;
        const auto index = static_cast<std::size_t>(channel);
        return ((common[kScanAddMap + index / 8] >> (index % 8)) & 1) != 0;
    }
    static std::string Text(int number) { return CLanguage::Instance().GetText(number); }
    // Encryption key index 0-15 gets a key ID and encryption is set per channel.
    static void DefineKey(int index) {
        CMemory& memory = CMemory::Instance();
        byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock,
                             kKeyRecordSize * static_cast<std::size_t>(index) + kKeyIdField,
                             0x1234);
        memory.Sections().FeatureBlock[kEncryptionSettingByte] = kPerChannelEncryption;
    }
    // Emergency per channel, switched on for the channel, with its zone set and its channel not.
    static void MakeEmergencyReferenceInvalid(int channel) {
        constexpr std::uint16_t kEmergencyBit = 1u << 7;
        constexpr std::size_t kEmergencyZone = 58;
        constexpr std::size_t kEmergencyChannel = 59;
        CMemory::Instance().Sections().EmergencyBlock[CEmerViewRules::kModeFlagsByte] &=
            static_cast<std::uint8_t>(~CEmerViewRules::kFixedChannelBit);
        const std::span<std::uint8_t> record = Record(channel);
        byteorder::WriteLe16(record, kModeWord,
                             byteorder::ReadLe16(record, kModeWord) & ~kEmergencyBit);
        record[kEmergencyZone] = 1;
        record[kEmergencyChannel] = 0xFF;
    }
    static int KeyNumber(int channel) {
        return CMemory::Instance()
            .Edit()
            .channelSide[kEncryptionKeyNumbers + static_cast<std::size_t>(channel)];
    }

    CZnInfoView* zoneInfo_ = nullptr;
};
