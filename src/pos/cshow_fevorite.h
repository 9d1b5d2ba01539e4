#pragma once

#include "ui/windowsupport.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The favourites note of the customer of the sale window's customer box, for reading only.
class Tshow_fevorite : public QDialog {
    Q_OBJECT
public:
    // custNo: the text of the sale window's customer box Edit1.
    explicit Tshow_fevorite(const QString &custNo, QWidget *parent = nullptr);
    ~Tshow_fevorite() override;

    // A new window over parent for that customer, shown modally.
    static void Open(const QString &custNo, QWidget *parent);

    QLabel *Label1;        // "customer name" caption
    QLabel *Label2;        // the customer's name
    QLabel *Label3;        // heading
    QPlainTextEdit *Memo1; // the note
    QPushButton *Button1;  // close

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int result) override;

private:
    void FormCreate(const QString &custNo);

    WindowConnection Database1{this};
};

namespace forms {
inline QPointer<Tshow_fevorite> show_fevorite;
}
