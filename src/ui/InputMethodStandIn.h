#pragma once

#include <QString>
#include <QStringView>

// Stands in for the Japanese input method that the name fields open. Without one, nothing
// double-byte reaches those fields, so what the user types or pastes there is first turned into
// what the input method in full-width mode would deliver: each printable ASCII character becomes
// its full-width form and the space the ideographic space. The field's own filter then judges
// the result as it judges any character of the input method. Text an input method commits comes
// through here too, as the same characters typed: the full-width and kana characters of a
// Japanese input method are kept, and the ASCII of one in direct mode (or of dead keys) is turned.
class CInputMethodStandIn {
public:
    // The typed text as the input method would deliver it; characters outside printable ASCII
    // are kept as they are.
    static QString Compose(QStringView typed);
};
