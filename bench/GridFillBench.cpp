// How long a table screen takes to fill its grid: 250 data rows of 11 columns, set up from a
// column table, numbered and written cell by cell, then painted once.
#include <benchmark/benchmark.h>

#include <QPixmap>

#include <string>
#include <vector>

#include "ui/MyFlexGrid.h"

namespace {

constexpr int kDataRows = 250;
constexpr int kColumns = 11;
// The grid's size on a screen, in pixels.
constexpr int kGridWidth = 700;
constexpr int kGridHeight = 420;

std::vector<CMyFlexGrid::ColumnDesc> ColumnTable() {
    std::vector<CMyFlexGrid::ColumnDesc> columns{
        {"No.", 36, CMSFlexGrid::kAlignCenterCenter, CMyFlexGrid::kFontDefault}};
    for (int col = 1; col < kColumns; ++col) {
        columns.push_back({"Column " + std::to_string(col), 60, CMSFlexGrid::kAlignRightCenter,
                           col % 4 == 0 ? CMyFlexGrid::kFontCourier : CMyFlexGrid::kFontDefault});
    }
    return columns;
}

void FillGrid(CMyFlexGrid& grid, const std::vector<CMyFlexGrid::ColumnDesc>& columns) {
    grid.MoveWindow(0, 0, kGridWidth, kGridHeight, false);
    grid.SetRedraw(false);
    grid.SetRowCount(kDataRows + 1);
    grid.SetColCount(kColumns);
    grid.SetupColumns(columns, 0);
    grid.FillRowNumbers(1);
    for (int row = 1; row <= kDataRows; ++row) {
        for (int col = 1; col < kColumns; ++col) {
            grid.SetCellText(row, col, std::to_string(row * 1000 + col));
        }
    }
    grid.SetRedraw(true);
}

void BM_FillGrid(benchmark::State& state) {
    const auto columns = ColumnTable();
    for (auto _ : state) {
        CMyFlexGrid grid;
        FillGrid(grid, columns);
        benchmark::DoNotOptimize(grid.GetCellText(kDataRows, kColumns - 1));
    }
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_FillAndPaintGrid(benchmark::State& state) {
    const auto columns = ColumnTable();
    for (auto _ : state) {
        CMyFlexGrid grid;
        FillGrid(grid, columns);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_FillAndPaintGrid)->Unit(benchmark::kMillisecond);

// Refilling a grid that is already set up, as a screen does after every change of its data.
void BM_RefillTexts(benchmark::State& state) {
    const auto columns = ColumnTable();
    CMyFlexGrid grid;
    FillGrid(grid, columns);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int row = 1; row <= kDataRows; ++row) {
            for (int col = 1; col < kColumns; ++col) {
                grid.SetCellText(row, col, std::to_string(row + col + round));
            }
        }
    }
}
BENCHMARK(BM_RefillTexts)->Unit(benchmark::kMillisecond);

}  // namespace
