// How long each screen takes to open: for every screen template that has a factory, the main
// frame opens the screen on a new data set, the screen paints once and its frame closes again.
// Screens that get their factory later join by themselves. The data set has a 5-tone area, so
// the 5-tone screens open too; a screen that does not open fails its benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "files/DataFile.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/FormView.h"
#include "support/BenchDataSet.h"

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
// The served model has no 5-tone area; the benchmark gives its data set one of these sizes.
constexpr std::size_t kFivetoneParameterAreaSize = 0x700;
constexpr std::size_t kFivetoneFormatAreaSize = fivetone_layout::kFormatListSize * 2;

void NewDataSet() {
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
}

// The program as far as its shown main frame, made once for every benchmark of the run, on a
// data set with empty 5-tone areas.
class StartedProgram {
public:
    StartedProgram() : data_(QStringLiteral("unused.dat"), &NewDataSet) {
        CMemory& memory = CMemory::Instance();
        memory.Sections().FivetoneParameterBlock = fivetoneParameters_;
        memory.Sections().FivetoneFormatBlock = fivetoneFormats_;
        memory.CreateFivetoneObservers();
        CQPXApp& app = CQPXApp::Instance();
        if (app.InitStartupCore() && app.CreateMainFrame()) {
            frame_ = app.MainFrame();
            frame_->resize(kFrameWidth, kFrameHeight);
            frame_->show();
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        // The screens go while the 5-tone areas still exist: closing them reloads their sets.
        if (auto* formats = CMemory::Instance().FormatObserver()) {
            formats->ClearEditedFlag();
        }
        if (frame_ != nullptr) {
            frame_->CloseAllChildFrames();
        }
        CMemory::Instance().Sections().FivetoneParameterBlock = {};
        CMemory::Instance().Sections().FivetoneFormatBlock = {};
    }
    CMainFrame* Frame() const { return frame_; }

private:
    BenchDataSet data_;
    std::vector<std::uint8_t> fivetoneParameters_ =
        std::vector<std::uint8_t>(kFivetoneParameterAreaSize, CMemory::kEmptyByte);
    std::vector<std::uint8_t> fivetoneFormats_ =
        std::vector<std::uint8_t>(kFivetoneFormatAreaSize, CMemory::kEmptyByte);
    CMainFrame* frame_ = nullptr;
};

// The program goes while the application still exists: its windows cannot outlive it.
std::unique_ptr<StartedProgram>& Program() {
    static std::unique_ptr<StartedProgram> program;
    return program;
}

CMainFrame* Frame() {
    if (!Program()) {
        Program() = std::make_unique<StartedProgram>();
        qAddPostRoutine([] { Program().reset(); });
    }
    return Program()->Frame();
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenScreen(benchmark::State& state, const std::string& viewClass) {
    CMainFrame* frame = Frame();
    if (frame == nullptr) {
        state.SkipWithError("the main frame did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        frame->CloseAllChildFrames();
        Settle();
        NewDataSet();
        state.ResumeTiming();

        FormView* view = frame->OpenView(viewClass);
        if (view == nullptr) {
            state.SkipWithError("the screen did not open");
            return;
        }
        QWidget* child = view->parentWidget() != nullptr ? view->parentWidget() : view;
        benchmark::DoNotOptimize(child->grab());
        frame->CloseAllChildFrames();
        Settle();
    }
}

// One benchmark per screen the program can open, named after its class.
const bool kRegistered = [] {
    const CDocTemplates templates;
    for (const ScreenTemplate& screen : kScreenTemplates) {
        if (templates.CanOpen(screen.viewClass)) {
            const std::string viewClass(screen.viewClass);
            benchmark::RegisterBenchmark(("BM_OpenScreen/" + viewClass).c_str(), BM_OpenScreen,
                                         viewClass)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
