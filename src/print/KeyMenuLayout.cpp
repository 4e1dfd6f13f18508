/*
 * Lays the menu's categories and their functions out in page columns, as a list of heading and
 * function lines. One walk runs through the menu codes in order and moves to the next column when
 * the position reaches the capacity. Capacity is therefore a menu position, not a count of lines,
 * and headings are allowed for by lowering it. When the columns run out, the walk ends and the
 * rest is left off.
 */
#include "print/KeyMenuLayout.h"

#include <algorithm>

#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

using Rules = CKeyViewRules;

struct Flow {
    int firstCapacity;
    int threshold;  // categories a column holds before its capacity shrinks
    int columns;    // columns the page has room for
};
constexpr Flow kPortraitFlow{32, 3, 2};
constexpr Flow kLandscapeFlow{21, 2, 3};
constexpr int kCrowdedColumn = 6;
constexpr int kLandscapeSecondCapacity = 42;

}  // namespace

CKeyMenuLayout::CKeyMenuLayout(bool landscape) {
    Walk(landscape);
}

void CKeyMenuLayout::Walk(bool landscape) {
    const Flow& flow = landscape ? kLandscapeFlow : kPortraitFlow;
    const int total = std::min(Rules::MenuCodeTotal(), Rules::kMenuCodeLimit);
    int column = 0;
    int capacity = flow.firstCapacity;
    int held = 0;
    for (int category = 0; category < Rules::kMenuCategoryCount; ++category) {
        // In portrait the first four categories leave 32 as it is; if all stay in the first
        // column, the fifth lowers it to 31, the sixth to 30 and the seventh to 28.
        if (held > flow.threshold) {
            capacity -= held == kCrowdedColumn ? 2 : 1;
        }
        ++held;
        std::string name;
        Rules::GetCategoryName(name, category);
        if (name.empty()) {
            continue;
        }
        const int end = std::min(Rules::GetMenuCodeStart(category + 1), total);
        int position = std::min(Rules::GetMenuCodeStart(category), end);
        bool named = false;
        bool anyPrinted = false;
        for (;;) {
            // A category that ends exactly at the capacity opens no new column, while one still
            // without its heading moves on whole.
            if (position >= capacity && (position < end || !named)) {
                if (column + 1 >= flow.columns) {
                    return;
                }
                ++column;
                columnCount_ = column + 1;
                // The category carried over counts as the new column's first.
                held = 1;
                capacity = landscape && column == 1 ? kLandscapeSecondCapacity
                                                    : Rules::kMenuCodeLimit;
                // The heading is not repeated when some of the category's functions stand in an
                // earlier column.
                named = anyPrinted;
                continue;
            }
            if (!named) {
                lines_.push_back({column, true, name});
                named = true;
            }
            // Tested after the heading, so a named category without functions still gets its line.
            if (position >= end) {
                break;
            }
            std::string function;
            Rules::GetMenuFunctionText(function, position);
            lines_.push_back({column, false, function});
            anyPrinted = true;
            ++position;
        }
    }
}
