#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "OfferedEditors.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "views/signalling/DFCView.h"

// A Japanese input method works only in the name fields. Every other field, cell editor and
// picker tells the platform that none works there, so that a digit typed with the input method on
// arrives as the digit key, not as a full-width digit its field refuses. In a name field, text the
// input method commits replaces the selection only with the characters the field takes: when it
// takes none, or the composition is cancelled, the field holds what it held before.

namespace {

using app_test::OfferedEditor;
using app_test::OfferedEditorTest;

// The name fields, where the input method works.
const std::set<std::string_view> kNameFields{
    "ChannelInformationName",
    "ChannelEditName",
    "NxdnOwnUnitName",
    "NxdnUnitName",
    "NxdnGroupName",
    "EncryptionKeyName",
    "OptionalFeaturesPowerOnText",
};

// NXDN's Unit ID list: the Fixed ID cell of the first row.
OfferedEditor NxdnUnitFixedIdCell() {
    return {"NxdnUnitFixedId",
            [](OfferedEditorTest& test) -> QWidget* {
                auto* view = test.Show<CDFCView>(cmd::kNxdn);
                if (view == nullptr) {
                    return nullptr;
                }
                OfferedEditorTest::ShowTab(*view, CDFCViewPages::kUnitPage);
                return OfferedEditorTest::OpenCell(*view, *view->Grid(CDFCView::kUnitGrid), 1,
                                                   CDFCViewRules::kIdColumn);
            },
            QStringLiteral("5")};
}

std::vector<OfferedEditor> EveryKindOfEditor() {
    std::vector<OfferedEditor> editors = app_test::StoringEditors();
    editors.push_back(app_test::PowerOnTextField());
    editors.push_back(NxdnUnitFixedIdCell());
    return editors;
}

OfferedEditor EditorNamed(std::string_view name) {
    const std::vector<OfferedEditor> editors = EveryKindOfEditor();
    const auto found = std::find_if(editors.begin(), editors.end(),
                                    [name](const OfferedEditor& e) { return e.what == name; });
    return found != editors.end() ? *found : OfferedEditor{};
}

// What the platform's input context learns when it asks the object with the focus whether an
// input method works there.
bool InputMethodWorksAtTheFocus() {
    QObject* focus = QGuiApplication::focusObject();
    if (focus == nullptr) {
        ADD_FAILURE() << "nothing has the focus";
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

class InputMethodFieldsTest : public OfferedEditorTest,
                              public testing::WithParamInterface<OfferedEditor> {};

TEST_P(InputMethodFieldsTest, TheInputMethodWorksInTheNameFieldsOnly) {
    const OfferedEditor& editor = GetParam();
    editor_ = editor.open(*this);
    app_test::Pump();
    ASSERT_FALSE(editor_.isNull()) << "no editor opened";
    ASSERT_EQ(QApplication::focusWidget(), editor_.data());
    EXPECT_EQ(InputMethodWorksAtTheFocus(), kNameFields.contains(editor.what));
}

INSTANTIATE_TEST_SUITE_P(EachEditor, InputMethodFieldsTest, testing::ValuesIn(EveryKindOfEditor()),
                         [](const testing::TestParamInfo<OfferedEditor>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

// What the input method does in a name field: the text it shows while composing, then what it
// commits (nothing for a composition cancelled with Escape).
struct Composition {
    const char* what;
    const char* preedit;
    const char* committed;
    // The field's text after the commit, and whether the whole of it is selected.
    const char* after;
    bool selected;
};

const char* const kNameHeld = "Ａｂ";

const Composition kCompositions[] = {
    {"half-width kana, refused", "かな", "ｶﾅ", kNameHeld, true},
    {"cancelled", "かな", "", kNameHeld, true},
    {"only the full-width kana taken", "かな", "ｶナ", "ナ", false},
};

class ComposedNameTest : public OfferedEditorTest {
protected:
    void Open(std::string_view name) {
        const OfferedEditor editor = EditorNamed(name);
        ASSERT_TRUE(editor.open) << "no such editor";
        editor_ = editor.open(*this);
        app_test::Pump();
        ASSERT_FALSE(editor_.isNull()) << "no editor opened";
        ASSERT_NE(Edit(), nullptr);
    }

    // Enter stores what the editor holds.
    static void Leave() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        app_test::Pump();
    }

    static void SendToFocus(QInputMethodEvent& event) {
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        app_test::Pump();
    }
};

TEST_F(ComposedNameTest, CommittedTextTheNameRefusesLeavesItAsItWas) {
    for (const char* field : {"ChannelInformationName", "ChannelEditName", "NxdnOwnUnitName"}) {
        for (const Composition& c : kCompositions) {
            SCOPED_TRACE(std::string(field) + ": " + c.what);
            // The name holds Ａｂ, stored and saved.
            ASSERT_NO_FATAL_FAILURE(Open(field));
            Edit()->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ab"));
            ASSERT_EQ(Edit()->text(), QString::fromUtf8(kNameHeld));
            Leave();
            const QByteArray savedBefore = SaveAs(QStringLiteral("before.dat"));
            ASSERT_FALSE(savedBefore.isEmpty());

            // Clicked into, the name selected, composed over.
            ASSERT_NO_FATAL_FAILURE(Open(field));
            ASSERT_EQ(Edit()->selectedText(), QString::fromUtf8(kNameHeld));
            QInputMethodEvent composing(QString::fromUtf8(c.preedit), {});
            SendToFocus(composing);
            QInputMethodEvent committing;
            committing.setCommitString(QString::fromUtf8(c.committed));
            SendToFocus(committing);
            EXPECT_EQ(Edit()->text().toStdString(), c.after);
            EXPECT_EQ(Edit()->selectedText() == Edit()->text(), c.selected);
            Leave();
            if (std::string_view(c.after) == kNameHeld) {
                EXPECT_TRUE(SaveAs(QStringLiteral("after.dat")) == savedBefore)
                    << "the file saved differs from the one saved before";
            }
        }
    }
}

}  // namespace
