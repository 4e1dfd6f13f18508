#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>
#include <utility>

class BuildStepFileDialogs;
class BuildStepPresenter;
class QAbstractButton;
class QLineEdit;
class QWidget;

// Reads what a button fills a shown-only field with from a file, as a user meets it: presses the
// button, reads the file types its chooser offers, and answers the chooser with files the button
// cannot use (one of the offered type that holds nothing of it, one named with another
// extension, ones with ever longer names) to read the messages it refuses them with and the
// longest name it takes. Every file is refused, so nothing is stored; the boxes the probing
// brought are forgotten.
class FileButtonProbe {
public:
    FileButtonProbe(BuildStepPresenter& boxes, BuildStepFileDialogs& files)
        : boxes_(boxes), files_(files) {}

    // "button" (its text, or "folder" for the folder icon), "place" ("under" or "beside" the
    // field), "files" (what the chooser offers), "refusals" (each a "file", what the refused
    // file was as the guide names it, and the "message" it brought) and, where a long name is
    // refused, "longest name" (the most "letters" and the most "full-width" characters a name
    // before its extension takes, and the "message" one more brings); empty when the button
    // opens no file chooser. A probe file the button did not refuse is named in problems.
    QJsonObject Read(QWidget& form, QLineEdit& field, QAbstractButton& button,
                     QStringList& problems);

private:
    // The button probed, the field it fills, and the files it is answered with.
    struct Target {
        QWidget& form;
        QLineEdit& field;
        QAbstractButton& button;
        QString folder;
        QString extension;  // the offered one (".bmp")
    };

    // The message the button refuses the file with; empty when it shows none.
    QString RefusalOf(QAbstractButton& button, const QString& path);
    // The message for a probe file of that name (the extension included) in the target's
    // folder; empty when none. A probe file the field took is named in problems.
    QString RefusalOfProbe(const Target& target, const QString& name, QStringList& problems);
    // The most characters of that kind a name before the extension takes, and the message one
    // more brings; none when every name up to the longest probed brings the same message.
    std::optional<std::pair<qsizetype, QString>> LongestName(const Target& target, QChar character,
                                                             QStringList& problems);

    BuildStepPresenter& boxes_;
    BuildStepFileDialogs& files_;
};
