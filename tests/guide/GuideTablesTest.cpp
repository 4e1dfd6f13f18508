#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "FieldTables.h"

namespace {

// Each built table's Takes cell by the field's key.
using Table = std::map<QString, QString>;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the build read on the screens: fields.json beside the pictures, beside the reason file.
QJsonObject Readings() {
    const QDir pictures =
        QFileInfo(QStringLiteral(ZTR5K_GUIDE_FAILED)).dir().filePath(QStringLiteral("pictures"));
    return QJsonDocument::fromJson(ReadAll(pictures.filePath(QStringLiteral("fields.json"))))
        .object();
}

// A cell's text without the marks that keep Markdown signs as they are.
QString Unescaped(QString cell) {
    static const QRegularExpression kEscape(QStringLiteral("\\\\(.)"));
    return cell.replace(kEscape, QStringLiteral("\\1")).trimmed();
}

Table RowsOf(const QString& built) {
    Table rows;
    // The header and its rule come first.
    for (const QString& line : built.split(QLatin1Char('\n')).mid(2)) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() == 3 && line.startsWith(QStringLiteral("| "))) {
            QString takes = cells[2];
            takes.chop(2);  // " |"
            rows[Unescaped(cells[0].mid(2))] = Unescaped(takes);
        }
    }
    return rows;
}

// The guide's tables as the build makes them from the guide's source and what it read, by name;
// problems collects what the build would stop on.
std::map<QString, Table> BuiltTables(QStringList& problems) {
    static const QRegularExpression kMark(QStringLiteral("^<!--\\s*fields:\\s*(\\S+)\\s*-->"));
    const QJsonObject readings = Readings();
    const QStringList lines =
        QString::fromUtf8(ReadAll(QStringLiteral(ZTR5K_GUIDE_SOURCE))).split(QLatin1Char('\n'));
    std::map<QString, Table> tables;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QRegularExpressionMatch mark = kMark.match(lines[index]);
        if (!mark.hasMatch()) {
            continue;
        }
        QStringList source{lines[index]};
        for (qsizetype row = index + 1;
             row < lines.size() && lines[row].startsWith(QLatin1Char('|')); ++row) {
            source.append(lines[row]);
        }
        const QString name = mark.captured(1);
        const QJsonObject one{{name, readings[name]}};
        tables[name] = RowsOf(FieldTables(one).Expand(source.join(QLatin1Char('\n')), problems));
    }
    return tables;
}

// Every field that a new data set greys says what makes it editable and then what it takes.
TEST(GuideTables, SayWhatMakesAGreyedFieldEditableAndWhatItTakes) {
    QStringList problems;
    const std::map<QString, Table> tables = BuiltTables(problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    const QString perChannel =
        QStringLiteral("editable once Encryption Setting is Per Channel and a key exists: ");
    const QString function = QStringLiteral("editable once a key carries Function: ");
    const struct {
        const char* table;
        const char* field;
        QString takes;  // how the cell starts
        QString alsoSays;
    } cases[] = {
        {"channel-information", "Encryption", perChannel, QStringLiteral("Off, On")},
        {"channel-information", "Multi-Key List", perChannel + QStringLiteral("digits"),
         QStringLiteral("1-16")},
        {"channel-edit", "Multi-key List Number", perChannel + QStringLiteral("digits"),
         QStringLiteral("1-16")},
        {"channel-edit", "Encryption", perChannel, QStringLiteral("check box")},
        {"optional-features-conventional", "Priority Channel 1",
         QStringLiteral("editable once Priority 1 is Fixed or Zone Selectable: "),
         QStringLiteral("OFF, 1-35")},
        {"optional-features-common", "Text",
         QStringLiteral("editable once Message Type is Text: full-width characters"),
         QStringLiteral("up to 12 bytes (6 characters)")},
        {"key-assignment-side", "Second Function", function, QStringLiteral("OFF")},
        {"key-assignment-front", "Second Function", function, QStringLiteral("OFF")},
        {"key-assignment-rem", "Second Function", function, QStringLiteral("OFF")},
        {"encryption", "Key Name",
         QStringLiteral("editable once Encryption Setting is Per Channel and the row has a Key "
                        "ID: full-width characters"),
         QStringLiteral("up to 12 bytes (6 characters)")},
        {"nxdn-unit-ids", "Name",
         QStringLiteral("editable once the row has a Fixed ID: full-width characters"),
         QStringLiteral("up to 12 bytes (6 characters)")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.table) + ": " + test.field);
        const auto table = tables.find(QString::fromLatin1(test.table));
        ASSERT_NE(table, tables.end());
        const auto row = table->second.find(QString::fromLatin1(test.field));
        ASSERT_NE(row, table->second.end());
        EXPECT_TRUE(row->second.startsWith(test.takes)) << row->second.toStdString();
        EXPECT_TRUE(row->second.contains(test.alsoSays)) << row->second.toStdString();
    }
}

