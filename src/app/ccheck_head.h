#pragma once

#include "core/counterrepair.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Rebuilds the running-number counters from the documents actually stored: shows the highest number
// of each of the eight series and, on Process, writes them into the counter row. Needed after the
// prefixes were changed or when counters and documents disagree.
class Tcheck_head : public QWidget {
    Q_OBJECT
public:
    explicit Tcheck_head(QWidget *parent = nullptr);
    ~Tcheck_head() override;

    // What the menu item does: a new window, shown modeless; closing it frees it.
    static Tcheck_head *Open(QWidget *parent = nullptr);

    QLabel *Label2;       // heading
    QLineEdit *DBEdit3;   // mode 1, sales without VAT
    QLineEdit *DBEdit4;   // mode 2, sales with VAT
    QLineEdit *DBEdit1;   // mode 3, goods receipts without VAT
    QLineEdit *DBEdit2;   // mode 4, goods receipts with VAT
    QLineEdit *DBEdit5;   // mode 5, purchase orders without VAT
    QLineEdit *DBEdit6;   // mode 6, purchase orders with VAT
    QLineEdit *DBEdit7;   // mode 7, quotations without VAT
    QLineEdit *DBEdit8;   // mode 8, quotations with VAT
    QLabel *Image3;       // help picture
    QPushButton *Button2; // process
    QPushButton *Button1; // exit

public slots:
    void Button2Click();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildLayout();
    void FormActivate();
    void ScanLastDocumentNumbers();
    void showNumbers(const LastNumbers &numbers);
    QLineEdit *boxOfMode(int mode) const;

    WindowConnection Database1_{this};
    QVariant queId_;
    QList<QLabel *> labels_;
};

namespace forms {
inline QPointer<Tcheck_head> check_head;
}
