#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/ProcessObjects.h"

// What a file benchmark runs on: the program's objects with the English texts, a data set the
// benchmark fills in, and a temporary folder for the file it writes and reads back.
class BenchDataSet {
public:
    using Fill = void (*)();

    // fill makes the data set once the objects are there; fileName names the file in the folder.
    BenchDataSet(const QString& fileName, Fill fill);

    const QString& Path() const { return path_; }

private:
    ProcessObjects objects_;
    QTemporaryDir folder_;
    QString path_;
};
