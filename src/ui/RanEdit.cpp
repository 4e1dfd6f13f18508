/*
 * Passes the ASCII digits 0 to 9 and answers an empty string otherwise.
 */
#include "ui/RanEdit.h"

CRanEdit::CRanEdit(QWidget* parent) : CFilteredEdit(parent) {}

QString CRanEdit::Filter(QChar character) const {
    return character.unicode() >= '0' && character.unicode() <= '9' ? QString(character)
                                                                    : QString();
}
