#pragma once

// A rectangle in the page's logical units (0.01 inch). y grows upwards, so a page's top lies
// above its bottom: top > bottom.
struct LogicalRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What one page of a job knows besides its painter: the page being printed (counted from 1), the
// job's page count, whether it is a preview, and the drawing rectangle the page draws into.
struct CPrintInfo {
    int currentPage = 1;
    int maxPage = 1;
    bool preview = false;
    LogicalRect drawRect{};
};
