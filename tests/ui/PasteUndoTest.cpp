#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "support/PastingWays.h"
#include "support/X11Rerun.h"
#include "ui/InputChar.h"

// Ctrl+Z takes back one step, as in a plain line edit: text pasted into a name field, whichever
// way it comes, is a step of its own, apart from the typing before it and after it.

namespace {

using pasting::NameOf;
using pasting::Way;

// A name field in a window of its own, with the focus, its text selected.
class NameFieldWindow {
public:
    NameFieldWindow() : field_(new CInputChar(&window_)) {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(field_);
        field_->SetInputType(CInputChar::kTypeDoubleByte);
        field_->setText(QStringLiteral("ＸＹＺ"));
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        field_->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    CInputChar& Field() { return *field_; }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(field_, key, modifiers);
        QApplication::processEvents();
    }

    void Type(const QString& text) {
        QTest::keyClicks(field_, text);
        QApplication::processEvents();
    }

    void Paste(Way way, const QString& text) {
        pasting::Bring(way, text, *field_);
        QApplication::processEvents();
    }

private:
    QWidget window_;
    CInputChar* field_;
};

struct Case {
    const char* typedBefore;
    const char* typedAfter;
    // The text after the paste, then after each Ctrl+Z.
    std::vector<const char*> steps;
};

// The field holds ＸＹＺ, all selected; Backspace empties it, then the typing, the paste of cd and
// the typing after it.
const Case kCases[] = {
    {"AB", "E", {"ＡＢｃｄＥ", "ＡＢｃｄ", "ＡＢ", "ＸＹＺ"}},
    {"", "", {"ｃｄ", "", "ＸＹＺ"}},
};

// The offscreen platform has no primary selection, so the test runs on X11.
TEST(PasteUndo, CtrlZTakesBackThePasteApartFromTheTyping) {
    if (!x11_rerun::HasPrimarySelection()) {
        const std::string failure = x11_rerun::RunCurrentTestOnX11();
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    for (const Case& c : kCases) {
        for (const Way way : {Way::kCtrlV, Way::kShiftInsert, Way::kMiddleButton, Way::kDrop}) {
            SCOPED_TRACE(std::string(NameOf(way)) + " after '" + c.typedBefore + "'");
            NameFieldWindow window;
            ASSERT_EQ(window.Field().selectedText(), QStringLiteral("ＸＹＺ"));
            window.Press(Qt::Key_Backspace);
            window.Type(QString::fromUtf8(c.typedBefore));
            window.Paste(way, QStringLiteral("cd"));
            window.Type(QString::fromUtf8(c.typedAfter));
            EXPECT_EQ(window.Field().text().toStdString(), c.steps.front());
            for (std::size_t undo = 1; undo < c.steps.size(); ++undo) {
                window.Press(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(window.Field().text().toStdString(), c.steps[undo])
                    << "after Ctrl+Z " << undo;
            }
        }
    }
}

// Delete at the very start of the name (of the character after the caret, or of the first ones
// selected), then a paste there: the paste is a step of its own, though the caret never moved
// between the two.
TEST(PasteUndo, CtrlZTakesBackAPasteAfterDeleteAtTheStartAlone) {
    struct Deletion {
        int selected;       // characters selected from the start; the caret there when none
        const char* after;  // the text after Delete
    };
    const Deletion deletions[] = {{0, "ＹＺ"}, {1, "ＹＺ"}, {2, "Ｚ"}};
    for (const Deletion& deletion : deletions) {
        for (const Way way : {Way::kCtrlV, Way::kShiftInsert}) {
            SCOPED_TRACE(std::string(NameOf(way)) + " after Delete of " +
                         std::to_string(deletion.selected) + " selected");
            NameFieldWindow window;
            window.Press(Qt::Key_Home);
            for (int selected = 0; selected < deletion.selected; ++selected) {
                window.Press(Qt::Key_Right, Qt::ShiftModifier);
            }
            window.Press(Qt::Key_Delete);
            ASSERT_EQ(window.Field().text().toStdString(), deletion.after);
            window.Paste(way, QStringLiteral("cd"));
            EXPECT_EQ(window.Field().text().toStdString(), "ｃｄ" + std::string(deletion.after));
            window.Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(window.Field().text().toStdString(), deletion.after) << "after Ctrl+Z 1";
            window.Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(window.Field().text().toStdString(), "ＸＹＺ") << "after Ctrl+Z 2";
        }
    }
}

}  // namespace
