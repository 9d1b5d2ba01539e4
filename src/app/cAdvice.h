#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// How to reach the maker's customer care. Freed when closed.
class TAdvice : public QWidget {
    Q_OBJECT
public:
    explicit TAdvice(QWidget *parent = nullptr);

    QLabel *Label1; // heading
    QLabel *Label4; // customer-care telephone
    QLabel *Label7; // messenger id
    QLabel *Label5; // service hours
    QLabel *Label2; // web address
    QLabel *Label3; // board and FAQ
    QLabel *Label6; // e-mail

public slots:
    void Label5Click() {} // the service hours are only read
};

namespace forms {
inline QPointer<TAdvice> Advice;
}
