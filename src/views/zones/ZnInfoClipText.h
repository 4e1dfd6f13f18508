#pragma once

#include <string>

// The tab-separated texts the Zone Information screen puts on the clipboard for a run of
// records of one zone, and the check whether a clipboard text holds conventional channel rows
// in the form this screen writes them. Texts are the zone manager's field texts (CP932), not the
// grid's shown texts.
class CZnInfoClipText {
public:
    // Records first..last (0-based, ascending) of a conventional zone; rows end in CR-LF, the
    // last row without a line end. With the title the heading row comes first.
    static std::string WriteConv(int zone, int first, int last, bool withTitle);
    // The same for the GIDs of a trunking zone and the IDs of a Lumarion zone; rows end in LF.
    static std::string WriteGid(int zone, int first, int last, bool withTitle);
    static std::string WriteId(int zone, int first, int last, bool withTitle);

    // Whether the text starts with the conventional heading row and holds no row of 2 to 10
    // fields.
    static bool IsConvClipboardText(const std::string& text);
};
