#pragma once

#include <QString>

#include <memory>

// A Japanese input method that keeps its composition when the focus leaves the field it composes
// in, as ibus with mozc does: the composition ends only by the user's Enter or Esc, or when the
// program resets the input method (it drops it); asked to commit, it commits nothing. Kept, it
// shows up again in the next field that takes the input method, where the user's Enter commits it.
// While it exists it is the application's input method.
class KeptCompositionInputMethod {
public:
    KeptCompositionInputMethod();
    ~KeptCompositionInputMethod();
    KeptCompositionInputMethod(const KeptCompositionInputMethod&) = delete;
    KeptCompositionInputMethod& operator=(const KeptCompositionInputMethod&) = delete;

    // The user has typed what the composition now shows (kana, say), in the field with the focus.
    void Compose(const QString& shown);
    // The user's Enter commits the composition shown, into the field with the focus.
    void PressEnter();
    // The user's Esc cancels the composition.
    void PressEscape();

private:
    class Context;
    std::unique_ptr<Context> context_;
};
