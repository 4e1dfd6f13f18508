/*
 * Inserts text one character at a time through the subclass's filter.
 */
#include "ui/FilteredEdit.h"

CFilteredEdit::CFilteredEdit(QWidget* parent) : CGatedEdit(parent) {}

bool CFilteredEdit::TypeCharacter(QChar character) {
    const QString typed = Filter(character);
    if (typed.isEmpty() || isReadOnly()) {
        return false;
    }
    // Inserting replaces the selection, so selected characters do not count: with limit 3, "123"
    // and one character selected, 2 + 1 still fits.
    const qsizetype kept = text().size() - selectedText().size();
    if (limit_ > 0 && kept + typed.size() > limit_) {
        return false;
    }
    insert(typed);
    return true;
}

void CFilteredEdit::OfferText(const QString& text, Way /*way*/) {
    for (const QChar character : text) {
        TypeCharacter(character);
    }
}
