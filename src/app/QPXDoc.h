#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class FormView;

// The one document all open screens share. It holds no data (the data is the process-wide radio
// memory image); it only knows its screens, in the order they were opened. When its last screen
// goes it deletes itself, and the next screen opened gets a new one.
class CQPXDoc final : public QObject {
    Q_OBJECT

public:
    explicit CQPXDoc(QObject* parent = nullptr);

    void AddView(FormView* view);
    // The live screens, in opening order.
    std::vector<FormView*> Views() const;
    bool HasViews() const { return !Views().empty(); }

private:
    void OnViewGone(QObject* gone);

    // Held as objects: a screen being destroyed is no longer a FormView when it reports going.
    std::vector<QPointer<QObject>> views_;
};
