#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "OfferedEditors.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/PastingWays.h"
#include "support/X11Rerun.h"
#include "views/zones/ChEditView.h"

// Text reaches a field only through that field's filter and length limit, whichever way the user
// brings it: Shift+Insert, the middle button (the X11 primary selection) and a drop of text from
// another program store exactly what Ctrl+V of the same text stores, in the full-width name
// fields (which take ASCII in full width), the digit fields and the pickers (whose paste does
// nothing), in a screen's form and in a grid cell's editor alike. In the NXDN ID lists Ctrl+V over
// an open cell editor pastes rows, so there Shift+Insert, the clipboard's other key, is the
// measure. A drop on a field that does not have the focus is stored as a click on the field and
// Ctrl+V store it.

namespace {

using app_test::OfferedEditor;

using pasting::NameOf;
using pasting::Way;

struct Case {
    const char* editor;  // one of the storing editors
    const char* text;
    const char* afterCtrlV;  // the emptied editor's text after Ctrl+V of the text
};

constexpr char kTabAndHalfWidthKana[] = "ab\tc\uFF71";
constexpr char kThirtySixLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
constexpr char kNotInTheCodePage[] = "\u00C4\u20AC";  // Ä and €

constexpr std::string_view kRowPastingEditor = "NxdnUnitName";

const Case kCases[] = {
    {"ChannelInformationName", kTabAndHalfWidthKana, "ａｂｃ"},
    {"ChannelInformationName", kThirtySixLetters, "ａｂｃｄ"},  // the name's eight bytes
    {"ChannelInformationName", kNotInTheCodePage, ""},
    {"ChannelEditName", kTabAndHalfWidthKana, "ａｂｃ"},
    {"NxdnUnitName", kTabAndHalfWidthKana, "ａｂｃ"},
    {"NxdnOwnUnitName", kTabAndHalfWidthKana, "ａｂｃ"},
    {"NxdnOwnUnitName", kNotInTheCodePage, ""},
    // Before the key names, whose opening sets encryption per channel, which greys the code.
    {"EncryptionCodeSpin", "z9", "9"},
    {"EncryptionKeyName", kTabAndHalfWidthKana, "ａｂｃ"},
    {"EncryptionKeyName", kNotInTheCodePage, ""},
    {"ChannelInformationRanPicker", "x7", ""},
    {"ChannelEditRanPicker", "x7", ""},
    {"KeyAssignmentChannelPicker", "x9", ""},
};

// Where the two images differ, area by area, the first few bytes.
std::string Differences(const CMemory::ImageAreas& byCtrlV, const CMemory::ImageAreas& actual) {
    constexpr int kShown = 16;
    std::ostringstream out;
    out << std::hex << std::setfill('0');
    int shown = 0;
    const auto compare = [&](const char* area, std::span<const std::uint8_t> expected,
                             std::span<const std::uint8_t> got) {
        for (std::size_t offset = 0; offset < expected.size() && shown < kShown; ++offset) {
            if (expected[offset] != got[offset]) {
                out << area << "+0x" << offset << ": " << std::setw(2) << int{got[offset]}
                    << ", by Ctrl+V " << std::setw(2) << int{expected[offset]} << "\n";
                ++shown;
            }
        }
    };
    compare("main", byCtrlV.main, actual.main);
    compare("common", byCtrlV.common, actual.common);
    compare("radio read-only", byCtrlV.radioReadOnly, actual.radioReadOnly);
    compare("option summary", byCtrlV.optionSummary, actual.optionSummary);
    compare("channel side", byCtrlV.channelSide, actual.channelSide);
    compare("extra", byCtrlV.extra, actual.extra);
    compare("extra tail", byCtrlV.extraTail, actual.extraTail);
    return out.str();
}

class FieldTextWaysTest : public app_test::OfferedEditorTest {
protected:
    static OfferedEditor Editor(std::string_view name) {
        std::vector<OfferedEditor> editors = app_test::StoringEditors();
        editors.push_back(app_test::PowerOnTextField());
        const auto found = std::find_if(editors.begin(), editors.end(),
                                        [name](const OfferedEditor& e) { return e.what == name; });
        return found != editors.end() ? *found : OfferedEditor{};
    }

