#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Builds the guide's tables of fields from what the screens showed (FieldReader's fields.json)
// and what the guide's source says each field sets.
//
// In the source a table of fields is a line "<!-- fields: NAME -->" followed by a two-column
// table: the field's label as the screen shows it, and what it sets. A label that the screen
// shows twice (in two group boxes) is written "Group: Label". The table is replaced by one row
// per field in the screen's tab order: its label, what it sets, and what the screen takes for it
// (its choices, its length, its range), led by what makes it editable where a new data set greys
// it ("editable once Message Type is Text: ..."); a field a button fills from a file says which
// button, the files it offers and what it refuses; a grid column on whose cells no editor opens,
// and a field nothing fills, is shown only. Any field the reading has and the source does not
// describe, any label the source describes and the screen does not show, a field still grey in
// every reading, and any screen read but never described is a problem, named in the list of
// problems.
class FieldTables {
public:
    explicit FieldTables(QJsonObject readings);

    // The source with its tables of fields built; problems collects what does not match.
    QString Expand(const QString& source, QStringList& problems) const;

private:
    QString BuildTable(const QString& name, const QStringList& handRows,
                       QStringList& problems) const;

    QJsonObject readings_;
};
