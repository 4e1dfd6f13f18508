#pragma once

#include <QStringList>

#include <span>

class QComboBox;
class QLineEdit;

// Setting up a picker's combo box cheaply. Its list is filled in one insertion: adding entries
// one by one tells the list's views and the box of every entry, and a long list (the tones, the
// RANs) then costs many times more than the insertion itself. The box ends as after adding the
// entries one by one: an empty box selects its first entry.
namespace combo_entries {

// Appends the texts; values, where given, become the entries' item data, one per text.
void Append(QComboBox& combo, const QStringList& texts, std::span<const int> values = {});

// Makes the box an editable picker typed into through the filtering edit (which it takes): no
// input method, no completion, nothing typed added to the list, and OFF kept one word: a key over
// the OFF text replaces or removes it whole. Taking the edit makes the box editable; setEditable
// would first make an edit, a completer and a popup of its own.
void TakeFilteringEdit(QComboBox& combo, QLineEdit& edit);

}  // namespace combo_entries
