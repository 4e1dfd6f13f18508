#include "FieldTables.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Consecutive numbers from this many on are written as a run ("1-31").
constexpr int kShortestRun = 4;

const QRegularExpression kTableMark(QStringLiteral("^<!--\\s*fields:\\s*(\\S+)\\s*-->\\s*$"));
const QString kHeader = QStringLiteral("| Field | What it sets | Takes |\n|---|---|---|");
const QString kEditableOnce = QStringLiteral("editable once");
// How the filter probe names the characters of the radio's double-byte set.
const QString kFullWidth = QStringLiteral("full-width characters");
const QString kHalfWidth = QStringLiteral("half-width");
constexpr int kBytesPerFullWidthCharacter = 2;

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

// "1-35", or "-5 to +5" where a dash would read as a minus sign.
QString RunText(const QJsonObject& ends) {
    const int lowest = ends[QStringLiteral("lowest")].toInt();
    const int highest = ends[QStringLiteral("highest")].toInt();
    if (lowest >= 0) {
        return QStringLiteral("%1-%2").arg(lowest).arg(highest);
    }
    return QStringLiteral("%1 to %2%3")
        .arg(lowest)
        .arg(highest > 0 ? QStringLiteral("+") : QString())
        .arg(highest);
}

// What a 0 and an emptied field give where the field takes them as a word.
QString WordsText(const QJsonObject& range) {
    const QString zero = range[QStringLiteral("zero")].toString();
    const QString empty = range[QStringLiteral("empty")].toString();
    if (!zero.isEmpty() && zero == empty) {
        return QStringLiteral("0 or an empty field gives %1").arg(zero);
    }
    QStringList words;
    if (!zero.isEmpty()) {
        words.append(QStringLiteral("0 gives %1").arg(zero));
    }
    if (!empty.isEmpty()) {
        words.append(QStringLiteral("an empty field gives %1").arg(empty));
    }
    return words.join(QStringLiteral(", "));
}

// The numbers a number field keeps, and what becomes of one typed outside them.
QString RangeText(const QJsonObject& range) {
    const QString words = WordsText(range);
    const QString outside = range[QStringLiteral("refused")].toBool()
                                ? QStringLiteral("number outside is refused with a message")
                                : QStringLiteral("number outside becomes the nearer end");
    return RunText(range) + (words.isEmpty()
                                 ? QStringLiteral(" (a %1)").arg(outside)
                                 : QStringLiteral(" (%1; any other %2)").arg(words, outside));
}

// What the spin steps through: its ends where they differ from the typed range, and the texts
// besides numbers.
QString StepsText(const QJsonObject& steps, const QJsonObject& range) {
    const QStringList others = steps[QStringLiteral("others")].toVariant().toStringList();
    const bool ownEnds = steps.contains(QStringLiteral("lowest")) &&
                         (range.isEmpty() || RunText(steps) != RunText(range));
    if (ownEnds) {
        return QStringLiteral("spin: ") +
               (QStringList{RunText(steps)} + others).join(QStringLiteral(", "));
    }
    return others.isEmpty() ? QStringLiteral("spin")
                            : QStringLiteral("spin, also to ") + others.join(QStringLiteral(", "));
}

// A field's length: in bytes, and in characters where every character it takes is full-width.
QString LengthText(const QString& takes, int limit) {
    const bool fullWidthOnly = takes.startsWith(kFullWidth) && !takes.contains(kHalfWidth);
    return fullWidthOnly ? QStringLiteral(", up to %1 bytes (%2 characters)")
                               .arg(limit)
                               .arg(limit / kBytesPerFullWidthCharacter)
                         : QStringLiteral(", up to %1 bytes").arg(limit);
}

// The longest name a file button takes, in bytes where a full-width character counts as two
// letters ("a name of more than 20 bytes before its extension (20 letters or digits, 10
// full-width characters) is refused with \"...\"").
QString LongestNameText(const QJsonObject& longest) {
    const int letters = longest[QStringLiteral("letters")].toInt();
    const int fullWidth = longest[QStringLiteral("full-width")].toInt();
    const QString message = longest[QStringLiteral("message")].toString();
    if (letters == fullWidth * kBytesPerFullWidthCharacter) {
        return QStringLiteral(
                   "a name of more than %1 bytes before its extension (%1 letters or "
                   "digits, %2 full-width characters) is refused with \"%3\"")
            .arg(letters)
            .arg(fullWidth)
            .arg(message);
    }
    return QStringLiteral(
               "a name of more than %1 letters or %2 full-width characters before its "
               "extension is refused with \"%3\"")
        .arg(letters)
        .arg(fullWidth)
        .arg(message);
}

