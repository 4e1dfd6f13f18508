// Full read and full write of the radio's memory through the programming protocol, against a
// small in-file radio on an in-memory line:
//  - unpaced: the line costs nothing, so the figure is the program's own cost per block;
//  - paced: the line carries each byte in its real time at 19200 baud 8N2 (and the search's
//    rate before that), so the wall time can be held against the line-time bound of the bytes
//    exchanged.
#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

#include "link/RadioCom.h"
#include "platform/ProcessObjects.h"
#include "platform/SerialLine.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlockSize = 256;
constexpr std::size_t kBlockCount = 256;
constexpr std::size_t kSecondMemorySize = 0x4000;
constexpr std::uint8_t kAck = 0x06;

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

std::uint8_t Sum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U) & 0xFFU);
}

// Just enough of the radio to answer a full read and a full write.
class BenchRadio {
public:
    BenchRadio() {
        for (std::size_t index = 0; index < main_.size(); ++index) {
            // Every eighth block is empty, the rest carry data.
            main_[index] =
                (index / kBlockSize) % 8 == 7 ? 0xFF : static_cast<std::uint8_t>(index * 7);
        }
        std::iota(second_.begin(), second_.end(), std::uint8_t{0});
        identification_.fill(0x31);
    }

    // Answers what arrived; the bytes are as they went on the line.
    Bytes Receive(std::span<const std::uint8_t> bytes) {
        Bytes out;
        for (const std::uint8_t raw : bytes) {
            pending_.push_back(static_cast<std::uint8_t>(raw ^ key_));
            Process(out);
        }
        for (std::uint8_t& byte : out) {
            byte ^= sendKey_;
        }
        sendKey_ = key_;
        return out;
    }

private:
    void Process(Bytes& out) {
        const std::uint8_t command = pending_.front();
        if (!connected_) {
            constexpr std::string_view kProgram = "PROGRAM";
            if (pending_.size() > kProgram.size()) {
                pending_.erase(pending_.begin());
            }
            if (std::equal(pending_.begin(), pending_.end(), kProgram.begin(), kProgram.end())) {
                out = {0x16, kAck};
                connected_ = true;
                pending_.clear();
            }
            return;
        }
        if (awaitSeed_) {
            if (pending_.size() == 2) {
                out.push_back(kAck);
                key_ = static_cast<std::uint8_t>(pending_[0] ^
                                                 Sum(std::span(identification_).subspan(32, 12)));
                awaitSeed_ = false;
                pending_.clear();
            }
            return;
        }
        const std::size_t size = pending_.size();
        auto number = [&] { return static_cast<std::size_t>((pending_[1] << 8) | pending_[2]); };
        switch (command) {
            case 0x02:
                out.assign(identification_.begin(), identification_.end());
                awaitSeed_ = true;
                break;
            case kAck:
            case 0x45:
                out.push_back(kAck);
                connected_ = command != 0x45;
                if (!connected_) {
                    key_ = 0;
                }
                break;
            case 0x52:
                if (size < 3) {
                    return;
                }
                AnswerBlock(number(), out);
                break;
            case 0x53:
                if (size < 4) {
                    return;
                }
                out.push_back(0x58);
                out.insert(out.end(), second_.begin() + static_cast<std::ptrdiff_t>(number()),
                           second_.begin() + static_cast<std::ptrdiff_t>(number() + kBlockSize));
                break;
            case 0x2C:
            case 0x5A:
                if (size < (command == 0x2C ? 3U : 4U)) {
                    return;
                }
                out.push_back(kAck);
                break;
            case 0x57:
                if (size < 3 + kBlockSize + 1) {
                    return;
                }
                std::copy_n(pending_.begin() + 3, kBlockSize,
                            main_.begin() + static_cast<std::ptrdiff_t>(number() * kBlockSize));
                out.push_back(kAck);
                break;
            case 0x58:
                if (size < 4 + kBlockSize) {
                    return;
                }
                out.push_back(kAck);
                break;
            default:
                break;
        }
        pending_.clear();
    }

    void AnswerBlock(std::size_t block, Bytes& out) const {
        const auto data = std::span(main_).subspan(block * kBlockSize, kBlockSize);
        if (std::all_of(data.begin(), data.end(), [&](std::uint8_t b) { return b == data[0]; })) {
            out = {0x5A, data[0]};
            return;
        }
        out.push_back(0x57);
        out.insert(out.end(), data.begin(), data.end());
        out.push_back(Sum(data));
    }

