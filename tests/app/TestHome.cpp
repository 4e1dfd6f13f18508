#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// The start-up makes the data folder inside the user's documents; these tests give it a home of
// their own, with an empty documents folder, for the whole run.
class TestHomeEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<QTemporaryDir>();
        previousHome_ = qgetenv("HOME");
        QDir(home_->path()).mkpath(QStringLiteral("Documents"));
        qputenv("HOME", home_->path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("HOME", previousHome_);
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    QByteArray previousHome_;
};

[[maybe_unused]] testing::Environment* const kTestHome =
    testing::AddGlobalTestEnvironment(new TestHomeEnvironment);

}  // namespace
