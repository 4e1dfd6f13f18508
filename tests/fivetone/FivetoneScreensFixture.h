#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

// A started main frame on a new data set whose model has 5-tone data: both 5-tone areas lie in
// scratch buffers and the four observers exist. The screens are opened by their commands.
class FivetoneScreensFixture : public testing::Test {
protected:
    static constexpr std::size_t kParameterAreaSize = 0x700;

    void SetUp() override {
        frame_ = &app_test::StartFrame();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        parameters_.assign(kParameterAreaSize, CMemory::kEmptyByte);
        formats_.assign(fivetone_layout::kFormatListSize * 2, CMemory::kEmptyByte);
        CMemory& memory = CMemory::Instance();
        memory.Sections().FivetoneParameterBlock = parameters_;
        memory.Sections().FivetoneFormatBlock = formats_;
        memory.CreateFivetoneObservers();
    }

    void TearDown() override {
        // The screens go while the scratch areas still exist: closing them reloads their sets.
        if (auto* formats = CMemory::Instance().FormatObserver()) {
            formats->ClearEditedFlag();
        }
        frame_->CloseAllChildFrames();
        app_test::Pump();
        CMemory::Instance().Sections().FivetoneParameterBlock = {};
        CMemory::Instance().Sections().FivetoneFormatBlock = {};
    }

    // Runs the command and answers the screen it opened (null when none did).
    template <class View>
    View* OpenBy(int command) {
        frame_->RouteCommand(command);
        app_test::Pump();
        return frame_->FindView<View>();
    }
    bool Enabled(int command) { return frame_->QueryCommandState(command).IsEnabled(); }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
        app_test::Pump();
    }
    static void Focus(QWidget* control) {
        control->setFocus(Qt::OtherFocusReason);
        app_test::Pump();
    }
    // Chooses the entry with the text in a combo box from the keyboard.
    static void ChooseInCombo(QComboBox* combo, const QString& entry) {
        const int target = combo->findText(entry);
        ASSERT_GE(target, 0) << entry.toStdString();
        if (combo->currentIndex() < 0) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        while (combo->currentIndex() < target) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        while (combo->currentIndex() > target) {
            QTest::keyClick(combo, Qt::Key_Up);
        }
        app_test::Pump();
    }
    static QString UiText(int number) { return QString::fromStdString(Text(number)); }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
            texts.push_back(box.text.toStdString());
        }
        return texts;
    }

    std::span<std::uint8_t> Set(int index) {
        return fivetone_layout::ParameterSet(parameters_, index);
    }

    CMainFrame* frame_ = nullptr;
    std::vector<std::uint8_t> parameters_;
    std::vector<std::uint8_t> formats_;
};
