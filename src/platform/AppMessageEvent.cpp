/*
 * Carries numbered application messages with two integer parameters over Qt events, queued by Post
 * or delivered at once by Send; MessageOf turns a received event back into its number.
 */
#include "platform/AppMessageEvent.h"

#include <QCoreApplication>

#include "platform/AppMessages.h"

AppMessageEvent::AppMessageEvent(unsigned message, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(TypeOf(message)), message_(message), wParam_(wParam), lParam_(lParam) {}

// The message must lie within kFirst to kLast for MessageOf to recover it: kFirst + 3 becomes
// QEvent::User + 3.
QEvent::Type AppMessageEvent::TypeOf(unsigned message) {
    return static_cast<QEvent::Type>(QEvent::User + static_cast<int>(message - appmsg::kFirst));
}

unsigned AppMessageEvent::MessageOf(const QEvent& event) {
    const int type = static_cast<int>(event.type());
    const int first = QEvent::User;
    const int last = QEvent::User + static_cast<int>(appmsg::kLast - appmsg::kFirst);
    if (type < first || type > last) {
        // Zero marks an event that is not one of these messages.
        return 0;
    }
    return appmsg::kFirst + static_cast<unsigned>(type - first);
}

void AppMessageEvent::Post(QObject* receiver, unsigned message, std::intptr_t wParam,
                           std::intptr_t lParam) {
    if (receiver != nullptr) {
        // Qt's queue takes ownership and deletes the event after delivery, hence the heap
        // allocation.
        QCoreApplication::postEvent(receiver, new AppMessageEvent(message, wParam, lParam));
    }
}

std::intptr_t AppMessageEvent::Send(QObject* receiver, unsigned message, std::intptr_t wParam,
                                    std::intptr_t lParam) {
    if (receiver == nullptr) {
        return 0;
    }
    // sendEvent returns after handling and does not delete the event, so its result can be read
    // from the stack.
    AppMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result();
}
