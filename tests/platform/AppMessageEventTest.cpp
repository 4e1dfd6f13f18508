/*
 * Checks that program messages travel to a QObject as Qt events and that the receiver's answer
 * travels back in the event object. Sending delivers within the call and returns that answer,
 * while posting leaves the message queued until posted events are run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <vector>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"

namespace {

// Answers every program message with wParam + lParam and records what arrived.
class Receiver : public QObject {
public:
    bool event(QEvent* event) override {
        const unsigned message = AppMessageEvent::MessageOf(*event);
        // Zero marks an event of another kind. It goes on to QObject, and the cast below relies on
        // having passed this check.
        if (message == 0) {
            return QObject::event(event);
        }
        auto* appEvent = static_cast<AppMessageEvent*>(event);
        received.push_back(appEvent->Message());
        appEvent->SetResult(appEvent->WParam() + appEvent->LParam());
        return true;
    }
    std::vector<unsigned> received;
};

TEST(AppMessageEvent, SendAnswersAtOncePostWaitsForTheLoop) {
    Receiver receiver;
    EXPECT_EQ(AppMessageEvent::Send(&receiver, appmsg::kGridFocus, 2, 0x21), 0x23);
    AppMessageEvent::Post(&receiver, appmsg::kRefreshView);
    EXPECT_EQ(receiver.received, std::vector<unsigned>{appmsg::kGridFocus});
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.received, (std::vector<unsigned>{appmsg::kGridFocus, appmsg::kRefreshView}));
    // With no receiver there is nobody to answer, and the result is 0.
    EXPECT_EQ(AppMessageEvent::Send(nullptr, appmsg::kRefreshView), 0);
}

TEST(AppMessageEvent, OnlyProgramMessagesAreRecognised) {
    EXPECT_EQ(AppMessageEvent::MessageOf(QEvent(QEvent::Show)), 0u);
    for (const unsigned message :
         {appmsg::kCloseRequest, appmsg::kRefreshAllViews, appmsg::kLast}) {
        EXPECT_EQ(AppMessageEvent::MessageOf(AppMessageEvent(message, 0, 0)), message);
    }
}

}  // namespace
