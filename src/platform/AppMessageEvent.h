#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

// A program message (appmsg::) with its two parameters, carried as a Qt event. Posting queues it
// (handled after the current message); sending delivers it at once and gives the receiver's
// answer back.
class AppMessageEvent final : public QEvent {
public:
    AppMessageEvent(unsigned message, std::intptr_t wParam, std::intptr_t lParam);

    // The Qt event type that carries the given program message.
    static QEvent::Type TypeOf(unsigned message);
    // The program message behind a Qt event, or 0 when it is not one of ours.
    static unsigned MessageOf(const QEvent& event);

    static void Post(QObject* receiver, unsigned message, std::intptr_t wParam = 0,
                     std::intptr_t lParam = 0);
    static std::intptr_t Send(QObject* receiver, unsigned message, std::intptr_t wParam = 0,
                              std::intptr_t lParam = 0);

    unsigned Message() const { return message_; }
    std::intptr_t WParam() const { return wParam_; }
    std::intptr_t LParam() const { return lParam_; }

    // The receiver's answer for Send.
    void SetResult(std::intptr_t result) { result_ = result; }
    std::intptr_t Result() const { return result_; }

private:
    unsigned message_;
    std::intptr_t wParam_;
    std::intptr_t lParam_;
    std::intptr_t result_ = 0;
};
