#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// A new data set greys some fields: a greyed control, or a grid column on whose cells no editor
// opens. The guide still says what such a field takes: the screen is read again once the data
// set makes the field editable, and the field is taken from that reading, with "editable once"
// naming what made it editable (the field and the choice, as the guide says it).
class EnabledReading {
public:
    // Whether the reading left the field greyed.
    static bool IsGreyed(const QJsonObject& field);
    // The fields of the first reading, each field it found greyed replaced by the same field
    // (same label in the same group) of the later reading where that reading found it editable.
    static QJsonArray Merge(const QJsonArray& first, const QJsonArray& later,
                            const QString& editableOnce);
};
