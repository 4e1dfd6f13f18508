#include "support/PdfPages.h"

#include <QProcess>
#include <QRegularExpression>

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

QList<QSize> PdfImageSizes(const QString& path) {
    // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
    static const QRegularExpression row(
        QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s"),
        QRegularExpression::MultilineOption);
    QList<QSize> sizes;
    const QString list = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    for (auto match = row.globalMatch(list); match.hasNext();) {
        const auto found = match.next();
        sizes.append(QSize(found.captured(1).toInt(), found.captured(2).toInt()));
    }
    return sizes;
}
