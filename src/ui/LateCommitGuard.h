#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The input method's own commit of a composition that a field has taken already. Asked to commit
// or to drop its composition as the focus leaves a field, some input methods (ibus with mozc) send
// a commit of the same text a moment later, whatever the field did with it; it goes to whatever
// has the focus by then: another field, a cell, or the same field again. That commit is dropped,
// wherever it goes. Anything else the input method sends first (a new composition shown, another
// text committed) means it has gone on to the user's next typing, which passes as it comes.
class CLateCommitGuard final : public QObject {
    Q_OBJECT

public:
    // Drops the input method's next commit of the text, if it comes on its own; the field's
    // window owns the guard until then.
    static void Await(QWidget& field, const QString& committed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CLateCommitGuard(QObject& owner, QString committed);

    void End();

    QString committed_;
    bool done_ = false;
};
