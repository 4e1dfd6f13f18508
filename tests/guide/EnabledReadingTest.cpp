#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "EnabledReading.h"

namespace {

QJsonArray Fields(const char* json) {
    return QJsonDocument::fromJson(json).array();
}

// A new data set's reading: a field it could edit, a greyed text, a column whose cells opened no
// editor, a field greyed in both readings, and one label in two groups.
const char* const kNewData = R"([
    {"label": "Message Type", "group": "", "kind": "list", "enabled": true, "choices": ["OFF"]},
    {"label": "Text", "group": "", "kind": "shown", "enabled": false, "limit": 12},
    {"label": "Name", "group": "", "kind": "grid column", "enabled": true},
    {"label": "Priority Channel 1", "group": "", "kind": "list", "enabled": false},
    {"label": "Gain", "group": "RX", "kind": "list", "enabled": false},
    {"label": "Gain", "group": "TX", "kind": "list", "enabled": true, "choices": ["On"]}
])";

// The same screen once a choice made some of them editable: the fields may come in another order.
const char* const kLater = R"([
    {"label": "Name", "group": "", "kind": "edit", "enabled": true, "takes": "full-width"},
    {"label": "Message Type", "group": "", "kind": "list", "enabled": true, "choices": ["Text"]},
    {"label": "Text", "group": "", "kind": "edit", "enabled": true, "takes": "full-width"},
    {"label": "Priority Channel 1", "group": "", "kind": "list", "enabled": false},
    {"label": "Gain", "group": "TX", "kind": "list", "enabled": true, "choices": ["Off"]},
    {"label": "Gain", "group": "RX", "kind": "list", "enabled": false}
])";

TEST(EnabledReading, TakesOnlyTheGreyedFieldsThatTheLaterReadingFoundEditable) {
    const QJsonArray merged =
        EnabledReading::Merge(Fields(kNewData), Fields(kLater), QStringLiteral("it is so"));
    ASSERT_EQ(merged.size(), 6);
    const QJsonArray first = Fields(kNewData);
    const QJsonArray later = Fields(kLater);
    QJsonObject text = later[2].toObject();
    text.insert(QStringLiteral("editable once"), QStringLiteral("it is so"));
    QJsonObject name = later[0].toObject();
    name.insert(QStringLiteral("editable once"), QStringLiteral("it is so"));
    EXPECT_EQ(merged[0], first[0]) << "an editable field keeps its new data set's reading";
    EXPECT_EQ(merged[1], text);
    EXPECT_EQ(merged[2], name);
    EXPECT_EQ(merged[3], first[3]) << "a field grey in both readings stays grey";
    EXPECT_EQ(merged[4], first[4]) << "a label is matched in its own group";
    EXPECT_EQ(merged[5], first[5]);
}

// A field made editable by one set of choices keeps what they said when a later one makes it
// editable again.
TEST(EnabledReading, KeepsTheFirstChoicesThatMadeAFieldEditable) {
    const QJsonArray once =
        EnabledReading::Merge(Fields(kNewData), Fields(kLater), QStringLiteral("first"));
    const QJsonArray twice = EnabledReading::Merge(once, Fields(kLater), QStringLiteral("second"));
    EXPECT_EQ(twice, once);
    EXPECT_TRUE(EnabledReading::IsGreyed(twice[3].toObject()));
    EXPECT_FALSE(EnabledReading::IsGreyed(twice[2].toObject()));
}

}  // namespace
