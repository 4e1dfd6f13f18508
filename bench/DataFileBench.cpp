// Saving and opening a data file of a full image: the write (header, scrambling, the temporary
// file and its rename) and the read (every check, unscrambling into the as-read copies).
#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>

#include "files/DataFile.h"
#include "model/Memory.h"
#include "support/BenchDataSet.h"

namespace {

// A full image: a new data set, with every byte of the main image in use.
void FillImage() {
    CMemory& memory = CMemory::Instance();
    memory.InitDefaults(true);
    CMemory::ImageAreas& edit = memory.Edit();
    for (std::size_t i = CMemory::kZoneHeapOffset; i < edit.main.size(); ++i) {
        edit.main[i] = static_cast<std::uint8_t>(i * 31);
    }
}

void BM_SaveDataFile(benchmark::State& state) {
    const BenchDataSet fixture(QStringLiteral("bench.dat"), FillImage);
    QString error;
    for (auto _ : state) {
        if (CDataFile::Instance().WriteDataFile(fixture.Path(), error) != CDataFile::kResultOk) {
            state.SkipWithError("the data file could not be written");
            break;
        }
    }
}

void BM_OpenDataFile(benchmark::State& state) {
    const BenchDataSet fixture(QStringLiteral("bench.dat"), FillImage);
    QString error;
    if (CDataFile::Instance().WriteDataFile(fixture.Path(), error) != CDataFile::kResultOk) {
        state.SkipWithError("the data file could not be written");
        return;
    }
    CDataFile::ProductField header{};
    for (auto _ : state) {
        if (CDataFile::Instance().ReadDataFile(fixture.Path(), header) != CDataFile::kResultOk) {
            state.SkipWithError("the data file could not be read");
            break;
        }
        CDataFile::Instance().CopyReadToEdit();
    }
}

}  // namespace

BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMicrosecond);