    // Opens the editor as the user does: it has the focus, its text selected.
    void Open(const OfferedEditor& editor) {
        ASSERT_TRUE(editor.open) << "no such editor";
        editor_ = editor.open(*this);
        app_test::Pump();
        ASSERT_FALSE(editor_.isNull()) << "no editor opened";
        ASSERT_NE(Edit(), nullptr);
    }

    // Opens the editor as the user does and empties it with Backspace over its selected text.
    void OpenEmptied(const OfferedEditor& editor) {
        ASSERT_NO_FATAL_FAILURE(Open(editor));
        Edit()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        app_test::Pump();
        ASSERT_EQ(Edit()->text(), QString());
    }

    // Ctrl+V, or Shift+Insert in the cell editors of the lists whose Ctrl+V pastes rows.
    void PasteByClipboardKey(std::string_view editor, const QString& text) {
        QApplication::clipboard()->setText(text);
        if (editor == kRowPastingEditor) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        app_test::Pump();
    }

    void Bring(Way way, const QString& text) { Bring(way, text, *Edit()); }

    static void Bring(Way way, const QString& text, QLineEdit& into) {
        pasting::Bring(way, text, into);
        app_test::Pump();
    }

    // Enter stores what the editor holds.
    static void Leave() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        app_test::Pump();
    }

    // New data, no screen open.
    void StartAnew() {
        frame_->RouteCommand(cmd::kCloseAllWindows);
        app_test::Pump();
        CDataFile::Instance().InitNewData();
    }
};

// The offscreen platform has no primary selection, so the test runs on X11.
TEST_F(FieldTextWaysTest, EveryWayOfPastingStoresWhatCtrlVStores) {
    if (!x11_rerun::HasPrimarySelection()) {
        const std::string failure = x11_rerun::RunCurrentTestOnX11();
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.editor) + " <- " + c.text);
        const OfferedEditor editor = Editor(c.editor);
        const QString text = QString::fromUtf8(c.text);
        ASSERT_NO_FATAL_FAILURE(OpenEmptied(editor));
        PasteByClipboardKey(c.editor, text);
        EXPECT_EQ(Edit()->text(), QString::fromUtf8(c.afterCtrlV));
        Leave();
        const CMemory::ImageAreas byCtrlV = CMemory::Instance().Edit();
        for (const Way way : {Way::kShiftInsert, Way::kMiddleButton, Way::kDrop}) {
            SCOPED_TRACE(NameOf(way));
            ASSERT_NO_FATAL_FAILURE(OpenEmptied(editor));
            Bring(way, text);
            EXPECT_EQ(Edit()->text(), QString::fromUtf8(c.afterCtrlV));
            Leave();
            EXPECT_EQ(Differences(byCtrlV, CMemory::Instance().Edit()), "");
        }
    }
}

struct DropCase {
    const char* field;    // the field the text is dropped on
    const char* focused;  // the field that has the focus then, on its screen or another
    const char* text;
};

const DropCase kDropCases[] = {
    {"NxdnOwnUnitName", "NxdnOwnUnitIdSpin", "abc"},
    {"NxdnOwnUnitIdSpin", "NxdnOwnUnitName", "x7"},
    {"OptionalFeaturesSpin", "OptionalFeaturesList", "-2"},  // the tone volume offset
    {"OptionalFeaturesPowerOnText", "OptionalFeaturesSpin", "abc"},
    {"EncryptionCodeSpin", "EncryptionTypeList", "z9"},
    // The screen of the field lies behind the one in front.
    {"NxdnOwnUnitName", "OptionalFeaturesSpin", "abc"},
};

