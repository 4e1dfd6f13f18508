// The Read command's dialog, whole, against the simulated radio on a line paced at 19200 baud
// 8N2: from opening the dialog and pressing Read to the closing message, every byte of the image
// crossing the line in its real time. The CPU column is the process's CPU time over the read;
// line_cpu_ms is the part of it the simulated line and radio cost (their waits, going to sleep and
// waking up thousands of times, shown as line_wait_cpu_ms, and the radio's work of answering),
// measuring_cpu_ms what reading the CPU clock for that figure cost around it, and own_cpu_ms the
// rest: the program's own cost, the dialog's showing of its progress included.
// ratio_to_line_time is the wall time over the line time of the bytes exchanged, the bound no read
// can beat. Unpaced, the line costs no time and the figure is the program's and the simulated
// radio's work alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>

#include <time.h>

#include <chrono>
#include <memory>

#include "app/ProcessObjectOrder.h"
#include "link/protocol/RadioCom.h"
#include "link/ReadRadioDlg.h"
#include "platform/FormDialog.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ModalPresenter.h"
#include "platform/ProcessObjects.h"
#include "support/PacedLine.h"
#include "support/RadioSimulator.h"
#include "core/Language.h"

namespace {

// Shows the Read dialog as the user sees it and presses Read; every message box is answered OK.
class PressReadPresenter final : public ModalPresenter {
public:
    int ShowMessageBox(QWidget*, const QString&, const QString&, unsigned) override {
        return msgbox::kIdOk;
    }
    int RunModal(QDialog& dialog) override {
        dialog.show();
        QCoreApplication::processEvents();
        dynamic_cast<FormDialog&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    }
};

// The program's objects with the English texts, the presenter that presses Read, and a radio
// whose whole image goes over the line (no block is sent in its short form).
class ReadDialogSetUp {
public:
    ReadDialogSetUp() : objects_(QStringList{QStringLiteral("bench_read_dialog")}) {
        CreateProcessObjects(objects_);
        CLanguage& language = CLanguage::Instance();
        if (language.LoadFile()) {
            language.SetLanguageIndex(language.FindLanguageIndex("English"));
        }
        objects_.SetModalPresenter(std::make_unique<PressReadPresenter>());
        radio_.FillWithPattern();
        radio_.SetSendsFillBlocks(false);
    }

    // A fresh line to the radio; the protocol object owns it.
    const PacedLine& Connect(PacedLine::Pace pace) {
        auto line = std::make_unique<PacedLine>(radio_, pace);
        const PacedLine& paced = *line;
        CRadioCom::Instance().SetSerialLine(std::move(line));
        return paced;
    }

private:
    ProcessObjects objects_;
    RadioSimulator radio_;
};

std::chrono::duration<double> ProcessCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void BM_ReadDialogPaced19200(benchmark::State& state) {
    ReadDialogSetUp setUp;
    // One read first on a free line, as a program that has shown its windows has its fonts and
    // code tables loaded already.
    setUp.Connect(PacedLine::Pace::Unpaced);
    CReadRadioDlg::Run(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const PacedLine& line = setUp.Connect(PacedLine::Pace::RealTime);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const auto cpuStart = ProcessCpuTime();
        const int result = CReadRadioDlg::Run(nullptr);
        const std::chrono::duration<double> cpu = ProcessCpuTime() - cpuStart;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

        if (result != QDialog::Accepted) {
            state.SkipWithError("the read failed");
            break;
        }
        state.counters["line_time_s"] = line.LineTime().count();
        state.counters["bytes_exchanged"] = static_cast<double>(line.BytesExchanged());
        state.counters["ratio_to_line_time"] = wall.count() / line.LineTime().count();
        state.counters["line_wait_cpu_ms"] = line.WaitCpuTime().count() * 1000;
        state.counters["line_cpu_ms"] = line.LineCpuTime().count() * 1000;
        state.counters["measuring_cpu_ms"] = line.MeasuringCpuTime().count() * 1000;
        state.counters["own_cpu_ms"] =
            (cpu - line.LineCpuTime() - line.MeasuringCpuTime()).count() * 1000;
    }
}

// The same read on a line that costs no time: the dialog's and the protocol's own work alone.
void BM_ReadDialogUnpaced(benchmark::State& state) {
    ReadDialogSetUp setUp;
    for (auto _ : state) {
        state.PauseTiming();
        setUp.Connect(PacedLine::Pace::Unpaced);
        state.ResumeTiming();
        if (CReadRadioDlg::Run(nullptr) != QDialog::Accepted) {
            state.SkipWithError("the read failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_ReadDialogUnpaced)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReadDialogPaced19200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
