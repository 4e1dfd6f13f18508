#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BuildStepPresenter;
class QLineEdit;

// Finds the numbers a number field keeps, as a user would: types a number past each end of what
// its filter lets through, stores it as leaving the field does, and reads back what the screen
// kept; a field that refuses such a number with a message is searched by halves for its end.
// The field's own value is put back after, and the messages the probing brought are forgotten.
class RangeProbe {
public:
    // How one field is reached: open gives the edit ready for typing (null when it does not
    // open), store stores what was typed, shown reads back what the screen then shows.
    struct Field {
        std::function<QLineEdit*()> open;
        std::function<void()> store;
        std::function<QString()> shown;
    };

    explicit RangeProbe(BuildStepPresenter& boxes) : boxes_(boxes) {}

    // "lowest" and "highest", and "refused" when a number outside is refused with a message
    // rather than brought into range; "zero" and "empty" with the word the field shows for a 0
    // or an empty text that it takes as a word (OFF) rather than as a number; empty when the
    // field kept no number. A field whose own value could not be put back is named in problems.
    QJsonObject Find(const Field& field, const QString& name, QStringList& problems);

    // Types the text into the field and stores it, as a user would; boxes it brings are forgotten.
    void Store(const Field& field, const QString& text) { Try(field, text); }

    // The whole number a field's text holds, blanks around it allowed; none for anything else.
    static std::optional<int> NumberIn(const QString& text);

private:
    struct Tried {
        std::optional<int> typed;  // the number the field held before the store
        std::optional<int> kept;   // the number the field shows after the store
        bool refused = false;      // a message refused what was typed
        QString shown;             // what the field shows after the store
    };

    // The word the field shows for what was typed, when it shows neither a number nor nothing.
    static QString WordFor(const Tried& tried);

    Tried Try(const Field& field, const QString& typed);
    // The end of the range between a number the field keeps and one it does not.
    int Search(const Field& field, int kept, int notKept);

    BuildStepPresenter& boxes_;
    bool anyRefused_ = false;
};
