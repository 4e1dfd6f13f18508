#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "support/TestObjects.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"

// The Zone Information screen on a new data set, shown on its own (no main frame): zone 1 in the
// grid of the model's plan, with helpers that move the current cell, press keys and type into
// the editors laid over the cells.

inline constexpr std::size_t kKeyRecordSize = 32;
inline constexpr std::size_t kKeyIdField = 16;
inline constexpr std::size_t kEncryptionSettingByte = 104;  // of the feature block
inline constexpr std::uint8_t kPerChannelEncryption = '1';

inline constexpr int kFixedGrid = 3;
inline constexpr int kChannels = 35;
inline constexpr int kRxColumn = 1;
inline constexpr int kTxColumn = 2;
inline constexpr int kNameColumn = 5;
inline constexpr int kPowerColumn = 6;
inline constexpr int kScanAddColumn = 7;
inline constexpr int kNameField = 13;
inline constexpr int kPowerField = 14;
inline constexpr std::size_t kNameOffset = 20;
inline constexpr int kDecodeRanColumn = 3;
inline constexpr int kEncodeRanColumn = 4;
inline constexpr int kSignallingColumn = 8;
inline constexpr int kEncryptionColumn = 9;
inline constexpr int kMultiKeyColumn = 10;
inline constexpr int kDecodeRanField = 11;
inline constexpr int kEncodeRanField = 12;
inline constexpr int kScanAddField = 28;
inline constexpr int kSignallingField = 17;
inline constexpr int kEncryptionField = 40;
inline constexpr int kMultiKeyField = 41;

class ZnInfoViewTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        view_ = MakeView();
        view_->show();
        QApplication::setActiveWindow(view_.get());
        view_->InitialUpdate();
        QCoreApplication::processEvents();
    }

    CMyFlexGrid& Grid() { return *view_->CurrentGrid(); }
    static std::string Field(int channel, int field) {
        std::string text;
        CZoneManage::Instance().GetChannelFieldText(0, channel, field, text);
        return text;
    }
    // The editor with the focus (the one laid over the current cell).
    static QWidget* Focused() { return QApplication::focusWidget(); }

    void GoTo(int row, int column) {
        Grid().SetFocus();
        Grid().SetCurRow(row);
        Grid().SetCurCol(column);
        QCoreApplication::processEvents();
    }
    void Key(QWidget* target, Qt::Key key) {
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }
    // Characters outside ASCII have no key of their own: each comes as a key event's text.
    static void TypeText(const QString& text) {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(Focused(), &press);
        }
        QCoreApplication::processEvents();
    }
    // Chooses the list entry of that text, as a click in the open list does.
    static void Choose(QComboBox& list, const std::string& text) {
        const int index = list.findText(Cp932::ToUnicode(text));
        ASSERT_GE(index, 0) << text;
        list.setCurrentIndex(index);
        emit list.activated(index);
        QCoreApplication::processEvents();
    }

    // The screen of the model's channel plan; a fixture of the other plan makes its own.
    virtual std::unique_ptr<CZnInfoView> MakeView() { return std::make_unique<CZnInfoView>(); }

    // Opens the editor over the cell with Enter and leaves it with Enter, which steps on.
    void EnterThroughEditor(int row, int column) {
        GoTo(row, column);
        Key(&Grid(), Qt::Key_Return);
        ASSERT_NE(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        Key(Focused(), Qt::Key_Return);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    }

    // Opens the list over the cell with Enter, chooses the entry of that text and closes it.
    void ChooseInCell(int row, int column, const std::string& text) {
        GoTo(row, column);
        Key(&Grid(), Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(Focused());
        ASSERT_NE(list, nullptr);
        Choose(*list, text);
        Key(Focused(), Qt::Key_Escape);
    }

    // Encryption key index 0-15 gets a key ID and encryption is set per channel, which offers
    // the encryption columns.
    static void DefineKey(int index) {
        CMemory& memory = CMemory::Instance();
        byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock,
                             kKeyRecordSize * static_cast<std::size_t>(index) + kKeyIdField,
                             0x1234);
        memory.Sections().FeatureBlock[kEncryptionSettingByte] = kPerChannelEncryption;
    }
    // A key typed on the widget with the focus, as its character.
    static void Type(const QString& text) {
        for (const QChar character : text) {
            QTest::keyClick(Focused(), character.toLatin1());
        }
        QCoreApplication::processEvents();
    }

    // Stores the list entry of that text into the channel's field, as choosing it would.
    static void SetChoice(int channel, int field, const std::string& text) {
        std::vector<int> numbers;
        std::vector<int> values;
        CZoneManage& zones = CZoneManage::Instance();
        zones.GetChannelFieldChoices(field, numbers, values, 0, channel);
        for (std::size_t index = 0; index < numbers.size(); ++index) {
            if (CLanguage::Instance().GetText(numbers[index]) == text) {
                zones.SetChannelFieldValue(0, channel, field, values[index]);
                return;
            }
        }
        zones.SetChannelFieldText(text, 0, channel, field);
    }

    // The bytes of the image the zone manager writes channels into.
    static std::vector<std::uint8_t> ImageBytes() {
        const CMemory::ImageAreas& image = CMemory::Instance().Edit();
        std::vector<std::uint8_t> bytes(image.main.begin(), image.main.end());
        bytes.insert(bytes.end(), image.common.begin(), image.common.end());
        bytes.insert(bytes.end(), image.channelSide.begin(), image.channelSide.end());
        return bytes;
    }

    std::unique_ptr<CZnInfoView> view_;
};
