/*
 * Checks which caption, icon, buttons and owner the process-wide message service gives to each
 * kind of box. Calls go to the scripted presenter, which records every box and returns an answer,
 * so the tests read the last record afterwards. Expected captions are looked up by number in the
 * shipped language file, which is loaded before each test, so the wording itself is not repeated
 * here.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>

#include "core/Language.h"
#include "core/Message.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

class MessageTest : public testing::Test {
protected:
    void SetUp() override { test_objects::LoadShippedLanguage(); }

    static QString Text(int number) { return CLanguage::Instance().GetUiText(number); }
    // Needs a box to have been shown already, since back() has no meaning on an empty list.
    static const ShownMessageBox& LastBox() { return test_objects::Modal().Shown().back(); }
};

struct KindCase {
    const char* name;
    // Wraps calls with different parameters in one shape so that a single loop can run them all.
    std::function<int(QWidget*)> show;
    int caption;
    unsigned style;
};

TEST_F(MessageTest, EachKindHasItsCaptionIconAndButtons) {
    CMessage& message = CMessage::Instance();
    // Buttons turn a warning into a question and change its caption, but an error keeps its
    // caption even with Yes and No. In the last row the given number replaces the caption only;
    // the icon is still that of an error.
    const KindCase cases[] = {
        {"error", [&](QWidget* owner) { return message.ShowErrorId(owner, 10002501, 0); },
         CMessage::kErrorCaption, msgbox::kIconError},
        {"error text",
         [&](QWidget* owner) { return message.ShowErrorText(owner, "x", 0, msgbox::kYesNo); },
         CMessage::kErrorCaption, msgbox::kIconError | msgbox::kYesNo},
        {"warning", [&](QWidget* owner) { return message.ShowWarningId(owner, 10002501); },
         CMessage::kWarningCaption, msgbox::kIconWarning},
        {"warning ok cancel",
         [&](QWidget* owner) { return message.ShowWarningOkCancelId(owner, 10002501); },
         CMessage::kWarningQuestionCaption, msgbox::kIconWarning | msgbox::kOkCancel},
        {"warning text",
         [&](QWidget* owner) {
             return message.ShowWarningText(owner, "x", 0, msgbox::kYesNoCancel);
         },
         CMessage::kWarningQuestionCaption, msgbox::kIconWarning | msgbox::kYesNoCancel},
        {"given caption",
         [&](QWidget* owner) { return message.ShowErrorId(owner, 10002501, 10025003); },
         CMessage::kWarningCaption, msgbox::kIconError},
    };
    QWidget owner;
    for (const KindCase& test : cases) {
        test.show(&owner);
        EXPECT_EQ(LastBox().caption, Text(test.caption)) << test.name;
        EXPECT_EQ(LastBox().style, test.style) << test.name;
        EXPECT_EQ(LastBox().owner, &owner) << test.name;
    }
    // The front box is that of the first row, which was shown by text number.
    EXPECT_EQ(test_objects::Modal().Shown().front().text, Text(10002501));
}

TEST_F(MessageTest, AnswersTheButtonThatClosedTheBox) {
    // The answer has to be queued before the call, which returns only once the box is closed.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(CMessage::Instance().ShowWarningOkCancelId(nullptr, 10002501), msgbox::kIdCancel);
}

// A caption number of 0 means that none is given.
TEST_F(MessageTest, ProductCaptionUnlessOneIsGiven) {
    CMessage::Instance().ShowWithProductCaption(nullptr, 10002501, 0, msgbox::kOk);
    EXPECT_EQ(LastBox().caption, QStringLiteral("ZTR-5K"));
    CMessage::Instance().ShowWithProductCaption(nullptr, 10002501, 10025001, msgbox::kOk);
    EXPECT_EQ(LastBox().caption, Text(10025001));
}

TEST_F(MessageTest, BoxesGoOverTheMainWindowAndMarkIt) {
    ProcessObjects& objects = ProcessObjects::Current();
    CMessage::Instance().ShowErrorId(nullptr, 10002501);
    EXPECT_EQ(LastBox().owner, nullptr);
    // Has to be checked before the second call, which sets the mark. A box without a main window
    // leaves it unset.
    EXPECT_FALSE(objects.MessageBoxShown());

    QWidget mainWindow;
    objects.SetMainWindow(&mainWindow);
    CMessage::Instance().ShowErrorIdOnMainWindow(10002501);
    EXPECT_EQ(LastBox().owner, &mainWindow);
    EXPECT_TRUE(objects.MessageBoxShown());
}

}  // namespace
