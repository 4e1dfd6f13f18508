// The row shapes that the report pages share.

#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"

namespace {

// Sets the row pitch from the current font of the device context and draws a setting as label and
// value.
constexpr int kGroupHeadingPoints = 120;

}  // namespace

int CQPXView::RowStep(const CPrintDC& dc) const {
    return dc.FontHeight() + kRowGap;
}

int CQPXView::DrawSettingRow(CPrintDC& dc, CPrintInfo& info, int y, const SettingItemDesc& row,
                             const std::string& value, int labelX, int valueX, int valueFont) {
    // A heading moves y down, so a group box has its value on the line below; other rows keep
    // label and value level.
    if (row.kind == ItemKind::GroupBox) {
        y = DrawHeading(dc, info, labelX, y, report_text::HeadText(row.textNumber), kGroupHeadingPoints);
    } else {
        DrawTextLine(dc, info, labelX, y, report_text::HeadText(row.textNumber), kFontKindCurrent, 0);
    }
    return DrawTextLine(dc, info, valueX, y, value, valueFont, 0);
}
