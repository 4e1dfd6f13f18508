#include "ui/FilteredEdit.h"

#include <QKeyEvent>

namespace {

constexpr char16_t kFirstPrintable = 0x20;
// The Delete key's character: the key edits the text as it does in any edit.
constexpr char16_t kDelete = 0x7F;

}  // namespace

CFilteredEdit::CFilteredEdit(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

bool CFilteredEdit::TypeCharacter(QChar character) {
    const QString typed = Filter(character);
    if (typed.isEmpty() || isReadOnly()) {
        return false;
    }
    const qsizetype kept = text().size() - selectedText().size();
    if (limit_ > 0 && kept + typed.size() > limit_) {
        return false;
    }
    insert(typed);
    return true;
}

void CFilteredEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (text.isEmpty() || command || text.at(0).unicode() < kFirstPrintable ||
        text.at(0).unicode() == kDelete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar character : text) {
        TypeCharacter(character);
    }
    event->accept();
}
