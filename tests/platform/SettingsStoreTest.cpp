/*
 * Checks that settings survive a round trip through storage, that a non-numeric value reads as the
 * fallback, and that outsiders cannot read the file. The first test expects ComPort and
 * LastFilePath to be unset when it starts, so nothing may write them before it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/ProcessObjects.h"
#include "platform/SettingsStore.h"

namespace {

TEST(SettingsStore, ReadsBackWhatWasWrittenInItsGroup) {
    SettingsStore& settings = ProcessObjects::Current().Settings();
    EXPECT_EQ(settings.ReadInt("ComPort", 1), 1);
    EXPECT_EQ(settings.ReadString("LastFilePath"), QString());

    settings.WriteInt("ComPort", 7);
    settings.WriteString("LastFilePath", QStringLiteral("/data/"));
    settings.WriteString("COM7", QStringLiteral("/dev/ttyUSB0"), QStringLiteral("Ports"));

    // A second store object has to find the values in storage, not in the first object's memory.
    SettingsStore reopened;
    EXPECT_EQ(reopened.ReadInt("ComPort", 1), 7);
    EXPECT_EQ(reopened.ReadString("LastFilePath"), QStringLiteral("/data/"));
    EXPECT_EQ(reopened.ReadString("COM7", {}, QStringLiteral("Ports")),
              QStringLiteral("/dev/ttyUSB0"));
    // COM7 was written under Ports, so a lookup that names no group must miss it.
    EXPECT_FALSE(reopened.Contains("COM7"));
    EXPECT_TRUE(reopened.FileName().contains(QStringLiteral("ZTR-5K")));
}

TEST(SettingsStore, ValueThatIsNotANumberReadsAsTheFallback) {
    SettingsStore& settings = ProcessObjects::Current().Settings();
    settings.WriteString("ComPort", QStringLiteral("COM3"));
    EXPECT_EQ(settings.ReadInt("ComPort", 1), 1);
}

TEST(SettingsStore, FileIsReadableByItsOwnerOnly) {
    SettingsStore& settings = ProcessObjects::Current().Settings();
    settings.WriteString("Protect", QStringLiteral("01:02"));
    const QFile::Permissions permissions = QFile::permissions(settings.FileName());
    EXPECT_EQ(
        permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
    // A missing file reports no permissions and would pass the check above.
    EXPECT_TRUE(permissions & QFile::ReadOwner);
}

}  // namespace
