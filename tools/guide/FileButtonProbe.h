#pragma once

#include <QJsonObject>
#include <QStringList>

class BuildStepFileDialogs;
class BuildStepPresenter;
class QAbstractButton;
class QLineEdit;
class QWidget;

// Reads what a button fills a shown-only field with from a file, as a user meets it: presses the
// button, reads the file types its chooser offers, and answers the chooser with files the button
// cannot use (one of the offered type that holds nothing of it, one with a long name) to read the
// messages it refuses them with. Every file is refused, so nothing is stored; the boxes the
// probing brought are forgotten.
class FileButtonProbe {
public:
    FileButtonProbe(BuildStepPresenter& boxes, BuildStepFileDialogs& files)
        : boxes_(boxes), files_(files) {}

    // "button" (its text, or "folder" for the folder icon), "place" ("under" or "beside" the
    // field), "files" (what the chooser offers) and "refusals" (each a "file" and the "message"
    // it brought); empty when the button opens no file chooser. A probe file the button did not
    // refuse is named in problems.
    QJsonObject Read(QWidget& form, QLineEdit& field, QAbstractButton& button,
                     QStringList& problems);

private:
    // The message the button refuses the file with; empty when it shows none.
    QString RefusalOf(QAbstractButton& button, const QString& path);

    BuildStepPresenter& boxes_;
    BuildStepFileDialogs& files_;
};
