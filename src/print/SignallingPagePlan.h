#pragma once

#include <vector>

// Which part of the signalling data each report page of the signalling section prints: the three
// settings pages, the unit ID, group ID and status lists cut into pages of equal rows, the
// persistent GIDs, the status options with the settings of page 10, and the short messages. The
// plan is rebuilt from the image for every page, so it always agrees with the lists' counts.
class CSignallingPagePlan {
public:
    // What a sub-page prints; the numbers are the signalling screen's page numbers.
    enum Kind : int {
        kNone = 0,
        kUnitIds = 1,
        kGroupIds = 2,
        kStatuses = 3,
        kSettingsA = 4,
        kSettingsB = 5,
        kSettingsC = 6,
        kStatusOptions = 7,
        kShortMessages = 8,
        kOtherSettings = 10,
    };

    struct Entry {
        int kind = kNone;
        int firstRow = 0;  // the list rows of a list page, first and one past the last
        int endRow = 0;
        bool persistentGids = false;  // the group page that holds the persistent GIDs
        bool withOtherSettings = false;  // the status options page also prints page 10's items
    };

    static constexpr int kPortraitRows = 70;
    static constexpr int kLandscapeRows = 50;
    static constexpr int kShortMessageCount = 10;

    explicit CSignallingPagePlan(bool landscape);

    int PageCount() const { return static_cast<int>(entries_.size()); }
    // The entry of a page index; a kind-0 entry for an index outside the plan.
    Entry At(int pageIndex) const;

private:
    void AddListPages(int kind, int count, int rowsPerPage);

    std::vector<Entry> entries_;
};
