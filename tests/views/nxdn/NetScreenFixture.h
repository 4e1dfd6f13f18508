#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "views/nxdn/LuScreenFixture.h"

// The network screens in the main frame. The served model has none of their areas; a test gives
// them scratch buffers, or keeps the empty sections and checks that nothing is stored.
namespace net_test {

using namespace lu_test;

inline constexpr std::size_t kCounterBlockSize = 32;
inline constexpr std::size_t kTimerBlockSize = 32;

class NetScreenTest : public LuScreenTest {
protected:
    // The frame closes after the test, and a screen still open stores its pending edit then: the
    // scratch areas go before they do.
    void TearDown() override {
        CMemory::SectionPointers& sections = CMemory::Instance().Sections();
        sections.FrequencyTableBlock = {};
        sections.NetCounterBlock = {};
        sections.NetTimerBlock = {};
        sections.SiteNameBlock = {};
        sections.HuntTableHeader = {};
        LuScreenTest::TearDown();
    }

    // Every byte of the image the screens could reach.
    static std::vector<std::uint8_t> ImageBytes() {
        const CMemory::ImageAreas& image = CMemory::Instance().Edit();
        std::vector<std::uint8_t> bytes(image.main.begin(), image.main.end());
        bytes.insert(bytes.end(), image.common.begin(), image.common.end());
        bytes.insert(bytes.end(), image.channelSide.begin(), image.channelSide.end());
        bytes.insert(bytes.end(), image.radioReadOnly.begin(), image.radioReadOnly.end());
        bytes.insert(bytes.end(), image.optionSummary.begin(), image.optionSummary.end());
        return bytes;
    }

    void UseCounterBlock() {
        counters_.assign(kCounterBlockSize, 0xFF);
        CMemory::Instance().Sections().NetCounterBlock = counters_;
    }
    void UseTimerBlock() {
        timers_.assign(kTimerBlockSize, 0xFF);
        CMemory::Instance().Sections().NetTimerBlock = timers_;
    }
    void UseSiteNames() {
        names_.assign(CNetworkManage::kSiteNameSectionSize, 0xFF);
        CMemory::Instance().Sections().SiteNameBlock = names_;
    }
    void UseHuntTables() {
        hunt_.assign(CNetworkManage::kHuntSectionSize, 0xFF);
        CMemory::Instance().Sections().HuntTableHeader = hunt_;
    }
    // The frequency table's entry n.
    std::span<std::uint8_t> Entry(int n) {
        return std::span(table_).subspan(kFrequencyEntrySize * static_cast<std::size_t>(n),
                                         kFrequencyEntrySize);
    }
    std::uint32_t Receive(int n) { return byteorder::ReadLe32(Entry(n), 0); }
    std::uint32_t Transmit(int n) { return byteorder::ReadLe32(Entry(n), 4); }

    std::vector<std::uint8_t> counters_;
    std::vector<std::uint8_t> timers_;
    std::vector<std::uint8_t> names_;
    std::vector<std::uint8_t> hunt_;
};

}  // namespace net_test