// What sets a shown-only field that a button fills from a file: the button, the files its chooser
// offers, and the messages it refuses files with ("set by the folder button under it: Bitmap
// Files (*.bmp); a file with other content is refused with \"...\"").
QString SetByText(const QJsonObject& setBy) {
    const QString button = setBy[QStringLiteral("button")].toString();
    QString text = QStringLiteral("set by the %1button %2 it: %3")
                       .arg(button.isEmpty() ? QString() : button + QLatin1Char(' '),
                            setBy[QStringLiteral("place")].toString(),
                            setBy[QStringLiteral("files")].toString());
    QStringList refusals;
    for (const QJsonValue value : setBy[QStringLiteral("refusals")].toArray()) {
        const QJsonObject refusal = value.toObject();
        refusals.append(QStringLiteral("%1 is refused with \"%2\"")
                            .arg(refusal[QStringLiteral("file")].toString(),
                                 refusal[QStringLiteral("message")].toString()));
    }
    if (setBy.contains(QStringLiteral("longest name"))) {
        refusals.append(LongestNameText(setBy[QStringLiteral("longest name")].toObject()));
    }
    if (!refusals.isEmpty()) {
        text += QStringLiteral("; ") + refusals.join(QStringLiteral("; "));
    }
    return text;
}

// What the screen takes for the field as it was read, in the words of the guide's third column.
QString ReadTakesText(const QJsonObject& field) {
    const QString kind = field[QStringLiteral("kind")].toString();
    if (kind == QStringLiteral("list")) {
        if (field[QStringLiteral("varies")].toBool()) {
            return QStringLiteral("list; its choices depend on the row");
        }
        const QJsonArray choices = field[QStringLiteral("choices")].toArray();
        return choices.isEmpty() ? QStringLiteral("list") : ChoicesText(choices);
    }
    if (kind == QStringLiteral("grid column")) {
        // No reading of the screen opened an editor on the column's cells.
        return QStringLiteral("shown only");
    }
    if (kind == QStringLiteral("check box")) {
        return QStringLiteral("check box (ON when ticked)");
    }
    if (kind == QStringLiteral("shown")) {
        return field.contains(QStringLiteral("set by"))
                   ? SetByText(field[QStringLiteral("set by")].toObject())
                   : QStringLiteral("shown only");
    }
    if (kind != QStringLiteral("edit")) {
        return kind;
    }
    QStringList parts;
    QString typed = field[QStringLiteral("takes")].toString();
    if (field.contains(QStringLiteral("limit"))) {
        typed += LengthText(typed, field[QStringLiteral("limit")].toInt());
    }
    parts.append(typed);
    const QJsonObject range = field[QStringLiteral("range")].toObject();
    if (!range.isEmpty()) {
        parts.append(RangeText(range));
    }
    if (field.contains(QStringLiteral("steps"))) {
        parts.append(StepsText(field[QStringLiteral("steps")].toObject(), range));
    } else if (field[QStringLiteral("spin")].toBool()) {
        parts.append(QStringLiteral("spin"));
    }
    return parts.join(QStringLiteral("; "));
}

// What the field takes, and what makes it editable where a new data set greys it.
QString TakesText(const QJsonObject& field) {
    const QString editableOnce = field[kEditableOnce].toString();
    return editableOnce.isEmpty()
               ? ReadTakesText(field)
               : QStringLiteral("editable once %1: %2").arg(editableOnce, ReadTakesText(field));
}

// A field that takes typed numbers: the guide gives the numbers it keeps.
bool IsNumberField(const QJsonObject& field) {
    return field[QStringLiteral("kind")].toString() == QStringLiteral("edit") &&
           field[QStringLiteral("takes")].toString().startsWith(QStringLiteral("digits"));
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
        if (!field[QStringLiteral("enabled")].toBool(true)) {
            problems.append(QStringLiteral("table \"%1\": the field \"%2\" is grey on a new data "
                                           "set and no reading made it editable, so the guide "
                                           "cannot say what it takes")
                                .arg(name, key));
        }
        if (IsNumberField(field) && !field.contains(QStringLiteral("range"))) {
            problems.append(QStringLiteral("table \"%1\": no range was found for the number "
                                           "field \"%2\"")
                                .arg(name, key));
        }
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
