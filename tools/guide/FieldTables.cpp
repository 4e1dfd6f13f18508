#include "FieldTables.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Consecutive numbers from this many on are written as a run ("1-31").
constexpr int kShortestRun = 4;

const QRegularExpression kTableMark(QStringLiteral("^<!--\\s*fields:\\s*(\\S+)\\s*-->\\s*$"));
const QString kHeader = QStringLiteral("| Field | What it sets | Takes |\n|---|---|---|");

// A text for a table cell: the Markdown signs in it stay as they are.
QString Escaped(const QString& text) {
    QString escaped;
    for (const QChar character : text) {
        if (QStringLiteral("\\|*_[]<>`#").contains(character)) {
            escaped.append(QLatin1Char('\\'));
        }
        escaped.append(character);
    }
    return escaped;
}

QStringList CellsOf(const QString& line) {
    QString inner = line.trimmed();
    if (inner.startsWith(QLatin1Char('|'))) {
        inner.remove(0, 1);
    }
    if (inner.endsWith(QLatin1Char('|'))) {
        inner.chop(1);
    }
    QStringList cells = inner.split(QLatin1Char('|'));
    for (QString& cell : cells) {
        cell = cell.trimmed();
    }
    return cells;
}

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && QString::number(number) == text ? std::optional<int>(number) : std::nullopt;
}

// The choices as the screen shows them, runs of consecutive numbers written "first-last".
QString ChoicesText(const QJsonArray& choices) {
    QStringList parts;
    for (qsizetype index = 0; index < choices.size();) {
        const QString first = choices[index].toString();
        qsizetype end = index + 1;
        if (const std::optional<int> start = WholeNumber(first)) {
            while (end < choices.size() &&
                   WholeNumber(choices[end].toString()) == *start + (end - index)) {
                ++end;
            }
        }
        if (end - index >= kShortestRun) {
            parts.append(first + QStringLiteral("-") + choices[end - 1].toString());
        } else {
            end = index + 1;
            parts.append(first.isEmpty() ? QStringLiteral("(blank)") : first);
        }
        index = end;
    }
    return parts.join(QStringLiteral(", "));
}

QString StepsText(const QJsonObject& steps) {
    QStringList parts;
    if (steps.contains(QStringLiteral("lowest"))) {
        parts.append(QStringLiteral("%1-%2")
                         .arg(steps[QStringLiteral("lowest")].toInt())
                         .arg(steps[QStringLiteral("highest")].toInt()));
    }
    for (const QJsonValue other : steps[QStringLiteral("others")].toArray()) {
        parts.append(other.toString());
    }
    // A spin whose ends lie too far to step to is named without them.
    return parts.isEmpty() ? QStringLiteral("spin")
                           : QStringLiteral("spin: ") + parts.join(QStringLiteral(", "));
}

// What the screen takes for the field, in the words of the guide's third column.
QString TakesText(const QJsonObject& field) {
    const QString kind = field[QStringLiteral("kind")].toString();
    if (kind == QStringLiteral("list")) {
        if (field[QStringLiteral("varies")].toBool()) {
            return QStringLiteral("list; its choices depend on the row");
        }
        const QJsonArray choices = field[QStringLiteral("choices")].toArray();
        return choices.isEmpty() ? QStringLiteral("list") : ChoicesText(choices);
    }
    if (kind == QStringLiteral("grid column")) {
        return QStringLiteral("no editor opens on a new data set");
    }
    if (kind == QStringLiteral("check box")) {
        return QStringLiteral("check box (ON when ticked)");
    }
    if (kind == QStringLiteral("shown")) {
        return QStringLiteral("shown only");
    }
    if (kind != QStringLiteral("edit")) {
        return kind;
    }
    QStringList parts;
    QString typed = field[QStringLiteral("takes")].toString();
    if (field.contains(QStringLiteral("limit"))) {
        typed += QStringLiteral(", up to %1 bytes").arg(field[QStringLiteral("limit")].toInt());
    }
    parts.append(typed);
    if (field.contains(QStringLiteral("steps"))) {
        parts.append(StepsText(field[QStringLiteral("steps")].toObject()));
    }
    return parts.join(QStringLiteral("; "));
}

// The key each field is described by: its label, or "Group: Label" where the screen shows the
// label more than once.
std::vector<std::pair<QString, QJsonObject>> KeyedFields(const QJsonArray& fields) {
    std::map<QString, int> uses;
    for (const QJsonValue value : fields) {
        ++uses[value.toObject()[QStringLiteral("label")].toString()];
    }
    std::vector<std::pair<QString, QJsonObject>> keyed;
    for (const QJsonValue value : fields) {
        const QJsonObject field = value.toObject();
        const QString label = field[QStringLiteral("label")].toString();
        const QString group = field[QStringLiteral("group")].toString();
        const bool twice = uses[label] > 1 && !group.isEmpty();
        keyed.emplace_back(twice ? group + QStringLiteral(": ") + label : label, field);
    }
    return keyed;
}

}  // namespace

FieldTables::FieldTables(QJsonObject readings) : readings_(std::move(readings)) {}

QString FieldTables::Expand(const QString& source, QStringList& problems) const {
    const QStringList lines = source.split(QLatin1Char('\n'));
    QStringList used;
    QStringList expanded;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QRegularExpressionMatch mark = kTableMark.match(lines[index]);
        if (!mark.hasMatch()) {
            expanded.append(lines[index]);
            continue;
        }
        const QString name = mark.captured(1);
        used.append(name);
        // The hand-written table: its header, its rule, then its rows up to the first line that
        // is not a row.
        QStringList handRows;
        qsizetype row = index + 1;
        for (; row < lines.size() && lines[row].trimmed().startsWith(QLatin1Char('|')); ++row) {
            if (row >= index + 3) {
                handRows.append(lines[row]);
            }
        }
        expanded.append(BuildTable(name, handRows, problems));
        index = row - 1;
    }
    for (auto reading = readings_.begin(); reading != readings_.end(); ++reading) {
        if (!used.contains(reading.key())) {
            problems.append(QStringLiteral("the guide has no table of fields for the screen \"%1\"")
                                .arg(reading.key()));
        }
    }
    return expanded.join(QLatin1Char('\n'));
}

QString FieldTables::BuildTable(const QString& name, const QStringList& handRows,
                                QStringList& problems) const {
    if (!readings_.contains(name)) {
        problems.append(
            QStringLiteral("table \"%1\": no screen was read under that name").arg(name));
        return {};
    }
    std::map<QString, QString> described;
    for (const QString& line : handRows) {
        const QStringList cells = CellsOf(line);
        described[cells.value(0)] = cells.value(1);
    }
    QString table = kHeader;
    std::map<QString, bool> met;
    for (const auto& [key, field] : KeyedFields(readings_[name].toArray())) {
        if (key.isEmpty()) {
            problems.append(
                QStringLiteral("table \"%1\": the screen shows a field without a label (%2)")
                    .arg(name, TakesText(field)));
            continue;
        }
        met[key] = true;
        const auto found = described.find(key);
        if (found == described.end()) {
            problems.append(QStringLiteral("table \"%1\": the screen shows the field \"%2\", "
                                           "which the guide does not describe")
                                .arg(name, key));
            continue;
        }
        table += QStringLiteral("\n| %1 | %2 | %3 |")
                     .arg(Escaped(key), found->second, Escaped(TakesText(field)));
    }
    for (const auto& [key, what] : described) {
        if (!met.contains(key)) {
            problems.append(QStringLiteral("table \"%1\": the guide describes the field \"%2\", "
                                           "which the screen does not show")
                                .arg(name, key));
        }
    }
    return table;
}
