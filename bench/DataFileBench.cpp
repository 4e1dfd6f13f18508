// Saving and opening a data file of a full image: the write (header, scrambling, the temporary
// file and its rename) and the read (every check, unscrambling into the as-read copies).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

#include "app/ProcessObjectOrder.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"
#include "ui/Language.h"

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

class Fixture {
public:
    Fixture() : objects_(QStringList{QStringLiteral("bench")}) {
        CreateProcessObjects(objects_);
        CLanguage& language = CLanguage::Instance();
        if (language.LoadFile()) {
            language.SetLanguageIndex(language.FindLanguageIndex("English"));
        }
        FillImage();
        path_ = QDir(folder_.path()).filePath(QStringLiteral("bench.dat"));
    }

    const QString& Path() const { return path_; }

private:
    ProcessObjects objects_;
    QTemporaryDir folder_;
    QString path_;
};

void BM_SaveDataFile(benchmark::State& state) {
    Fixture fixture;
    QString error;
    for (auto _ : state) {
        if (CDataFile::Instance().WriteDataFile(fixture.Path(), error) != CDataFile::kResultOk) {
            state.SkipWithError("the data file could not be written");
            break;
        }
    }
}

void BM_OpenDataFile(benchmark::State& state) {
    Fixture fixture;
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
