/*
 * Reads facts out of PDF files by running command-line tools (pdftotext, pdfinfo, pdffonts,
 * pdfimages, pdftoppm) and parsing what they print or the picture files they write. Every function
 * goes through Run, whose empty result on failure becomes the empty list, zero or null value the
 * caller gets. Nothing is kept between calls, so each one starts its tool anew.
 */
#include "support/PdfPages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

constexpr int kTimeoutMs = 30000;

// Blocks until the program ends. A program that cannot start, runs past the time-out or exits with
// an error gives an empty string, the same as one that prints nothing.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kTimeoutMs) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// The closing "-" sends the text to standard output, where Run picks it up.
QStringList PdfPages(const QString& path) {
    const QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (text.isEmpty()) {
        return {};
    }
    QStringList pages = text.split(QChar('\f'));
    // pdftotext ends every page with a form feed, so the last piece is empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        // One piece goes at most, so a blank last page still counts: "A\f\f" splits into three
        // pieces and leaves two pages.
        pages.removeLast();
    }
    return pages;
}

// A line such as "Page size: 595 x 842 pts" gives 595 by 842. Without a page range pdfinfo reports
// the first page's size.
QSizeF PdfPageSize(const QString& path) {
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto match = size.match(Run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

int PdfPageCount(const QString& path) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(Run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QStringList PdfFonts(const QString& path) {
    // A header line and a rule come before one line per font, its name first.
    constexpr int kHeaderLines = 2;
    QStringList fonts;
    const QStringList lines =
        Run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With fewer lines than the header, as after a failed run, mid gives an empty list and the
    // loop does nothing.
    for (const QString& line : lines.mid(kHeaderLines)) {
        // The name ends at the first space; a subset prefix stays, as in "ABCDEF+Sans".
        fonts.append(line.section(QLatin1Char(' '), 0, 0));
    }
    return fonts;
}

// The tool writes numbered files into a temporary folder, and sorting by name restores their
// order. The pictures are loaded into memory before the folder is deleted on return. When no file
// was written, the list stays empty.
QList<QImage> PdfImages(const QString& path) {
    const QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("image"));
    if (!folder.isValid()) {
        return {};
    }
    Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, prefix});
    QList<QImage> images;
    for (const QFileInfo& file :
         QDir(folder.path())
             .entryInfoList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name)) {
        images.append(QImage(file.filePath()));
    }
    return images;
}

QList<PdfWord> PdfWords(const QString& path) {
    const QString boxes =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<PdfWord> words;
    int page = 0;
    QXmlStreamReader reader(boxes);
    // Empty or malformed output puts the reader into an error state, which also counts as the end,
    // so the loop stops with the words found so far.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QStringLiteral("page")) {
            // Words carry no page number of their own; counting the page elements as they open
            // gives it, from 1.
            ++page;
        } else if (reader.name() == QStringLiteral("word")) {
            const QXmlStreamAttributes at = reader.attributes();
            const QPointF topLeft(at.value(QStringLiteral("xMin")).toDouble(),
                                  at.value(QStringLiteral("yMin")).toDouble());
            const QPointF bottomRight(at.value(QStringLiteral("xMax")).toDouble(),
                                      at.value(QStringLiteral("yMax")).toDouble());
            // readElementText moves the reader on to the word's end tag, so the attributes are
            // taken before it.
            words.append({page, reader.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

QImage PdfPageArea(const QString& path, int page, const QRectF& box, int dotsPerInch) {
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return {};
    }
    constexpr double kPointsPerInch = 72;
    const double scale = dotsPerInch / kPointsPerInch;
    // Widens to whole pixels so that no edge of the box is lost. At 144 dots per inch the scale is
    // 2: a box from x 10.2 to 30.3 becomes 20.4 to 60.6, then 20 to 61, a width of 41.
    const QRect area = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect();
    const QString prefix = folder.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // Naming the same page as first and last draws just that one, and -singlefile keeps the page
    // number out of the file name, so the result is the prefix plus ".png". If nothing was
    // written, the image loaded below is null.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
         QString::number(dotsPerInch), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
         QStringLiteral("-x"), QString::number(area.x()), QStringLiteral("-y"),
         QString::number(area.y()), QStringLiteral("-W"), QString::number(area.width()),
         QStringLiteral("-H"), QString::number(area.height()), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
