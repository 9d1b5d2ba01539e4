#pragma once

#include "core/printoutput.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The preview of a long print: one page on show, drawn when the user turns to it and let go when they
// turn away, so that a listing of any length opens at once and holds one page. The print command asks
// choosePrinter for the printer, then prints every page through the pages' own printer loop.
class PagedPreviewDialog : public QDialog {
    Q_OBJECT
public:
    PagedPreviewDialog(QPrinter &printer, const PreviewPages &pages, std::function<bool(QPrinter &)> choosePrinter,
                       QWidget *parent = nullptr);

    // The pages known, and whether that is all of them.
    int pageCount() const { return pages_.pageCount; }
    bool complete() const { return pages_.complete; }
    // The page on show (from 0).
    int currentPage() const { return current_; }
    void showPage(int index);
    // The page on show as drawn, at the preview's scale.
    const QImage &pageImage() const { return image_; }

    QSpinBox *pageBox;      // the page number on show
    QLabel *pageCountLabel; // "/ N"
    QToolButton *printCommand;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Finds more of the pages while the preview stands; all of them when all.
    void findPages(bool all);
    void showCount();
    void draw();
    void zoom(double factor);
    void print();

    QPrinter &printer_;
    PreviewPages pages_;
    std::function<bool(QPrinter &)> choosePrinter_;
    QScrollArea *scroll_;
    QLabel *view_;
    QImage image_;
    int current_ = -1;
    bool finding_ = false;
    double scale_ = 1.0; // screen pixels per design pixel
};
