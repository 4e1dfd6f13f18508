#pragma once

#include <QString>
#include <QStringView>

// Stands in for the Japanese input method that the name fields open. Without one, nothing
// double-byte reaches those fields, so what the user types or pastes there is first turned into
// what the input method in full-width mode would deliver: each printable ASCII character becomes
// its full-width form and the space the ideographic space. The field's own filter then judges
// the result as it judges any character of the input method. Text committed by a real input
// method does not come through here.
class CInputMethodStandIn {
public:
    // The typed text as the input method would deliver it; characters outside printable ASCII
    // are kept as they are.
    static QString Compose(QStringView typed);
};
