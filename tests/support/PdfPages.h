#pragma once

#include <QImage>
#include <QList>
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
// Every picture the file holds (masks too), with its own pixels, as pdfimages writes them out;
// empty when the file cannot be read.
QList<QImage> PdfImages(const QString& path);
