#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "core/Language.h"
#include "support/PdfPages.h"
#include "support/TestObjects.h"
#include "ui/CommonWindow.h"

namespace {

// The guide the build made beside the program (and beside this test program), found the way
// Help finds it.
QString BuiltGuide() {
    test_objects::LoadShippedLanguage();
    CCommonWindow::SelectHelpFile(0);
    return CCommonWindow::FindUserGuide();
}

QByteArray Digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(UserGuidePdf, LiesBesideTheProgramAndInItsUsersGuideFolder) {
    const QString guide = BuiltGuide();
    ASSERT_FALSE(guide.isEmpty()) << "no user's guide beside the program";
    const QDir programFolder(QCoreApplication::applicationDirPath());
    EXPECT_EQ(guide, programFolder.filePath(CLanguage::Instance().HelpFileName()));
    const QString copy = programFolder.filePath(QStringLiteral("Users Guide/") +
                                                CLanguage::Instance().HelpFileName());
    EXPECT_EQ(Digest(copy), Digest(guide));
    EXPECT_FALSE(Digest(guide).isEmpty());
}

TEST(UserGuidePdf, NamesItsTitleAndEveryOfferedScreen) {
    const QString guide = BuiltGuide();
    ASSERT_FALSE(guide.isEmpty());
    // Lines and columns of the layout do not matter, only the words in their order.
    const QString text = PdfPages(guide).join(QLatin1Char(' ')).simplified();
    ASSERT_FALSE(text.isEmpty());
    for (const char* name :
         {"ZTR-5K User's Guide", "Channel Information", "Channel Edit", "Optional Features",
          "Key Assignment", "Key Image", "NXDN", "Encryption", "Simple Operation",
          "Radio Information", "Communication Port"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    }
}

TEST(UserGuidePdf, StaysUnderFortyPages) {
    const QString guide = BuiltGuide();
    ASSERT_FALSE(guide.isEmpty());
    const int pages = PdfPageCount(guide);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, 40);
    EXPECT_EQ(PdfPages(guide).size(), pages);
}

}  // namespace
