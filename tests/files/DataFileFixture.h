#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "model/Memory.h"
#include "support/TestObjects.h"

namespace files_test {

using Bytes = std::vector<std::uint8_t>;

// A new data set in the image, its snapshot taken, and the data folder in the test's own folder.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory::Instance().InitDefaults(true);
        CDataFile::Instance().TakeSnapshot();
        CDataFileNames::Instance().SetDataFolder(Folder());
    }

    static QString Folder() { return QDir(test_objects::TemporaryFolder()).path() + '/'; }
    static QString PathOf(const QString& name) { return Folder() + name; }

    static Bytes ReadBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray content = file.readAll();
        return Bytes(content.begin(), content.end());
    }

    static QString WriteBytes(const QString& name, const Bytes& bytes) {
        return test_objects::WriteTemporaryFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // Saves the edit image as a data file and answers its bytes.
    static Bytes SavedFile(const QString& name = QStringLiteral("saved.dat")) {
        QString error;
        EXPECT_EQ(CDataFile::Instance().WriteDataFile(PathOf(name), error), CDataFile::kResultOk);
        return ReadBytes(PathOf(name));
    }

    // The same, protected by the program's own data-file password setting, which is off again
    // afterwards.
    static Bytes SavedProtectedFile(const QString& name, const std::string& password) {
        CDataFilePassword& settings = CDataFileNames::Instance().PasswordSettings();
        settings.SetPassword(password);
        settings.SetDataFileProtected(true);
        Bytes file = SavedFile(name);
        settings.SetDataFileProtected(false);
        return file;
    }
};

}  // namespace files_test