TEST_F(FieldTextWaysTest, ADropOnAFieldWithoutTheFocusIsSavedAsCtrlVSavesIt) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(std::string(c.text) + " dropped on " + c.field + " while " + c.focused +
                     " has the focus");
        const QString text = QString::fromUtf8(c.text);
        StartAnew();
        const CMemory::ImageAreas newData = CMemory::Instance().Edit();
        ASSERT_NO_FATAL_FAILURE(Open(Editor(c.field)));
        ASSERT_EQ(Edit()->selectedText(), Edit()->text());
        Bring(Way::kCtrlV, text);
        const QString shownByCtrlV = Edit()->text();
        const QByteArray savedByCtrlV = SaveAs(QStringLiteral("ctrl-v.dat"));
        const CMemory::ImageAreas byCtrlV = CMemory::Instance().Edit();
        ASSERT_FALSE(savedByCtrlV.isEmpty());
        ASSERT_FALSE(byCtrlV == newData) << "Ctrl+V stored nothing";

        StartAnew();
        ASSERT_NO_FATAL_FAILURE(Open(Editor(c.field)));
        const QPointer<QLineEdit> target = Edit();
        const QPointer<QWidget> focused = Editor(c.focused).open(*this);
        app_test::Pump();
        ASSERT_FALSE(focused.isNull());
        ASSERT_FALSE(target.isNull());
        ASSERT_FALSE(target->hasFocus());
        Bring(Way::kDrop, text, *target);
        ASSERT_FALSE(target.isNull());
        EXPECT_EQ(target->text().toStdString(), shownByCtrlV.toStdString());
        EXPECT_TRUE(target->hasFocus());
        EXPECT_EQ(SaveAs(QStringLiteral("drop.dat")), savedByCtrlV);
        EXPECT_EQ(Differences(byCtrlV, CMemory::Instance().Edit()), "");
    }
}

// Text dragged from another program's window, which is in front, and dropped on a field of the
// program's window: the window comes to the front, as a click on the field would bring it, and the
// field takes the text and stores it as Ctrl+V does, whether it had the focus in its window or not.
TEST_F(FieldTextWaysTest, ADropFromAnotherProgramBringsTheWindowToTheFront) {
    const DropCase cases[] = {
        {"NxdnOwnUnitName", "NxdnOwnUnitName", "abc"},
        {"NxdnOwnUnitName", "NxdnOwnUnitIdSpin", "abc"},
        {"NxdnOwnUnitIdSpin", "NxdnOwnUnitName", "x7"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " dropped on " + c.field + " while " + c.focused +
                     " has the focus in its window");
        const QString text = QString::fromUtf8(c.text);
        StartAnew();
        ASSERT_NO_FATAL_FAILURE(Open(Editor(c.field)));
        Bring(Way::kCtrlV, text);
        const QString shownByCtrlV = Edit()->text();
        const QByteArray savedByCtrlV = SaveAs(QStringLiteral("ctrl-v.dat"));
        ASSERT_FALSE(savedByCtrlV.isEmpty());

        StartAnew();
        ASSERT_NO_FATAL_FAILURE(Open(Editor(c.field)));
        const QPointer<QLineEdit> target = Edit();
        ASSERT_FALSE(Editor(c.focused).open(*this) == nullptr);
        app_test::Pump();
        QWidget otherProgram;
        otherProgram.show();
        otherProgram.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
        ASSERT_FALSE(target.isNull());
        ASSERT_FALSE(target->isActiveWindow());

        Bring(Way::kDrop, text, *target);
        ASSERT_FALSE(target.isNull());
        EXPECT_EQ(QApplication::activeWindow(), target->window());
        EXPECT_TRUE(target->hasFocus());
        EXPECT_EQ(target->text().toStdString(), shownByCtrlV.toStdString());
        EXPECT_TRUE(SaveAs(QStringLiteral("drop.dat")) == savedByCtrlV)
            << "the file saved differs from the one Ctrl+V saved";
    }
}

// A field that refuses its value keeps the focus against a drop elsewhere, as against a click:
// the text dropped goes nowhere, neither shown nor stored. Channel Edit's key number refuses a
// number no key has.
TEST_F(FieldTextWaysTest, ADropWhileAFieldRefusesItsValueGoesNowhere) {
    ASSERT_NO_FATAL_FAILURE(OpenAndType(app_test::RefusingField()));
    auto* view = frame_->FindView<CChEditView>();
    ASSERT_NE(view, nullptr);
    const int nameId =
        CChEditViewRules::kItemRows[static_cast<std::size_t>(CChEditViewRules::kNameItem)].inputId;
    auto* name = view->GetItem<QLineEdit>(nameId);
    ASSERT_NE(name, nullptr);
    const QString shown = name->text();
    Bring(Way::kDrop, QStringLiteral("abc"), *name);
    ExpectTheRefusedEditor(false);
    EXPECT_EQ(name->text().toStdString(), shown.toStdString());
    // Nor does it come back when the field gets the focus later.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(name, &focusIn);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text().toStdString(), shown.toStdString());
}

}  // namespace
