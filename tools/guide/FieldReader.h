#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "FileButtonProbe.h"
#include "RangeProbe.h"

class BuildStepFileDialogs;
class BuildStepPresenter;
class CMyFlexGrid;
class CMySpin;
class QLineEdit;
class QWidget;

// Reads what a technician meets on a screen, in the order Tab visits it: every shown control
// with its label as the screen shows it, its kind, and what it takes (an edit's length limit in
// bytes and the characters its filter takes, the numbers it keeps, every choice of a list, the
// steps of a spin, a grid's columns). Hidden controls, and the buttons that carry out commands,
// are left out.
//
// Each field becomes one JSON object: "label", "group" (the group box around it, if any),
// "kind" (edit, shown, list, check box, list box, grid column), and as they apply "takes",
// "limit" (bytes), "range" (the numbers a number field keeps, RangeProbe), "choices" (texts),
// "steps" (the texts a spin steps through), "enabled". A grid column is read from the editor
// Enter opens on its cells; "varies" says that its choices differ from row to row. A shown-only
// field that the button right after it fills from a file has "set by" (FileButtonProbe).
class FieldReader {
public:
    // The boxes the program shows while a field is probed are read from the presenter, and the
    // file choosers a button opens from the file dialogs.
    FieldReader(BuildStepPresenter& boxes, BuildStepFileDialogs& files)
        : ranges_(boxes), fileButtons_(boxes, files) {}

    // The fields of the form as it is shown now (one tab of a tabbed screen).
    QJsonArray Read(QWidget& form);
    // What went wrong while reading: a field that could not be given its value back.
    const QStringList& Problems() const { return problems_; }

private:
    QJsonObject ReadControl(QWidget& form, QWidget& control, bool stepSpins = true);
    QJsonObject ReadEdit(QWidget& form, QLineEdit& edit, bool stepSpins);
    void ReadGrid(QWidget& form, CMyFlexGrid& grid, QJsonArray& fields);
    QJsonObject ReadColumnEditors(QWidget& form, CMyFlexGrid& grid, int column);
    QJsonObject FindEditRange(QWidget& form, QLineEdit& edit);
    QJsonObject ReadSpinStepsFromANumber(QWidget& form, CMySpin& spin, QLineEdit& edit, int lowest);
    QJsonObject FindColumnRange(CMyFlexGrid& grid, int row, int column);

    RangeProbe ranges_;
    FileButtonProbe fileButtons_;
    QStringList problems_;
    bool readingGrid_ = false;  // the control read is a grid's editor
};
