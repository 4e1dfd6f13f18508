/*
 * Tracks the open screens through guarded pointers and schedules its own deletion once a destroyed
 * signal leaves none.
 */
#include "app/QPXDoc.h"

#include "platform/FormView.h"

CQPXDoc::CQPXDoc(QObject* parent) : QObject(parent) {}

void CQPXDoc::AddView(FormView* view) {
    views_.emplace_back(view);
    connect(view, &QObject::destroyed, this, &CQPXDoc::OnViewGone);
}

std::vector<FormView*> CQPXDoc::Views() const {
    std::vector<FormView*> views;
    for (const QPointer<QObject>& view : views_) {
        if (auto* form = qobject_cast<FormView*>(view.data())) {
            views.push_back(form);
        }
    }
    return views;
}

void CQPXDoc::OnViewGone(QObject* gone) {
    std::erase_if(views_, [gone](const QPointer<QObject>& view) {
        // Null entries go too, since a QPointer may already read null when its object emits
        // destroyed.
        return view.isNull() || view.data() == gone;
    });
    if (views_.empty()) {
        deleteLater();
    }
}
