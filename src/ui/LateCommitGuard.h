#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>

class QWidget;

// The input method's own commit of a composition that a field has taken already. Asked to commit
// or to drop its composition as the focus leaves a field, some input methods (ibus with mozc) send
// a commit of the same text a moment later, whatever the field did with it; it goes to whatever
// has the focus by then: another field, a cell, the same field again or the Save As box's file
// name. That commit is dropped, wherever it goes, while it can still be that repeat: the same
// text with no composition shown, in the moments after the field asked. Other input methods never
// send it, so the same text committed later is the user's own (a word picked from the input
// method's clipboard list, a full-width digit typed again) and passes, as does anything the input
// method sends first (a new composition shown, another text committed): it has gone on to the
// user's next typing.
class CLateCommitGuard final : public QObject {
    Q_OBJECT

public:
    // How long after the field asked the input method's repeat may arrive: ibus with mozc sends
    // it 0.1 to 0.8 s later, and the program may be busy for a moment as it comes.
    static constexpr std::chrono::milliseconds kRepeatWindow{1500};

    // Drops the input method's next commit of the text, if it comes on its own within the
    // window from now; the field's window owns the guard until then.
    static void Await(QWidget& field, const QString& committed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CLateCommitGuard(QObject& owner, QString committed, std::uint32_t askedAt);

    // Whether the window for the repeat has passed.
    bool Expired() const;
    void End();

    QString committed_;
    // The program clock's tick when the field asked the input method.
    std::uint32_t askedAt_;
    bool done_ = false;
};