    std::array<std::uint8_t, kBlockSize * kBlockCount> main_{};
    std::array<std::uint8_t, kSecondMemorySize> second_{};
    std::array<std::uint8_t, 48> identification_{};
    Bytes pending_;
    bool connected_ = false;
    bool awaitSeed_ = false;
    std::uint8_t key_ = 0;
    std::uint8_t sendKey_ = 0;
};

// An in-memory line to the bench radio. Paced, it carries every byte in the time its rate and
// framing take, in real time; it also adds up that time as the bound no line can beat.
class BenchLine final : public SerialLine {
public:
    explicit BenchLine(bool paced) : paced_(paced) {}

    std::chrono::duration<double> LineTime() const { return lineTime_; }
    std::size_t BytesExchanged() const { return bytesExchanged_; }

    void ResetTally() {
        lineTime_ = std::chrono::duration<double>(0);
        bytesExchanged_ = 0;
    }

    bool Open(const QString&) override {
        open_ = true;
        return true;
    }
    bool Close() override {
        open_ = false;
        return true;
    }
    bool IsOpen() const override { return open_; }
    bool Configure(const Settings& settings) override {
        settings_ = settings;
        return true;
    }

    std::int64_t Write(std::span<const std::uint8_t> bytes) override {
        const auto sent = Carry(bytes.size(), Clock::now());
        WaitUntil(sent);
        auto arrival = sent;
        for (const std::uint8_t byte : radio_.Receive(bytes)) {
            arrival = Carry(1, arrival);
            arriving_.push_back({arrival, byte});
        }
        return static_cast<std::int64_t>(bytes.size());
    }

    std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
        const auto deadline = Clock::now() + timeout;
        std::size_t count = 0;
        while (count < buffer.size() && count < arriving_.size() &&
               arriving_[count].first <= deadline) {
            ++count;
        }
        WaitUntil(count == buffer.size() ? arriving_[count - 1].first : deadline);
        for (std::size_t index = 0; index < count; ++index) {
            buffer[index] = arriving_[index].second;
        }
        arriving_.erase(arriving_.begin(), arriving_.begin() + static_cast<std::ptrdiff_t>(count));
        return count;
    }

    bool PurgeReceive() override {
        const auto now = Clock::now();
        std::erase_if(arriving_, [&](const auto& entry) { return entry.first <= now; });
        return true;
    }
    bool IsLineClear() override { return true; }
    int ProviderSubType() override { return kProviderRs232; }

private:
    // The moment count bytes that start at `from` have passed the line.
    Clock::time_point Carry(std::size_t count, Clock::time_point from) {
        const int parityBits = settings_.parity == Parity::None ? 0 : 1;
        const int stopBits = settings_.stopBits == StopBits::One ? 1 : 2;
        const double bits = 1.0 + settings_.dataBits + parityBits + stopBits;
        const std::chrono::duration<double> duration(count * bits / settings_.baudRate);
        lineTime_ += duration;
        bytesExchanged_ += count;
        return from + std::chrono::duration_cast<Clock::duration>(duration);
    }
    void WaitUntil(Clock::time_point moment) const {
        if (paced_ && moment > Clock::now()) {
            std::this_thread::sleep_until(moment);
        }
    }

    bool paced_;
    bool open_ = false;
    Settings settings_;
    BenchRadio radio_;
    std::vector<std::pair<Clock::time_point, std::uint8_t>> arriving_;
    std::chrono::duration<double> lineTime_{0};
    std::size_t bytesExchanged_ = 0;
};

// One connection, identified, on a fresh line; ended again by the caller.
class Session {
public:
    explicit Session(bool paced) : objects_(QStringList{"bench_link"}) {
        auto line = std::make_unique<BenchLine>(paced);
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
    const BenchLine& Line() const { return *line_; }

private:
    ProcessObjects objects_;
    CRadioCom* com_ = nullptr;
    BenchLine* line_ = nullptr;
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
    }
    state.counters["per_block"] =
        benchmark::Counter(state.iterations() * static_cast<double>(kBlockCount),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (paced) {
        state.counters["line_time_bound_s"] = lineSeconds;
        state.counters["bytes_exchanged"] = bytes;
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
