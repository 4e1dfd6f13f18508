#pragma once

#include <QStringList>

#include <span>

class QComboBox;

// Filling a combo box's list in one insertion. Adding entries one by one tells the list's views
// and the box of every entry; a long list (the tones, the RANs) then costs many times more than
// the insertion itself. The box ends as after adding the entries one by one: an empty box selects
// its first entry.
namespace combo_entries {

// Appends the texts; values, where given, become the entries' item data, one per text.
void Append(QComboBox& combo, const QStringList& texts, std::span<const int> values = {});

}  // namespace combo_entries
