#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <optional>

#include "app/OfferedScreens.h"
#include "core/Language.h"
#include "support/PdfPages.h"
#include "support/TestObjects.h"
#include "ui/CommonWindow.h"

namespace {

// The PDF keeps pictures JPEG-compressed, which moves a channel by about one step in 256 on
// average; a picture of another screen of the same size, even another tab of the same screen,
// lies more than ten steps away.
constexpr double kMostMeanDrift = 4.0;

// The guide the build made beside the program (and beside this test program), found the way
// Help finds it.
QString BuiltGuide() {
    test_objects::LoadShippedLanguage();
    CCommonWindow::SelectHelpFile(0);
    return CCommonWindow::FindUserGuide();
}

// Why the build could not make the guide, when it could not.
QString WhyNoGuide() {
    QFile reason(QStringLiteral(ZTR5K_GUIDE_FAILED));
    return reason.open(QIODevice::ReadOnly) ? QString::fromUtf8(reason.readAll())
                                            : QStringLiteral("no reason was left");
}

// The pictures the build took of the screens: they lie beside the reason file.
QDir Pictures() {
    return QDir(
        QFileInfo(QStringLiteral(ZTR5K_GUIDE_FAILED)).dir().filePath(QStringLiteral("pictures")));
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
    ASSERT_FALSE(guide.isEmpty()) << "no user's guide beside the program: "
                                  << WhyNoGuide().toStdString();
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

// How far a picture of the PDF strays from the picture the build took: the mean difference of
// a colour channel over all pixels; none for pictures of different sizes.
std::optional<double> MeanDrift(const QImage& held, const QImage& taken) {
    if (held.size() != taken.size()) {
        return std::nullopt;
    }
    const QImage a = held.convertToFormat(QImage::Format_RGB32);
    const QImage b = taken.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(left[x]) - qRed(right[x])) +
                   std::abs(qGreen(left[x]) - qGreen(right[x])) +
                   std::abs(qBlue(left[x]) - qBlue(right[x]));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Every picture the build took (each offered screen's, and the others the guide shows) is in the
// PDF with its own pixels, so no picture of one screen stands in for another's.
TEST(UserGuidePdf, HoldsThePictureOfEveryOfferedScreen) {
    const QString guide = BuiltGuide();
    ASSERT_FALSE(guide.isEmpty()) << WhyNoGuide().toStdString();
    const QList<QImage> held = PdfImages(guide);
    const QStringList taken = Pictures().entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const OfferedScreen& screen : kOfferedScreens) {
        const QString picture = QString::fromLatin1(screen.picture.data(),
                                                    static_cast<qsizetype>(screen.picture.size()));
        EXPECT_TRUE(taken.contains(picture)) << "no picture of " << screen.viewClass;
    }
    EXPECT_TRUE(taken.contains(QStringLiteral("main-window.png")));
    for (const QString& name : taken) {
        const QImage picture(Pictures().filePath(name));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        std::optional<double> nearest;
        for (const QImage& image : held) {
            const std::optional<double> drift = MeanDrift(image, picture);
            if (drift && (!nearest || *drift < *nearest)) {
                nearest = drift;
            }
        }
        ASSERT_TRUE(nearest.has_value()) << "no picture of the size of " << name.toStdString();
        EXPECT_LT(*nearest, kMostMeanDrift)
            << name.toStdString() << " is not in the guide as it was taken";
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
