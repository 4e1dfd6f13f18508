#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/Language.h"
#include "link/InputPassDlg.h"
#include "link/protocol/RadioCom.h"
#include "model/RadioModel.h"
#include "platform/QtSerialLine.h"
#include "support/MemoryLine.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"
#include "ui/InputChar.h"

// The process-wide protocol object on an in-memory line to a simulated radio, in virtual time,
// with the shipped language texts and the local time fixed at 10:20:30.
class RadioLinkFixture : public testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override {
        test_objects::LoadShippedLanguage();
        test_objects::Clock().SetLocalTime(QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
        auto line = std::make_unique<MemoryLine>(radio);
        line_ = line.get();
        Com().SetSerialLine(std::move(line));
        Com().SetBlockSize(RadioSimulator::kBlockSize);
    }

    void TearDown() override {
        // The line refers to this test's radio; leave none behind.
        Com().SetSerialLine(std::make_unique<QtSerialLine>());
    }

    static CRadioCom& Com() { return CRadioCom::Instance(); }
    static std::uint32_t Now() { return test_objects::Clock().TickCount(); }
    static QString Text(int number) { return CLanguage::Instance().GetUiText(number); }
    static const std::vector<ShownMessageBox>& Boxes() { return test_objects::Modal().Shown(); }

    static Bytes Slice(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
        return {first, first + static_cast<std::ptrdiff_t>(size)};
    }

    // Clears one of the flag bits in the low byte of the model information the radio reports.
    void ClearRadioFlag(std::uint16_t bit) {
        radio.ModelInfo()[CRadioModel::kFlagsWordOffset] &= static_cast<std::uint8_t>(~bit);
    }

    // Answers the next password question with the digits and the given button, or cancels it
    // for nullptr. The look, when given, first sees the dialog that asks, in the middle of its
    // transfer.
    using AskerLook = std::function<void(QWidget& asker)>;
    static void AnswerPassword(const char* digits, int okButton = FormDialog::kIdOk,
                               AskerLook look = {}) {
        test_objects::Modal().HandleNextDialog([digits, okButton, look](QDialog& dialog) {
            if (look && dialog.parentWidget() != nullptr) {
                look(*dialog.parentWidget());
            }
            auto& ask = dynamic_cast<CInputPassDlg&>(dialog);
            if (digits == nullptr) {
                ask.GetItem<QPushButton>(FormDialog::kIdCancel)->click();
            } else {
                ask.PasswordEdit()->setText(QString::fromLatin1(digits));
                ask.GetItem<QPushButton>(okButton)->click();
            }
            return dialog.result();
        });
    }

    // Whether the window asks the window manager for a title bar without buttons. Qt names the
    // buttons of an X window only under the customise hint: a window that merely drops the close
    // hint names none, and the window manager then gives it every button, closing among them.
    static bool AsksForNoTitleBarButtons(const QWidget& window) {
        const Qt::WindowFlags flags = window.windowFlags();
        return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint) &&
               !(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    }

    MemoryLine& Line() { return *line_; }

    void Connect() {
        ASSERT_TRUE(Com().SetPortOpen(true));
        ASSERT_EQ(Com().ConnectRadio(), CRadioCom::kOk);
    }

    void ConnectAndIdentify() {
        ASSERT_NO_FATAL_FAILURE(Connect());
        std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
        ASSERT_EQ(Com().ReadIdentification(modelInfo), CRadioCom::kOk);
        ASSERT_NE(Com().GetKey(), 0) << "the fixture's time gives a non-zero key";
    }

    // The last request the radio understood.
    Bytes LastRequest() const {
        return radio.Requests().empty() ? Bytes{} : radio.Requests().back().frame;
    }

    RadioSimulator radio;

private:
    MemoryLine* line_ = nullptr;
};
