#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "FieldTables.h"

namespace {

// What the picture step read on one made-up screen, as fields.json holds it.
QJsonObject Readings() {
    return QJsonDocument::fromJson(R"({"demo": [
        {"label": "Mic Sense", "group": "", "kind": "list",
         "choices": ["OFF", "1", "2", "3", "4", "5", "Variable"]},
        {"label": "CH Name", "group": "", "kind": "edit", "takes": "full-width characters",
         "limit": 8},
        {"label": "CH", "group": "", "kind": "edit", "takes": "digits", "limit": 3,
         "steps": {"lowest": 1, "highest": 35}},
        {"label": "Auto Gain Control", "group": "RX", "kind": "list", "choices": ["Low", "High"]},
        {"label": "Auto Gain Control", "group": "TX", "kind": "list", "choices": ["On", "OFF"]},
        {"label": "TX Freq", "group": "", "kind": "list", "varies": true}
    ]})")
        .object();
}

const QString kDescribed = QStringLiteral(
    "Before\n"
    "<!-- fields: demo -->\n"
    "| Field | What it sets |\n"
    "|---|---|\n"
    "| TX Freq | the transmit frequency |\n"
    "| CH | the channel |\n"
    "| Mic Sense | the microphone |\n"
    "| CH Name | the name |\n"
    "| RX: Auto Gain Control | received loudness |\n"
    "| TX: Auto Gain Control | sent loudness |\n"
    "\n"
    "After\n");

TEST(FieldTables, BuildsTheRowsInTheScreensOrderWithWhatTheScreenTakes) {
    QStringList problems;
    const QString built = FieldTables(Readings()).Expand(kDescribed, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    const QString expected = QStringLiteral(
        "Before\n"
        "| Field | What it sets | Takes |\n"
        "|---|---|---|\n"
        "| Mic Sense | the microphone | OFF, 1-5, Variable |\n"
        "| CH Name | the name | full-width characters, up to 8 bytes |\n"
        "| CH | the channel | digits, up to 3 bytes; spin: 1-35 |\n"
        "| RX: Auto Gain Control | received loudness | Low, High |\n"
        "| TX: Auto Gain Control | sent loudness | On, OFF |\n"
        "| TX Freq | the transmit frequency | list; its choices depend on the row |\n"
        "\n"
        "After\n");
    EXPECT_EQ(built.toStdString(), expected.toStdString());
}

// Each mismatch between the screen and the guide is named by its label.
TEST(FieldTables, NamesEveryLabelTheGuideAndTheScreenDoNotShare) {
    QString source = kDescribed;
    source.replace(QStringLiteral("| CH | the channel |\n"),
                   QStringLiteral("| Channel | the channel |\n"));
    QStringList problems;
    FieldTables(Readings()).Expand(source, problems);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("the screen shows the field \"CH\"")));
    EXPECT_TRUE(problems[1].contains(
        QStringLiteral("the guide describes the field \"Channel\", which the screen does not")));
}

TEST(FieldTables, NamesAScreenReadButNeverDescribedAndATableOfNoScreen) {
    QStringList problems;
    FieldTables(Readings()).Expand(QStringLiteral("<!-- fields: other -->\n"), problems);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("\"other\": no screen was read")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("no table of fields for the screen \"demo\"")));
}

}  // namespace
