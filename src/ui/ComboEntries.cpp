/*
 * Fills a combo box through its item model in one go where the model allows it, and turns a box
 * into a typed picker around an edit the caller made.
 */
#include "ui/ComboEntries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include <cstddef>

#include "ui/OffTextReplace.h"

namespace combo_entries {

void Append(QComboBox& combo, const QStringList& texts, std::span<const int> values) {
    // The items are built for column 0 at the top level of the model, so a box showing another
    // column or a nested level cannot use this path.
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    if (model == nullptr || combo.modelColumn() != 0 || combo.rootModelIndex().isValid()) {
        // A list of another kind takes its entries the usual way.
        for (qsizetype index = 0; index < texts.size(); ++index) {
            const auto at = static_cast<std::size_t>(index);
            combo.addItem(texts[index], at < values.size() ? QVariant(values[at]) : QVariant());
        }
        return;
    }
    QList<QStandardItem*> items;
    items.reserve(texts.size());
    for (qsizetype index = 0; index < texts.size(); ++index) {
        auto* item = new QStandardItem(texts[index]);
        if (const auto at = static_cast<std::size_t>(index); at < values.size()) {
            // QComboBox looks for an entry's data under this role by default.
            item->setData(values[at], Qt::UserRole);
        }
        items.append(item);
    }
    // The model owns the items from here on.
    model->invisibleRootItem()->appendRows(items);
}

void TakeFilteringEdit(QComboBox& combo, QLineEdit& edit) {
    edit.setAttribute(Qt::WA_InputMethodEnabled, false);
    edit.setPalette(combo.palette());
    combo.setLineEdit(&edit);
    combo.setInsertPolicy(QComboBox::NoInsert);
    // Must follow setLineEdit, which gives an edit without a completer a default one.
    combo.setCompleter(nullptr);
    // Every picker starts its list with OFF.
    COffTextReplace::Watch(combo, edit);
}

}  // namespace combo_entries
