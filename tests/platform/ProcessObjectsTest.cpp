/*
 * Checks the set of objects that live as long as the process: one set may exist at a time, it is
 * reached through a static accessor, and it destroys its objects in the reverse order of their
 * creation. Recorders write their names to a shared log as they die, which makes that order
 * visible.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ProcessObjects.h"
#include "support/TestObjects.h"

namespace {

// Records its own destruction, so the order can be checked.
class Recorder {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Recorder() { log_.push_back(name_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    const std::string& Name() const { return name_; }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A distinct type with the same behaviour, used to check that lookup goes by the type named at
// creation and not by base class.
class OtherRecorder : public Recorder {
    using Recorder::Recorder;
};

TEST(ProcessObjects, DestroysInReverseOrderAndFindsEachInstance) {
    // The test main's set is current; this test needs one of its own.
    test_objects::EndTest();
    // Declared outside the block because the recorders write to it from their destructors.
    std::vector<std::string> destroyed;
    {
        ProcessObjects objects({QStringLiteral("ztr5k"), QStringLiteral("file=x.dat")});
        EXPECT_TRUE(ProcessObjects::Exists());
        EXPECT_EQ(&ProcessObjects::Current(), &objects);
        EXPECT_THROW(ProcessObjects({}), std::logic_error);

        objects.Create<Recorder>(destroyed, "first");
        objects.Create<OtherRecorder>(destroyed, "other");
        objects.Create<Recorder>(destroyed, "second");
        EXPECT_EQ(objects.Get<Recorder>().Name(), "first");
        // The index counts objects of one type only: "second" was created third but is number 1
        // among the Recorders.
        EXPECT_EQ(objects.Get<Recorder>(1).Name(), "second");
        EXPECT_EQ(objects.Get<OtherRecorder>().Name(), "other");
        EXPECT_THROW(objects.Get<Recorder>(2), std::logic_error);
        EXPECT_EQ(objects.Arguments().at(1), QStringLiteral("file=x.dat"));
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second", "other", "first"}));
    EXPECT_FALSE(ProcessObjects::Exists());
    EXPECT_THROW(ProcessObjects::Current(), std::logic_error);
    test_objects::BeginTest();
}

}  // namespace
