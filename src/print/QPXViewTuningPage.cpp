// The report page of the radio's tuning values.

#include <string>

#include "core/Language.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/TuningItem.h"

namespace {

constexpr int kTitleText = 10009004;
constexpr int kTitlePoints = 140;
constexpr int kTitleDrop = 10;
constexpr int kLastItem = 62;
constexpr int kLineStep = 18;
constexpr int kLabelX = 20;
constexpr int kValueX = 400;
constexpr int kRuleStart = 18;
constexpr int kRuleEnd = 435;
constexpr int kRuleRise = 2;

}  // namespace

// Draws downwards: y shrinks by one line step before each value's row, so nothing is drawn at the
// heading's returned position itself. Items that aren't present take no space. The result is a
// fixed 1, not the y reached as in the zone pages.
int CQPXView::PrintTuningValuePage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    y = DrawHeading(dc, info, 0, y - kTitleDrop, Text(kTitleText), kTitlePoints);
    const CTuningItem items;
    for (int item = 0; item <= kLastItem; ++item) {
        if (items.IsItemPresent(item) == 0) {
            continue;
        }
        const int format = items.GetValueFormat(item);
        // A count of 4 gives three rows, for values 0 to 2, and a count of 1 gives one row; a
        // count of 0 gives -1, so the loop below draws nothing.
        const int count = items.GetValueCount(item);
        // An item with several values prints all but its base value.
        const int lines = count == 1 ? 1 : count - 1;
        for (int value = 0; value < lines; ++value) {
            y -= kLineStep;
            std::string label;
            items.GetValueLabel(label, item, value, 1);
            DrawTextLine(dc, info, kLabelX, y, label, kFontKindCurrent, 0);
            DrawTextLine(dc, info, kValueX, y, std::to_string(items.GetValue(item, value, format)),
                         kFontKindCurrent, 0);
            DrawRule(dc, info, y - dc.FontHeight() + kRuleRise, kRuleStart, kRuleEnd);
        }
    }
    return 1;
}
