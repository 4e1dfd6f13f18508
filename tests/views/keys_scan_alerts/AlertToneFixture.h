#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "support/NewDataFrameTest.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "views/keys_scan_alerts/AlertToneView.h"

// The alert tone screen on a new data set, opened by its command in a started main frame, with
// helpers that type into its edits and read the tone records.
class AlertToneFixture : public NewDataFrameTest {
protected:
    using Rules = CAlertToneViewRules;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenByCommand<CAlertToneView>(cmd::kSpecialAlertTone);
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Record(int tone) { return Rules::ToneRecord(tone); }
    static std::uint16_t Interval(int tone) {
        return static_cast<std::uint16_t>(Record(tone)[2] | (Record(tone)[3] << 8));
    }
    // What the item holds in the record: a byte, or the interval word.
    static int Stored(int tone, int item) {
        if (item == Rules::kIntervalItem) {
            return Interval(tone);
        }
        return Record(tone)[item == Rules::kRepeatItem ? 1 : 2 + static_cast<std::size_t>(item)];
    }
    CInputChar* Edit(int item) const {
        return view_->GetItem<CInputChar>(CAlertToneView::EditOf(item));
    }
    QLabel* Cell(int item) const { return view_->GetItem<QLabel>(CAlertToneView::CellOf(item)); }
    QTabBar* Tabs() const { return view_->GetItem<QTabBar>(CAlertToneView::kTabControl); }

    // Focuses the item's edit and types the text over what it held.
    void TypeInto(int item, const QString& text) {
        CInputChar* edit = Edit(item);
        edit->setFocus();
        app_test::Pump();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Types the text and leaves the edit, which stores it.
    void Enter(int item, const QString& text) {
        TypeInto(item, text);
        Leave(item);
    }
    void Leave(int item) {
        QTest::keyClick(Edit(item), Qt::Key_Tab);
        app_test::Pump();
    }
    void ClickSpin(int item, int direction) {
        auto* spin = view_->GetItem<CMySpin>(CAlertToneView::SpinOf(item));
        (direction > 0 ? spin->UpButton() : spin->DownButton())->click();
        app_test::Pump();
    }
    std::string EditText(int item) const {
        return view_->GetItemText(CAlertToneView::EditOf(item));
    }

    CAlertToneView* view_ = nullptr;
};
