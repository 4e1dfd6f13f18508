#pragma once

#include <QString>

#include <chrono>
#include <memory>

// A Japanese input method in the platform's place. The user composes in the field with the focus,
// and Enter commits the composition there; Esc cancels it. When the program asks it to commit or to
// drop (reset) its composition, as a field is left, it answers as one of the input methods on
// Linux does. While it exists it is the application's input method.
class TestInputMethod {
public:
    enum class Answer {
        // It keeps its composition: asked to commit, it commits nothing, and a reset drops the
        // composition. Kept, the composition shows up again in the next field that takes the input
        // method, where the user's Enter commits it.
        kKeepsTheComposition,
        // As fcitx5, or ibus with anthy: asked to commit, the platform commits the text shown into
        // the field with the focus at once, and a reset drops the composition; it never commits
        // anything later.
        kCommitsItAtOnce,
        // Asked to commit or to reset, it commits the text it shows itself, a moment later, to
        // whatever has the focus then.
        kCommitsItLater,
        // As ibus with mozc: asked to commit, the platform commits the text shown into the field
        // with the focus at once, and the input method commits it again itself a moment later, to
        // whatever has the focus then; a reset too has it commit the text a moment later.
        kCommitsItNowAndAgainLater,
    };

    // An input method that commits later does so that long after the program asked, on the
    // program's (virtual) clock.
    explicit TestInputMethod(Answer answer = Answer::kKeepsTheComposition,
                             std::chrono::milliseconds lateBy = {});
    ~TestInputMethod();
    TestInputMethod(const TestInputMethod&) = delete;
    TestInputMethod& operator=(const TestInputMethod&) = delete;

    // The user has typed what the composition now shows (kana, say), in the field with the focus.
    void Compose(const QString& shown);
    // The user's Enter commits the composition shown, into the field with the focus.
    void PressEnter();
    // The user's Esc cancels the composition.
    void PressEscape();
    // Text committed with no composition shown, into the field with the focus: a word the user
    // picks from the input method's clipboard list, or a key typed in its Wide Latin mode.
    void CommitWithoutComposing(const QString& text);

private:
    class Context;
    std::unique_ptr<Context> context_;
};
