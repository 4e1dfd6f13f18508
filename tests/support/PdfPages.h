#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The text of a PDF file page by page, as pdftotext reads it with its layout kept; empty when
// the file cannot be read.
QStringList PdfPages(const QString& path);
// The size of the file's pages in points; empty when the file cannot be read.
QSizeF PdfPageSize(const QString& path);
// The number of pages pdfinfo reads in the file; 0 when the file cannot be read.
int PdfPageCount(const QString& path);
// The name of each font the file embeds, in the order pdffonts lists them; empty when the file
// cannot be read.
QStringList PdfFonts(const QString& path);
// Every picture the file holds (masks too), with its own pixels, as pdfimages writes them out;
// empty when the file cannot be read.
QList<QImage> PdfImages(const QString& path);

// A word of a PDF page as pdftotext finds it: its text and its box in points from the page's
// top-left corner.
struct PdfWord {
    int page = 0;  // from 1
    QString text;
    QRectF box;
};
// Every word of the file in reading order; empty when the file cannot be read.
QList<PdfWord> PdfWords(const QString& path);
// A part of one page (a box in points, as PdfWord gives it) drawn as pdftoppm draws it, at that
// many pixels per inch; null when it cannot be.
QImage PdfPageArea(const QString& path, int page, const QRectF& box, int dotsPerInch);
