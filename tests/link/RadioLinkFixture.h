#pragma once

#include <gtest/gtest.h>

#include <QDateTime>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/RadioCom.h"
#include "platform/QtSerialLine.h"
#include "support/MemoryLine.h"
#include "support/RadioSimulator.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"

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
