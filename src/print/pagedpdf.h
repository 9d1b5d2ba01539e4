#pragma once

#include "pdf/pdfdocument.h"

#include <QString>

class PagedReport;

// How the PDF file of a report laid out a page at a time was written.
struct PagedPdfResult {
    bool written = false;
    // Why the file could not be written (None when a page could not be read), with the system's word.
    PdfDocument::Failure fileFailure = PdfDocument::Failure::None;
    QString why;
    QString unread; // why a page's rows could not be read
};

// The pages of a listing written to a PDF file of this program's own making: Qt's writer places every
// glyph by itself and takes ten times as long for a listing of years. The pages are laid out on the
// calling thread (the report's hooks run there) while the ones before are painted, deflated and written
// on threads of their own. No file is left when a page cannot be read or the file cannot be written.
PagedPdfResult WritePagedPdf(const PagedReport &report, const QString &path);
