/*
 * Combines two readings of a screen by pairing fields on label and group, so the result keeps the
 * first reading's length and order, and fields found only in the later one are dropped.
 */
#include "EnabledReading.h"

#include <vector>

namespace {

bool IsSameField(const QJsonObject& one, const QJsonObject& other) {
    return one[QStringLiteral("label")] == other[QStringLiteral("label")] &&
           one[QStringLiteral("group")] == other[QStringLiteral("group")];
}

}  // namespace

// The kind "grid column" is what FieldReader falls back to when no cell editor gave a kind, so
// such a column counts as greyed even with "enabled" true.
bool EnabledReading::IsGreyed(const QJsonObject& field) {
    // A field read without the mark counts as enabled.
    return !field[QStringLiteral("enabled")].toBool(true) ||
           field[QStringLiteral("kind")].toString() == QStringLiteral("grid column");
}

QJsonArray EnabledReading::Merge(const QJsonArray& first, const QJsonArray& later,
                                 const QString& editableOnce) {
    // A label the screen shows twice in one group is matched in its order.
    std::vector<bool> used(static_cast<std::size_t>(later.size()), false);
    QJsonArray merged;
    for (const QJsonValue value : first) {
        QJsonObject field = value.toObject();
        for (qsizetype index = 0; index < later.size(); ++index) {
            const QJsonObject again = later[index].toObject();
            if (used[static_cast<std::size_t>(index)] || !IsSameField(field, again)) {
                continue;
            }
            // Claimed even when nothing is replaced: of two same-named fields, the first pairs
            // with the first match and the second with the next.
            used[static_cast<std::size_t>(index)] = true;
            if (IsGreyed(field) && !IsGreyed(again)) {
                field = again;
                field.insert(QStringLiteral("editable once"), editableOnce);
            }
            break;
        }
        merged.append(field);
    }
    return merged;
}
