/*
 * Checks how FieldTables joins a guide's table, marked with a screen's name, to the readings of
 * that screen and adds a Takes column. The tests share one made-up screen, demo, and one guide
 * text that describes its fields. One test compares the whole expanded text; the others change the
 * readings or the guide and check the problems that Expand adds to the caller's list.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include "FieldTables.h"

namespace {

// What the picture step read on one made-up screen, as fields.json holds it.
QJsonObject Readings() {
    // The raw string needs its own delimiter, json, because the text holds a closing parenthesis
    // followed by a quote, after "made full-width", which would end a plain one. The order of the
    // fields here is the order the built rows must have.
    return QJsonDocument::fromJson(R"json({"demo": [
        {"label": "Mic Sense", "group": "", "kind": "list",
         "choices": ["OFF", "1", "2", "3", "4", "5", "Variable"]},
        {"label": "CH Name", "group": "", "kind": "edit", "takes": "full-width characters",
         "limit": 8},
        {"label": "CH", "group": "", "kind": "edit", "takes": "digits", "limit": 3,
         "range": {"lowest": 1, "highest": 35, "refused": false}, "spin": true,
         "steps": {"lowest": 1, "highest": 35}},
        {"label": "Group ID", "group": "", "kind": "edit", "takes": "digits", "limit": 4,
         "range": {"lowest": 1, "highest": 11, "refused": true}, "spin": true,
         "steps": {"lowest": 1, "highest": 12, "others": ["OFF"]}},
        {"label": "Fixed ID", "group": "", "kind": "edit", "takes": "digits and the word ALL",
         "range": {"lowest": 1, "highest": 65519, "refused": false}, "spin": true,
         "steps": {"lowest": 1, "highest": 65519, "others": ["ALL"]}},
        {"label": "Status No.", "group": "", "kind": "edit", "takes": "digits",
         "range": {"lowest": 1, "highest": 207, "refused": false}},
        {"label": "Control Tone", "group": "", "kind": "edit", "takes": "digits",
         "range": {"lowest": 1, "highest": 31, "refused": false, "zero": "OFF", "empty": "OFF"}},
        {"label": "Hang Time", "group": "", "kind": "edit", "takes": "digits",
         "range": {"lowest": 1, "highest": 9, "refused": true, "zero": "OFF"}},
        {"label": "Auto Gain Control", "group": "RX", "kind": "list", "choices": ["Low", "High"]},
        {"label": "Auto Gain Control", "group": "TX", "kind": "list", "choices": ["On", "OFF"]},
        {"label": "TX Freq", "group": "", "kind": "list", "varies": true},
        {"label": "RX Freq", "group": "", "kind": "grid column"},
        {"label": "Text", "group": "", "kind": "edit", "enabled": true, "limit": 12,
         "takes": "full-width characters (typed ones are made full-width)",
         "editable once": "Message Type is Text"},
        {"label": "Second Function", "group": "", "kind": "list", "varies": true,
         "editable once": "a key carries Function"}
    ]})json")
        .object();
}

// The rows stand in another order than the readings, so a table built in the guide's order would
// fail. The two fields labelled Auto Gain Control are told apart by their group, written before
// the label as "RX: " or "TX: ". The lines Before and After show that text around the table is
// kept.
const QString kDescribed = QStringLiteral(
    "Before\n"
    "<!-- fields: demo -->\n"
    "| Field | What it sets |\n"
    "|---|---|\n"
    "| TX Freq | the transmit frequency |\n"
    "| CH | the channel |\n"
    "| Group ID | a persistent group |\n"
    "| Fixed ID | the group's ID |\n"
    "| Status No. | the status |\n"
    "| Control Tone | the tones |\n"
    "| Hang Time | the hang |\n"
    "| Mic Sense | the microphone |\n"
    "| CH Name | the name |\n"
    "| RX: Auto Gain Control | received loudness |\n"
    "| TX: Auto Gain Control | sent loudness |\n"
    "| RX Freq | the receive frequency |\n"
    "| Text | the power-on text |\n"
    "| Second Function | the second function |\n"
    "\n"
    "After\n");

// The mark line is gone from the result, and each row keeps the guide's words between the label
// and what the screen takes.
TEST(FieldTables, BuildsTheRowsInTheScreensOrderWithWhatTheScreenTakes) {
    QStringList problems;
    const QString built = FieldTables(Readings()).Expand(kDescribed, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // A run of numbers in a list is folded, so OFF, 1, 2, 3, 4, 5, Variable becomes "OFF, 1-5,
    // Variable". A full-width character fills two bytes, so a limit of 8 gives 4 characters. Spin
    // steps are spelled out only where they differ from the range: CH has 1-35 for both and says
    // just "spin", Group ID steps to 12 and OFF beyond its 1-11 and says "spin: 1-12, OFF", and
    // Fixed ID adds only a word and says "spin, also to ALL".
    const QString expected = QStringLiteral(
        "Before\n"
        "| Field | What it sets | Takes |\n"
        "|---|---|---|\n"
        "| Mic Sense | the microphone | OFF, 1-5, Variable |\n"
        "| CH Name | the name | full-width characters, up to 8 bytes (4 characters) |\n"
        "| CH | the channel | digits, up to 3 bytes; 1-35 (a number outside becomes the nearer "
        "end); spin |\n"
        "| Group ID | a persistent group | digits, up to 4 bytes; 1-11 (a number outside is "
        "refused with a message); spin: 1-12, OFF |\n"
        "| Fixed ID | the group's ID | digits and the word ALL; 1-65519 (a number outside becomes "
        "the nearer end); spin, also to ALL |\n"
        "| Status No. | the status | digits; 1-207 (a number outside becomes the nearer end) |\n"
        "| Control Tone | the tones | digits; 1-31 (0 or an empty field gives OFF; any other "
        "number outside becomes the nearer end) |\n"
        "| Hang Time | the hang | digits; 1-9 (0 gives OFF; any other number outside is refused "
        "with a message) |\n"
        "| RX: Auto Gain Control | received loudness | Low, High |\n"
        "| TX: Auto Gain Control | sent loudness | On, OFF |\n"
        "| TX Freq | the transmit frequency | list; its choices depend on the row |\n"
        "| RX Freq | the receive frequency | shown only |\n"
        "| Text | the power-on text | editable once Message Type is Text: full-width characters "
        "(typed ones are made full-width), up to 12 bytes (6 characters) |\n"
        "| Second Function | the second function | editable once a key carries Function: list; "
        "its choices depend on the row |\n"
        "\n"
        "After\n");
    // Compared as std::string, which gtest prints as readable text when the two differ.
    EXPECT_EQ(built.toStdString(), expected.toStdString());
}

// The readings with the field of that label changed.
QJsonObject ReadingsWith(const QString& label, const std::function<void(QJsonObject&)>& change) {
    // Works on a copy, so each test starts from the same readings. The group is not compared: a
    // label used in two groups would have both fields changed, and an unknown label changes
    // nothing.
    QJsonObject readings = Readings();
    QJsonArray fields = readings[QStringLiteral("demo")].toArray();
    for (QJsonValueRef value : fields) {
        QJsonObject field = value.toObject();
        if (field[QStringLiteral("label")].toString() == label) {
            change(field);
            // toObject gave a copy, so the changed field has to be assigned back through the
            // reference to reach the array.
            value = field;
        }
    }
    // The array is a copy too; without this the returned readings would still hold the old fields.
    readings[QStringLiteral("demo")] = fields;
    return readings;
}

// A field that stayed grey in every reading cannot be described by what it takes.
TEST(FieldTables, NamesAFieldGreyInEveryReading) {
    // Without "editable once" and with enabled false, Text looks like a field that no later
    // reading opened. The guide still has its row, so this is the only problem expected.
    const QJsonObject readings = ReadingsWith(QStringLiteral("Text"), [](QJsonObject& text) {
        text.remove(QStringLiteral("editable once"));
        text.insert(QStringLiteral("enabled"), false);
    });
    QStringList problems;
    FieldTables(readings).Expand(kDescribed, problems);
    // An ASSERT, because problems[0] below may be read only if the list has an entry.
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(
        QStringLiteral("the field \"Text\" is grey on a new data set and no reading made it "
                       "editable")));
}

// Each mismatch between the screen and the guide is named by its label.
TEST(FieldTables, NamesEveryLabelTheGuideAndTheScreenDoNotShare) {
    QString source = kDescribed;
    // One renamed row breaks the match on both sides: CH is left without a row and Channel without
    // a field, hence two problems, the screen's first.
    source.replace(QStringLiteral("| CH | the channel |\n"),
                   QStringLiteral("| Channel | the channel |\n"));
    QStringList problems;
    FieldTables(Readings()).Expand(source, problems);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("the screen shows the field \"CH\"")));
    EXPECT_TRUE(problems[1].contains(
        QStringLiteral("the guide describes the field \"Channel\", which the screen does not")));
}

// A number field is never described without the numbers it keeps.
TEST(FieldTables, NamesANumberFieldWhoseRangeWasNotFound) {
    // Status No. still takes digits, so it remains a number field, now with no ends to state.
    const QJsonObject readings =
        ReadingsWith(QStringLiteral("Status No."),
                     [](QJsonObject& status) { status.remove(QStringLiteral("range")); });
    QStringList problems;
    FieldTables(readings).Expand(kDescribed, problems);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(
        problems[0].contains(QStringLiteral("no range was found for the number field "
                                            "\"Status No.\"")));
}

TEST(FieldTables, NamesAScreenReadButNeverDescribedAndATableOfNoScreen) {
    QStringList problems;
    // The guide marks only "other" while the readings hold only "demo", so each side has one name
    // the other lacks. The problem of the mark comes first, then that of the screen left without a
    // table.
    FieldTables(Readings()).Expand(QStringLiteral("<!-- fields: other -->\n"), problems);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("\"other\": no screen was read")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("no table of fields for the screen \"demo\"")));
}

}  // namespace
