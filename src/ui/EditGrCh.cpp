/*
 * Limits typing to the ASCII digits 0 to 9, with the same range tested in two places: Filter for a
 * single character, and IsKeyAccepted for a whole key event, where a key that yields no text or
 * several characters is refused.
 */
#include "ui/EditGrCh.h"

#include <QKeyEvent>

CEditGrCh::CEditGrCh(QWidget* parent) : CFilteredEdit(parent) {}

int CEditGrCh::IsKeyAccepted(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Escape) {
        return 1;
    }
    const QString text = event.text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9') ? 1
                                                                                                : 0;
}

QString CEditGrCh::Filter(QChar character) const {
    return character.unicode() >= '0' && character.unicode() <= '9' ? QString(character)
                                                                    : QString();
}