// "Shown only" is said of the fields that take nothing on any screen, and of no field that a
// new data set merely greys.
TEST(GuideTables, SayShownOnlyOfNoFieldThatTakesAValue) {
    QStringList problems;
    const std::map<QString, Table> tables = BuiltTables(problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    std::set<std::pair<QString, QString>> shownOnly;
    for (const auto& [name, rows] : tables) {
        for (const auto& [field, takes] : rows) {
            EXPECT_FALSE(takes.contains(QStringLiteral("no editor opens")))
                << name.toStdString() << ": " << field.toStdString();
            if (takes == QStringLiteral("shown only")) {
                shownOnly.emplace(name, field);
            }
        }
    }
    // The channel plan fixes the receive frequency, and the totals count the rows.
    const std::set<std::pair<QString, QString>> expected{
        {QStringLiteral("channel-information"), QStringLiteral("RX Freq")},
        {QStringLiteral("channel-edit"), QStringLiteral("Receive Frequency [MHz]")},
        {QStringLiteral("nxdn-unit-ids"), QStringLiteral("Total")},
        {QStringLiteral("nxdn-group-ids"), QStringLiteral("Total")},
        {QStringLiteral("nxdn-statuses"), QStringLiteral("Total")},
    };
    EXPECT_EQ(shownOnly, expected);
}

// The power-on picture's name is shown only, but the folder button under it sets it from a
// picture file: the row names the button, the files it offers and the pictures it refuses, the
// longest name it takes among them, in bytes and characters as the button counts them.
TEST(GuideTables, SayWhichButtonSetsThePowerOnPictureAndWhatItTakes) {
    QStringList problems;
    const std::map<QString, Table> tables = BuiltTables(problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    const auto features = tables.find(QStringLiteral("optional-features-common"));
    ASSERT_NE(features, tables.end());
    const auto row = features->second.find(QStringLiteral("Power-On Picture"));
    ASSERT_NE(row, features->second.end());
    EXPECT_TRUE(row->second.startsWith(
        QStringLiteral("set by the folder button under it: Bitmap Files (*.bmp); ")))
        << row->second.toStdString();
    EXPECT_TRUE(row->second.contains(QStringLiteral(
        "a file with other content is refused with \"The file is not a 96 x 33 monochrome "
        "bitmap.\"")))
        << row->second.toStdString();
    EXPECT_TRUE(row->second.contains(QStringLiteral(
        "a name typed with another extension is refused with \"The file could not be read.\"")))
        << row->second.toStdString();
    EXPECT_TRUE(row->second.contains(QStringLiteral(
        "a name of more than 20 bytes before its extension (20 letters or digits, 10 full-width "
        "characters) is refused with \"The file name is too long. Use a name of at most 20 "
        "characters.\"")))
        << row->second.toStdString();
}

// Chapter 12's words for each name field, a field that takes full-width characters only.
struct NameField {
    const char* table;
    const char* field;
    const char* words;
};
constexpr NameField kNameFields[] = {
    {"channel-information", "CH Name", "CH Name"},
    {"channel-edit", "CH Name", "CH Name"},
    {"optional-features-common", "Text", "the power-on Text"},
    {"nxdn-common", "Own Unit ID Name", "Own Unit ID Name"},
    {"encryption", "Key Name", "the encryption key names"},
    {"nxdn-unit-ids", "Name", "the names of the unit and group ID lists"},
    {"nxdn-group-ids", "Name", "the names of the unit and group ID lists"},
    {"nxdn-statuses", "Status Text", "a status text"},
};

// The paragraph of chapter 12 that counts the lengths of the name fields, in its clauses: each
// names fields, their length in bytes "(12 bytes)" and the full-width characters that fill it
// ("hold 6").
QStringList LengthClauses() {
    const QString source = QString::fromUtf8(ReadAll(QStringLiteral(ZTR5K_GUIDE_SOURCE)));
    const qsizetype chapter = source.indexOf(QStringLiteral("## 12. "));
    const qsizetype start = source.indexOf(QStringLiteral("Lengths count bytes"), chapter);
    const qsizetype end = source.indexOf(QStringLiteral("\n\n"), start);
    if (chapter < 0 || start < 0) {
        return {};
    }
    return source.mid(start, end - start).simplified().split(QLatin1Char(';'));
}

// Chapter 12 names every name field with the length its screen's table gives it, in bytes and in
// the full-width characters that fill it.
TEST(GuideTables, ChapterTwelveGivesTheLengthOfEveryNameField) {
    static const QRegularExpression kLength(QStringLiteral("\\((\\d+) bytes\\) holds? (\\d+)"));
    const QJsonObject readings = Readings();
    const QStringList clauses = LengthClauses();
    ASSERT_FALSE(clauses.isEmpty()) << "no lengths in chapter 12";
    std::set<std::pair<QString, QString>> described;
    for (const NameField& name : kNameFields) {
        SCOPED_TRACE(std::string(name.table) + ": " + name.field);
        described.emplace(QString::fromLatin1(name.table), QString::fromLatin1(name.field));
        int limit = 0;
        for (const QJsonValue value : readings[QString::fromLatin1(name.table)].toArray()) {
            if (value[QStringLiteral("label")].toString() == QString::fromLatin1(name.field)) {
                limit = value[QStringLiteral("limit")].toInt();
            }
        }
        ASSERT_GT(limit, 0) << "the screen gave no length";
        const auto clause = std::ranges::find_if(clauses, [&name](const QString& text) {
            return text.contains(QString::fromLatin1(name.words));
        });
        ASSERT_NE(clause, clauses.end()) << "chapter 12 does not name " << name.words;
        const QRegularExpressionMatch length = kLength.match(*clause);
        ASSERT_TRUE(length.hasMatch()) << clause->toStdString();
        EXPECT_EQ(length.captured(1).toInt(), limit) << clause->toStdString();
        EXPECT_EQ(length.captured(2).toInt(), limit / 2) << clause->toStdString();
    }
    // Every field that takes full-width characters only is one of them.
    for (auto table = readings.begin(); table != readings.end(); ++table) {
        for (const QJsonValue value : table.value().toArray()) {
            if (value[QStringLiteral("takes")].toString().startsWith(
                    QStringLiteral("full-width characters"))) {
                EXPECT_TRUE(
                    described.contains({table.key(), value[QStringLiteral("label")].toString()}))
                    << table.key().toStdString() << ": "
                    << value[QStringLiteral("label")].toString().toStdString();
            }
        }
    }
}

}  // namespace
