#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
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

// What a Japanese input method types on Linux and on Windows for the same character of the
// radio's set, in the order chapter 12 lists them. A text font draws the em dash and the
// horizontal bar alike; every other pair differs in shape or in width.
struct TypedForms {
    char16_t onLinux;
    char16_t onWindows;
    bool drawnApart;
};
constexpr TypedForms kTypedForms[] = {
    {u'\u301C', u'\uFF5E', true},  {u'\u2212', u'\uFF0D', true}, {u'\u2016', u'\u2225', true},
    {u'\u00A2', u'\uFFE0', true},  {u'\u00A3', u'\uFFE1', true}, {u'\u00AC', u'\uFFE2', true},
    {u'\u2014', u'\u2015', false},
};
constexpr qsizetype kFormCount = std::size(kTypedForms);

// Where the words of the PDF run as those words; -1 where they never do.
qsizetype FindWords(const QList<PdfWord>& words, const QStringList& run) {
    for (qsizetype at = 0; at + run.size() <= words.size(); ++at) {
        bool same = true;
        for (qsizetype index = 0; same && index < run.size(); ++index) {
            same = words[at + index].text == run[index];
        }
        if (same) {
            return at;
        }
    }
    return -1;
}

constexpr int kGlyphDotsPerInch = 600;
constexpr int kInkGrey = 128;  // darker is ink

// The ink of a word's box, cut to the ink itself, so that the same glyph gives the same picture
// wherever it stands.
QImage Ink(const QString& guide, const PdfWord& word) {
    const QImage part = PdfPageArea(guide, word.page, word.box, kGlyphDotsPerInch)
                            .convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (part.constScanLine(y)[x] < kInkGrey) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return part.copy(ink);
}

// The share of the pixels inked in either picture that only one of them inks: about 0 for one
// glyph drawn twice, far more for two glyphs.
double InkDifference(const QImage& one, const QImage& other) {
    const int width = std::max(one.width(), other.width());
    const int height = std::max(one.height(), other.height());
    const auto inked = [](const QImage& image, int x, int y) {
        return x < image.width() && y < image.height() && image.constScanLine(y)[x] < kInkGrey;
    };
    int either = 0;
    int onlyOne = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool first = inked(one, x, y);
            const bool second = inked(other, x, y);
            either += first || second ? 1 : 0;
            onlyOne += first != second ? 1 : 0;
        }
    }
    return either == 0 ? 0 : static_cast<double>(onlyOne) / either;
}

// Each form is drawn as its own glyph and gives back its own character to a search or a copy:
// the first pair, which the sentence is about, is the one the Japanese fonts draw alike.
constexpr double kLeastGlyphDifference = 0.3;

void ExpectFormsApart(const QString& guide) {
    const QList<PdfWord> words = PdfWords(guide);
    const QStringList before{QStringLiteral("Linux"), QStringLiteral("types")};
    const QStringList between{QStringLiteral("where"), QStringLiteral("one"), QStringLiteral("on"),
                              QStringLiteral("Windows"), QStringLiteral("types")};
    const qsizetype onLinux = FindWords(words, before) + before.size();
    const qsizetype onWindows = onLinux + kFormCount + between.size();
    ASSERT_GE(onLinux, before.size()) << "no sentence on the forms typed on Linux";
    ASSERT_LT(onWindows + kFormCount, words.size());
    ASSERT_EQ(FindWords(words.mid(onLinux + kFormCount, between.size()), between), 0);
    for (qsizetype index = 0; index < kFormCount; ++index) {
        const TypedForms& forms = kTypedForms[index];
        const PdfWord& linuxForm = words[onLinux + index];
        const PdfWord& windowsForm = words[onWindows + index];
        SCOPED_TRACE(linuxForm.text.toStdString());
        EXPECT_EQ(linuxForm.text, QString(QChar(forms.onLinux)));
        // The list ends the clause.
        EXPECT_EQ(QString(windowsForm.text).remove(QLatin1Char(';')),
                  QString(QChar(forms.onWindows)));
        if (forms.drawnApart) {
            const QImage linuxInk = Ink(guide, linuxForm);
            const QImage windowsInk = Ink(guide, windowsForm);
            ASSERT_FALSE(linuxInk.isNull());
            ASSERT_FALSE(windowsInk.isNull());
            EXPECT_GT(InkDifference(linuxInk, windowsInk), kLeastGlyphDifference);
        }
    }
}

