#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "support/X11Rerun.h"
#include "ui/InputChar.h"

// Ctrl+Z takes back one step, as in a plain line edit: text pasted into a name field, whichever
// way it comes, is a step of its own, apart from the typing before it and after it.

namespace {

enum class Way { kCtrlV, kShiftInsert, kMiddleButton, kDrop };

const char* NameOf(Way way) {
    switch (way) {
        case Way::kCtrlV:
            return "Ctrl+V";
        case Way::kShiftInsert:
            return "Shift+Insert";
        case Way::kMiddleButton:
            return "middle button";
        case Way::kDrop:
            return "drop";
    }
    return "";
}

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
        const QPoint inside = field_->rect().center();
        switch (way) {
            case Way::kCtrlV:
                QApplication::clipboard()->setText(text);
                Press(Qt::Key_V, Qt::ControlModifier);
                break;
            case Way::kShiftInsert:
                QApplication::clipboard()->setText(text);
                Press(Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Way::kMiddleButton:
                QApplication::clipboard()->setText(text, QClipboard::Selection);
                QTest::mouseClick(field_, Qt::MiddleButton, Qt::NoModifier, inside);
                break;
            case Way::kDrop: {
                QMimeData dragged;
                dragged.setText(text);
                QDragEnterEvent enter(inside, Qt::CopyAction, &dragged, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(field_, &enter);
                QDragMoveEvent move(inside, Qt::CopyAction, &dragged, Qt::LeftButton,
                                    Qt::NoModifier);
                QApplication::sendEvent(field_, &move);
                QDropEvent drop(inside, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(field_, &drop);
                break;
            }
        }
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

}  // namespace
