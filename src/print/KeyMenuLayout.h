#pragma once

#include <string>
#include <vector>

// How the key menu flows down the report page: category names and their functions, column after
// column. A column takes the functions whose place in the menu's one list lies below its
// capacity; category names take rows too, so the capacity shrinks as a column gathers categories.
// A category broken by a column end goes on in the next column, naming itself again only when
// none of its functions was printed yet. The walk ends with the menu's code list or with the
// page's last column, whatever counts the data holds.
class CKeyMenuLayout {
public:
    struct Line {
        int column = 0;
        bool isCategoryName = false;
        std::string text;
    };

    explicit CKeyMenuLayout(bool landscape);

    const std::vector<Line>& Lines() const { return lines_; }
    int ColumnCount() const { return columnCount_; }

private:
    void Walk(bool landscape);

    std::vector<Line> lines_;
    int columnCount_ = 1;
};
