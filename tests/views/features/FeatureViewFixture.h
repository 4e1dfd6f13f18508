/*
 * Opens the optional features screen before each test and gives tests the means to work its
 * controls and look at the bytes behind them. SetUp leaves the open view in view_, from which Page
 * reaches the conventional page. The helpers take the host to search, so one set serves both the
 * view and that page. Those that change a control pump events before returning, so that handlers
 * have run before a test reads memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MySpin.h"
#include "views/features/FeatureView.h"
#include "views/features/FeatureViewConventional.h"

// The optional features screen on a new data set, opened by its command as the Edit menu does.
class FeatureViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        OpenScreen();
    }

    // Kept apart from SetUp so that a test can close the screen, change the bytes and open it
    // again; each call replaces view_.
    void OpenScreen() {
        view_ = OpenByCommand<CFeatureView>(cmd::kOptionalFeatures);
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Features() {
        return CMemory::Instance().Sections().FeatureBlock;
    }
    static std::span<std::uint8_t> Common() { return CMemory::Instance().Sections().CommonArea; }
    static std::span<std::uint8_t> Bitmap() { return CMemory::Instance().Sections().BitmapBlock; }
    static int Word(std::size_t offset) { return byteorder::ReadLe16(Features(), offset); }

    // Types the text into the edit and moves the focus on, as the user leaves the edit.
    static void TypeAndLeave(ControlHost& host, int id, const std::string& text) {
        auto* edit = host.GetItem<QLineEdit>(id);
        ASSERT_NE(edit, nullptr);
        // Without the focus first, clearFocus would have nothing to take away and the edit would
        // get no focus-out event.
        edit->setFocus();
        app_test::Pump();
        edit->setText(Cp932::ToUnicode(text));
        edit->clearFocus();
        app_test::Pump();
    }
    static void Choose(ControlHost& host, int id, const std::string& text) {
        auto* combo = host.GetItem<QComboBox>(id);
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        app_test::Pump();
        const int index = combo->findText(Cp932::ToUnicode(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand.
        emit combo->activated(index);
        app_test::Pump();
    }
    static void Click(ControlHost& host, int id) {
        auto* box = host.GetItem<QCheckBox>(id);
        ASSERT_NE(box, nullptr);
        box->click();
        app_test::Pump();
    }
    static std::string Shown(ControlHost& host, int id) { return host.GetItemText(id); }

    CFeatureViewConventional& Page() { return *view_->ConventionalPage(); }

    CFeatureView* view_ = nullptr;
};