TEST(UserGuidePdf, ShowsAndGivesBackTheLinuxAndWindowsFormsApart) {
    const QString guide = BuiltGuide();
    ASSERT_FALSE(guide.isEmpty()) << WhyNoGuide().toStdString();
    ExpectFormsApart(guide);
}

// A Japanese desktop's font configuration that prefers another installed font than the set-up's
// for Japanese text and for the sans-serif and fixed-pitch faces, as a desktop prefers the IPA
// fonts that come with a Japanese input method where they are installed. Droid Sans Fallback,
// which the set-up installs, stands in for them, so the test runs on any machine set up for the
// build.
constexpr char kDesktopPreferringAnotherFont[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <test name="lang" compare="contains"><string>ja</string></test>
    <edit name="family" mode="prepend"><string>Droid Sans Fallback</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>Droid Sans Fallback</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Droid Sans Fallback</family></prefer></alias>
</fontconfig>
)";

// Far longer than either step takes, as the build's own limit for a step.
constexpr int kMostStepMs = 600000;
constexpr int kPageDotsPerInch = 36;

// Runs one of the guide's steps as the build runs it, on the desktop given: empty when it
// succeeded, else what it said.
QString RunStep(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& desktop) {
    QProcess step;
    step.setProcessEnvironment(desktop);
    step.start(program, arguments);
    if (!step.waitForFinished(kMostStepMs)) {
        step.kill();
        step.waitForFinished();
        return program + QStringLiteral(" did not end");
    }
    const QString said = QString::fromUtf8(step.readAllStandardError());
    return step.exitStatus() == QProcess::NormalExit && step.exitCode() == 0
               ? QString()
               : said + QStringLiteral("(exit %1)").arg(step.exitCode());
}

QImage Page(const QString& guide, int page) {
    return PdfPageArea(guide, page, QRectF(QPointF(), PdfPageSize(guide)), kPageDotsPerInch)
        .convertToFormat(QImage::Format_RGB32);
}

// The pictures and the PDF that the build's steps make on a Japanese desktop that prefers another
// installed font are those the build made: the steps set the screens and the guide in the fonts of
// the set-up, whatever the desktop prefers, and each pair of chapter 12 stays apart.
TEST(UserGuidePdf, ComesOutTheSameWhicheverFontTheDesktopPrefers) {
    const QString fontConfig = QStringLiteral(ZTR5K_GUIDE_FONT_CONFIG);
    if (fontConfig.isEmpty()) {
        GTEST_SKIP() << "the build takes the machine's fonts: no package manager named the files "
                        "of the set-up's font packages";
    }
    const QString built = BuiltGuide();
    ASSERT_FALSE(built.isEmpty()) << WhyNoGuide().toStdString();
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString desktopConfig = folder.filePath(QStringLiteral("desktop.conf"));
    {
        QFile file(desktopConfig);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDesktopPreferringAnotherFont);
    }
    QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    desktop.insert(QStringLiteral("FONTCONFIG_FILE"), desktopConfig);
    desktop.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    desktop.insert(QStringLiteral("FC_LANG"), QStringLiteral("ja"));
    // As the build runs its steps: the leak report would be filled by Qt's own caches at exit.
    desktop.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    const QString pictures = folder.filePath(QStringLiteral("pictures"));
    const QString guide = folder.filePath(QStringLiteral("guide.pdf"));
    ASSERT_EQ(RunStep(QStringLiteral(ZTR5K_GUIDE_SHOTS),
                      {QCoreApplication::applicationDirPath(), pictures, fontConfig}, desktop),
              QString());
    ASSERT_EQ(RunStep(QStringLiteral(ZTR5K_GUIDE_PDF),
                      {QStringLiteral(ZTR5K_GUIDE_SOURCE), pictures, guide, fontConfig}, desktop),
              QString());

    for (const QString& name : Pictures().entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QImage taken(QDir(pictures).filePath(name));
        EXPECT_EQ(taken.convertToFormat(QImage::Format_RGB32),
                  QImage(Pictures().filePath(name)).convertToFormat(QImage::Format_RGB32))
            << name.toStdString() << " differs from the build's";
    }
    EXPECT_EQ(PdfFonts(guide), PdfFonts(built));
    const int pages = PdfPageCount(built);
    ASSERT_EQ(PdfPageCount(guide), pages);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(Page(guide, page), Page(built, page)) << "page " << page;
    }
    ExpectFormsApart(guide);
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
