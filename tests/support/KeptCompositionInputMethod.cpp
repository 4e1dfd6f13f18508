#include "support/KeptCompositionInputMethod.h"

#include <private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <utility>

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
class KeptCompositionInputMethod::Context : public QPlatformInputContext {
public:
    bool isValid() const override { return true; }

    // Asked to commit, it keeps its composition all the same: the platform's request reaches an
    // input method that commits only on the user's keys.
    void commit() override {}

    void reset() override { shown_.clear(); }

    void Compose(const QString& shown) {
        shown_ = shown;
        if (QObject* focus = QGuiApplication::focusObject()) {
            SendPreedit(focus, shown);
        }
    }

    // The composition kept shows in the field with the focus, if it takes the input method, and
    // is committed there.
    void CommitShown() {
        QObject* focus = QGuiApplication::focusObject();
        if (shown_.isEmpty() || !TakesTheInputMethod(focus)) {
            return;
        }
        SendPreedit(focus, shown_);
        SendCommit(focus, std::exchange(shown_, QString()));
    }

    void Cancel() {
        shown_.clear();
        if (QObject* focus = QGuiApplication::focusObject()) {
            SendPreedit(focus, QString());
        }
    }

private:
    QString shown_;
};

KeptCompositionInputMethod::KeptCompositionInputMethod() : context_(std::make_unique<Context>()) {
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = context_.get();
}

KeptCompositionInputMethod::~KeptCompositionInputMethod() {
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr;
}

void KeptCompositionInputMethod::Compose(const QString& shown) {
    context_->Compose(shown);
}

void KeptCompositionInputMethod::PressEnter() {
    context_->CommitShown();
}

void KeptCompositionInputMethod::PressEscape() {
    context_->Cancel();
}
