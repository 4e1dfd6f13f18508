#include "support/TestInputMethod.h"

#include <private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMetaObject>

#include <utility>

#include "support/TestObjects.h"
#include "support/VirtualClock.h"

namespace {

bool TakesTheInputMethod(QObject* object) {
    if (object == nullptr) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool();
}

void SendPreedit(QObject* object, const QString& shown) {
    QInputMethodEvent composing(shown, {});
    QCoreApplication::sendEvent(object, &composing);
}

void SendCommit(QObject* object, const QString& committed) {
    QInputMethodEvent committing;
    committing.setCommitString(committed);
    QCoreApplication::sendEvent(object, &committing);
}

}  // namespace

// What the platform asks of the input method.
class TestInputMethod::Context : public QPlatformInputContext {
public:
    Context(Answer answer, std::chrono::milliseconds lateBy) : answer_(answer), lateBy_(lateBy) {}

    bool isValid() const override { return true; }

    // Asked to commit: one that keeps its composition commits only on the user's keys; the others
    // commit it later, after the platform's own commit of the text shown where it makes one.
    void commit() override {
        const bool commitsAtOnce =
            answer_ == Answer::kCommitsItAtOnce || answer_ == Answer::kCommitsItNowAndAgainLater;
        if (commitsAtOnce && !shown_.isEmpty()) {
            if (QObject* focus = QGuiApplication::focusObject()) {
                SendCommit(focus, shown_);
            }
        }
        if (CommitsLater()) {
            CommitLater();
        }
        if (answer_ == Answer::kCommitsItAtOnce) {
            shown_.clear();
        }
    }

    void reset() override {
        if (CommitsLater()) {
            CommitLater();
        }
        shown_.clear();
    }

    void Compose(const QString& shown) {
        shown_ = shown;
        if (QObject* focus = QGuiApplication::focusObject()) {
            SendPreedit(focus, shown);
        }
    }

    // The composition shows in the field with the focus, if it takes the input method, and is
    // committed there: a composition kept from another field shows up again first.
    void CommitShown() {
        QObject* focus = QGuiApplication::focusObject();
        if (shown_.isEmpty() || !TakesTheInputMethod(focus)) {
            return;
        }
        SendPreedit(focus, shown_);
        SendCommit(focus, std::exchange(shown_, QString()));
    }

    static void CommitWithoutComposing(const QString& text) {
        if (QObject* focus = QGuiApplication::focusObject()) {
            SendCommit(focus, text);
        }
    }

    void Cancel() {
        shown_.clear();
        if (QObject* focus = QGuiApplication::focusObject()) {
            SendPreedit(focus, QString());
        }
    }

private:
    bool CommitsLater() const {
        return answer_ == Answer::kCommitsItLater || answer_ == Answer::kCommitsItNowAndAgainLater;
    }

    // The input method's own commit comes as a message of its own, handled once the program is
    // back in its event loop, as late as it comes, and goes to whatever has the focus then.
    void CommitLater() {
        if (shown_.isEmpty()) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [committed = std::exchange(shown_, QString()), lateBy = lateBy_] {
                test_objects::Clock().Advance(lateBy);
                if (QObject* focus = QGuiApplication::focusObject()) {
                    SendCommit(focus, committed);
                }
            },
            Qt::QueuedConnection);
    }

    Answer answer_;
    std::chrono::milliseconds lateBy_;
    QString shown_;
};

TestInputMethod::TestInputMethod(Answer answer, std::chrono::milliseconds lateBy)
    : context_(std::make_unique<Context>(answer, lateBy)) {
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = context_.get();
}

TestInputMethod::~TestInputMethod() {
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr;
}

void TestInputMethod::Compose(const QString& shown) {
    context_->Compose(shown);
}

void TestInputMethod::PressEnter() {
    context_->CommitShown();
}

void TestInputMethod::PressEscape() {
    context_->Cancel();
}

void TestInputMethod::CommitWithoutComposing(const QString& text) {
    Context::CommitWithoutComposing(text);
}
