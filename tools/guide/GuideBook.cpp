// Typesets the user's guide: reads its Markdown source, puts the screen pictures in, and writes
// the PDF file that Help opens. Qt lays the text out; no other tool is needed at build time.
//
//   ztr5k_guide_pdf SOURCE.md PICTURE_FOLDER OUTPUT.pdf [FONT_CONFIGURATION]
//
// Given a font configuration (the build gives its own, GuideFonts.conf.in), it reads no other.
// Pictures are named in the source by their file name in PICTURE_FOLDER; the tables of fields
// are built from PICTURE_FOLDER/fields.json, what the screens showed (FieldTables). Chapters
// (second-level headings) that show a screen start on a new page; every page carries its number at
// the foot.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

#include "FieldTables.h"
#include "FontConfiguration.h"
#include "NamedFonts.h"
#include "OwnGlyphs.h"

namespace {

constexpr int kSourceArgument = 1;
constexpr int kPictureFolderArgument = 2;
constexpr int kOutputArgument = 3;
constexpr int kFontConfigurationArgument = 4;
constexpr int kLeastArgumentCount = 4;
constexpr int kMostArgumentCount = 5;
constexpr int kFailed = 1;

const QString kTitle = QStringLiteral("ZTR-5K User's Guide");
// The layout works in the screen's pixels, so a picture prints at a fixed part of its screen size
// and only ever shrinks (the PDF keeps all of its pixels); text and rules stay vector graphics.
constexpr int kResolution = 96;
constexpr double kPictureScale = 0.75;  // screen pictures print at this part of screen size
constexpr double kBodyPointSize = 9.5;
constexpr double kMarginMm = 16;
constexpr double kFootHeightShare = 0.03;  // of the printable height, for the page number
constexpr int kChapterHeadingLevel = 2;
constexpr double kTableBorder = 1;
constexpr double kTableCellPadding = 3;

QString ReadUtf8(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

// The fields the picture step read on the screens.
bool ReadFields(const QString& folder, QJsonObject& readings, QTextStream& errors) {
    QFile file(folder + QStringLiteral("/fields.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        errors << "cannot read " << file.fileName() << '\n';
        return false;
    }
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject()) {
        errors << file.fileName() << ": " << parsed.errorString() << '\n';
        return false;
    }
    readings = document.object();
    return true;
}

// Names each problem found in the guide; true when there is none.
bool NoProblems(const QString& sourcePath, const QStringList& problems, QTextStream& errors) {
    for (const QString& problem : problems) {
        errors << sourcePath << ": " << problem << '\n';
    }
    return problems.isEmpty();
}

bool IsChapterHeading(const QTextBlock& block) {
    return block.blockFormat().headingLevel() == kChapterHeadingLevel;
}

bool HasPicture(const QTextBlock& block) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().isImageFormat()) {
            return true;
        }
    }
    return false;
}

// Whether the chapter that starts at this heading shows a screen.
bool ChapterHasPicture(QTextBlock heading) {
    for (QTextBlock block = heading.next(); block.isValid() && !IsChapterHeading(block);
         block = block.next()) {
        if (HasPicture(block)) {
            return true;
        }
    }
    return false;
}

// Markdown knows no page break: every chapter that shows a screen starts a page of its own, so a
// screen's picture and its table of fields stay together; the short chapters run on.
void BreakPagesBeforeScreenChapters(QTextDocument& document) {
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsChapterHeading(block) && block != document.begin() && ChapterHasPicture(block)) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
}

// Loads every picture the text names and sizes it to print at a fixed part of its screen size,
// never wider than the text.
bool PlacePictures(QTextDocument& document, const QString& folder, double textWidth,
                   QTextStream& errors) {
    struct Placement {
        int position;
        QTextImageFormat format;
    };
    std::vector<Placement> placements;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (piece.charFormat().isImageFormat()) {
                placements.push_back({piece.position(), piece.charFormat().toImageFormat()});
            }
        }
    }
    for (Placement& placement : placements) {
        const QString name = placement.format.name();
        const QImage picture(folder + QLatin1Char('/') + name);
        if (picture.isNull()) {
            errors << "no picture " << name << " in " << folder << '\n';
            return false;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        const double width = std::min(picture.width() * kPictureScale, textWidth);
        placement.format.setWidth(width);
        placement.format.setHeight(width * picture.height() / picture.width());
        QTextCursor cursor(&document);
        cursor.setPosition(placement.position);
        cursor.setPosition(placement.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(placement.format);
    }
    return true;
}

// Tables of fields get thin rules and room around their texts.
void RuleTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(kTableBorder);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellPadding(kTableCellPadding);
            format.setCellSpacing(0);
            format.setHeaderRowCount(1);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
        }
    }
}

void PrintPages(QTextDocument& document, QPdfWriter& writer, double pageHeight, double footHeight) {
    QPainter painter(&writer);
    const double width = document.pageSize().width();
    const int pages = document.pageCount();
    QFont footFont = document.defaultFont();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -page * pageHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * pageHeight, width, pageHeight);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footFont);
        painter.drawText(QRectF(0, pageHeight, width, footHeight), Qt::AlignCenter,
                         QStringLiteral("%1 \u2013 %2").arg(kTitle).arg(page + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QTextStream errors(stderr);
    if (argc < kLeastArgumentCount || argc > kMostArgumentCount) {
        errors << "usage: ztr5k_guide_pdf SOURCE.md PICTURE_FOLDER OUTPUT.pdf "
                  "[FONT_CONFIGURATION]\n";
        return kFailed;
    }
    if (argc > kFontConfigurationArgument) {
        FontConfiguration::UseOnly(QString::fromLocal8Bit(argv[kFontConfigurationArgument]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    bool read = false;
    const QString sourcePath = QString::fromLocal8Bit(argv[kSourceArgument]);
    const QString written = ReadUtf8(sourcePath, read);
    if (!read) {
        errors << "cannot read " << sourcePath << '\n';
        return kFailed;
    }
    const QString pictures = QString::fromLocal8Bit(argv[kPictureFolderArgument]);
    QJsonObject readings;
    if (!ReadFields(pictures, readings, errors)) {
        return kFailed;
    }
    QStringList problems;
    const QString source = FieldTables(readings).Expand(written, problems);
    if (!NoProblems(sourcePath, problems, errors)) {
        return kFailed;
    }
    const QString output = QString::fromLocal8Bit(argv[kOutputArgument]);
    QPdfWriter writer(output);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(kTitle);
    writer.setCreator(QStringLiteral("ZTR-5K"));

    const QRectF printable = writer.pageLayout().paintRectPixels(kResolution);
    const double footHeight = printable.height() * kFootHeightShare;
    const double pageHeight = printable.height() - footHeight;

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(NamedFonts::Text(kBodyPointSize));
    document.setMarkdown(source, QTextDocument::MarkdownDialectGitHub);
    NamedFonts::NameCodeFaces(document);
    document.setMetaInformation(QTextDocument::DocumentTitle, kTitle);
    BreakPagesBeforeScreenChapters(document);
    RuleTables(document);
    if (!PlacePictures(document, pictures, printable.width(), errors)) {
        return kFailed;
    }
    document.setPageSize(QSizeF(printable.width(), pageHeight));
    OwnGlyphs::Give(document, problems);
    NamedFonts::Check(document, problems);
    if (!NoProblems(sourcePath, problems, errors)) {
        return kFailed;
    }
    PrintPages(document, writer, pageHeight, footHeight);
    return 0;
}
