#pragma once

#include <string>

// What the LTR repeater list tells printing without a window: the titles of its columns and
// items.
class CRepInfoViewRules {
public:
    // Index -1 the row-number column's title, 0 and 1 the area code and home repeater items, 3, 4
    // and 5 the receive, transmit and telephone columns; any other index leaves out empty.
    static void GetColumnTitle(std::string& out, int index);

protected:
    CRepInfoViewRules() = default;
};
