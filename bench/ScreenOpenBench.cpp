// How long each screen takes to open: for every screen template that has a factory, the main
// frame opens the screen on a new data set, the screen paints once and its frame closes again.
// Screens that get their factory later join by themselves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>

#include <memory>
#include <string>

#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "platform/FormView.h"
#include "support/BenchDataSet.h"

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

void NewDataSet() {
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
}

// The program as far as its shown main frame, made once for every benchmark of the run.
class StartedProgram {
public:
    StartedProgram() : data_(QStringLiteral("unused.dat"), &NewDataSet) {
        CQPXApp& app = CQPXApp::Instance();
        if (app.InitStartupCore() && app.CreateMainFrame()) {
            frame_ = app.MainFrame();
            frame_->resize(kFrameWidth, kFrameHeight);
            frame_->show();
        }
    }
    CMainFrame* Frame() const { return frame_; }

private:
    BenchDataSet data_;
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
