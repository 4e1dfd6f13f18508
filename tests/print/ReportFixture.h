#pragma once

#include <gtest/gtest.h>

#include <QPainter>
#include <QString>

#include <memory>
#include <vector>

#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/TextRecorder.h"
#include "support/TestObjects.h"
#include "ui/ScopedLocale.h"

// Prints report sections of the current data set page by page onto recording devices at 100 dpi,
// so that one device pixel is one logical unit of the page: a text drawn at logical x lies at
// device x + 40 (the body's window origin), its top at device y = -logical y.
class ReportFixture : public ::testing::Test {
protected:
    static constexpr int kPortrait = CQPXView::kPortrait;
    static constexpr int kLandscape = CQPXView::kLandscape;
    static constexpr int kBodyShift = 40;

    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }

    // Prints the sections whose option fields are given; every page goes onto a device of its
    // own. Answers the page count.
    int Print(std::initializer_list<int> fields, int orientation,
              const std::vector<int>& moreFields = {}) {
        CQPXView view;
        for (const int field : fields) {
            view.Options()[field] = 1;
        }
        for (const int field : moreFields) {
            view.Options()[field] = 1;
        }
        pages_.clear();
        auto sizing = std::make_unique<TextRecorder>(kPageSize, kPageSize, kDpi);
        QPainter sizingPainter(sizing.get());
        CPrintDC sizingDc(sizingPainter);
        CPrintInfo info;
        const int count = view.OnBeginPrinting(sizingDc, info, orientation);
        sizingPainter.end();
        for (int page = 1; page <= count; ++page) {
            auto device = std::make_unique<TextRecorder>(kPageSize, kPageSize, kDpi);
            QPainter painter(device.get());
            CPrintDC dc(painter);
            info.currentPage = page;
            view.OnPrint(dc, info);
            painter.end();
            pages_.push_back(std::move(device));
        }
        return count;
    }

    const TextRecorder& Page(int page) const { return *pages_.at(static_cast<std::size_t>(page - 1)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // The logical x of a drawn text of the page body.
    static int BodyX(const TextRecorder::DrawnText& text) {
        return static_cast<int>(std::lround(text.at.x())) - kBodyShift;
    }

private:
    // The header's date in the C library's own format, whatever the machine's locale: a date in
    // another script is drawn in more than one piece, as its characters come from another font.
    const ScopedLocale timeFormat_{LC_TIME, "C"};
    static constexpr int kPageSize = 1200;
    static constexpr int kDpi = 100;
    std::vector<std::unique_ptr<TextRecorder>> pages_;
};
