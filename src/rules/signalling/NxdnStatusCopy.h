#pragma once

// The status list's row commands. Its rows are not copied (the status grid offers Delete only),
// so it keeps nothing and its Clear has nothing to do.
class CNxdnStatusCopy final {
public:
    static CNxdnStatusCopy& Instance();

    // Empties status rows first..last (the part inside the list); the rows after them do not
    // move. Answers 1.
    int Delete(int first, int last);
    void Clear() {}
};
