#include "support/PdfPages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kTimeoutMs = 30000;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kTimeoutMs) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList PdfPages(const QString& path) {
    const QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (text.isEmpty()) {
        return {};
    }
    QStringList pages = text.split(QChar('\f'));
    // pdftotext ends every page with a form feed, so the last piece is empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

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
