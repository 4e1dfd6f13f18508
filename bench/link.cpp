// The programming protocol alone (the protocol object, no dialog): a full read and a full write
// of the radio's memory against the simulated radio on an in-memory line. A full read moves every
// one of the 256 blocks of the main memory in full (the radio sends no short form for a block of
// one repeated byte) and the 28 areas of the second memory the Read command reads; a full write
// moves the 256 blocks and the 4 areas the Write command writes. The benchmarks:
//  - BM_FullReadUnpaced, BM_FullWriteUnpaced: the line costs no time, so the figure is the
//    program's own cost (with the simulated radio's, which runs in the same thread); per_block is
//    that cost per main-memory block;
//  - BM_FullReadPaced19200, BM_FullWritePaced19200: the line carries each byte in its real time
//    at 19200 baud 8N2, so the wall time can be held against line_time_bound_s, the line time of
//    the bytes_exchanged; line_wait_cpu_ms is the part of the CPU time the waits for the line
//    cost, the rest is the program's.
// The search and identification before the transfer are not counted.
#include <benchmark/benchmark.h>

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/protocol/RadioCom.h"
#include "platform/ProcessObjects.h"
#include "support/PacedLine.h"
#include "support/RadioSimulator.h"

namespace {

constexpr std::size_t kBlockSize = RadioSimulator::kBlockSize;
constexpr std::size_t kBlockCount = RadioSimulator::kBlockCount;

// The areas a full read and a full write move, as (address, length) pairs.
struct Area {
    std::uint16_t address;
    std::size_t length;
};
std::vector<Area> ReadAreas() {
    std::vector<Area> areas;
    for (std::uint16_t index = 0; index < 18; ++index) {
        areas.push_back({static_cast<std::uint16_t>(index * kBlockSize), kBlockSize});
    }
    for (const std::uint16_t address :
         {0x3100, 0x3400, 0x3500, 0x3600, 0x3700, 0x3800, 0x3A00, 0x2B00, 0x2C00, 0x2D00}) {
        areas.push_back({address, kBlockSize});
    }
    return areas;
}
std::vector<Area> WriteAreas() {
    std::vector<Area> areas;
    for (std::uint16_t index = 0; index < 18; ++index) {
        areas.push_back({static_cast<std::uint16_t>(index * kBlockSize), kBlockSize});
    }
    for (const std::uint16_t address : {0x3A00, 0x2B00, 0x2C00, 0x2D00}) {
        areas.push_back({address, kBlockSize});
    }
    return areas;
}

// One connection, identified, on a fresh line to a radio with a patterned memory; ended again by
// the caller.
class Session {
public:
    explicit Session(bool paced) : objects_(QStringList{"bench_link"}) {
        radio_.FillWithPattern();
        radio_.SetSendsFillBlocks(false);
        auto line = std::make_unique<PacedLine>(
            radio_, paced ? PacedLine::Pace::RealTime : PacedLine::Pace::Unpaced);
        line_ = line.get();
        com_ = &objects_.Create<CRadioCom>();
        com_->SetSerialLine(std::move(line));
        com_->SetBlockSize(static_cast<int>(kBlockSize));
        std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
        ok_ = com_->SetPortOpen(true) && com_->ConnectRadio() == CRadioCom::kOk &&
              com_->ReadIdentification(modelInfo) == CRadioCom::kOk;
        // The figures cover the transfer, not the search and identification before it.
        line_->ResetTally();
    }
    bool Ok() const { return ok_; }
    CRadioCom& Com() { return *com_; }
    const PacedLine& Line() const { return *line_; }

private:
    RadioSimulator radio_;
    ProcessObjects objects_;
    CRadioCom* com_ = nullptr;
    PacedLine* line_ = nullptr;
    bool ok_ = false;
};

bool FullRead(CRadioCom& com, std::vector<std::uint8_t>& main, std::vector<std::uint8_t>& areas) {
    for (std::size_t block = 0; block < kBlockCount; ++block) {
        if (com.ReadBlock(std::span(main).subspan(block * kBlockSize, kBlockSize),
                          static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    std::size_t offset = 0;
    for (const Area& area : ReadAreas()) {
        if (com.ReadArea(std::span(areas).subspan(offset, area.length), area.address,
                         area.length) != CRadioCom::kOk) {
            return false;
        }
        offset += area.length;
    }
    return com.EndProgramming() == CRadioCom::kOk;
}

bool FullWrite(CRadioCom& com, const std::vector<std::uint8_t>& main,
               const std::vector<std::uint8_t>& areas) {
    if (com.BeginBlockWrite() != CRadioCom::kOk) {
        return false;
    }
    for (std::size_t block = 0; block < kBlockCount; ++block) {
        if (com.WriteBlock(std::span(main).subspan(block * kBlockSize, kBlockSize),
                           static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    std::size_t offset = 0;
    for (const Area& area : WriteAreas()) {
        if (com.WriteArea(std::span(areas).subspan(offset, area.length), area.address,
                          area.length) != CRadioCom::kOk) {
            return false;
        }
        offset += area.length;
    }
    return com.EndProgramming() == CRadioCom::kOk;
}

std::vector<std::uint8_t> PatternImage(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t index = 0; index < size; ++index) {
        image[index] = static_cast<std::uint8_t>(index * 11 + index / kBlockSize);
    }
    return image;
}

void Run(benchmark::State& state, bool paced, bool write) {
    std::vector<std::uint8_t> main = PatternImage(kBlockSize * kBlockCount);
    std::vector<std::uint8_t> areas = PatternImage(ReadAreas().size() * kBlockSize);
    double lineSeconds = 0;
    double bytes = 0;
    double waitCpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Session session(paced);
        state.ResumeTiming();
        const bool done = session.Ok() && (write ? FullWrite(session.Com(), main, areas)
                                                 : FullRead(session.Com(), main, areas));
        if (!done) {
            state.SkipWithError("the exchange failed");
            break;
        }
        lineSeconds = session.Line().LineTime().count();
        bytes = static_cast<double>(session.Line().BytesExchanged());
        waitCpuMs = session.Line().WaitCpuTime().count() * 1000;
    }
    state.counters["per_block"] =
        benchmark::Counter(state.iterations() * static_cast<double>(kBlockCount),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (paced) {
        state.counters["line_time_bound_s"] = lineSeconds;
        state.counters["bytes_exchanged"] = bytes;
        state.counters["line_wait_cpu_ms"] = waitCpuMs;
    }
}

void BM_FullReadUnpaced(benchmark::State& state) {
    Run(state, false, false);
}
void BM_FullWriteUnpaced(benchmark::State& state) {
    Run(state, false, true);
}
void BM_FullReadPaced19200(benchmark::State& state) {
    Run(state, true, false);
}
void BM_FullWritePaced19200(benchmark::State& state) {
    Run(state, true, true);
}

}  // namespace

BENCHMARK(BM_FullReadUnpaced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWriteUnpaced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReadPaced19200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FullWritePaced19200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
