#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Opens the cash drawer by hand, outside a sale, through the payment's own drawer pulse; this window
// also reaches port 9 and tells which port it pulsed.
class Tpoke : public QWidget {
    Q_OBJECT
public:
    explicit Tpoke(QWidget *parent = nullptr);
    ~Tpoke() override;

    // What the two menu items do: a new window each time, modeless; closing only hides it.
    static Tpoke *Open(QWidget *parent);

    QPlainTextEdit *Memo1; // the port file's text, hidden
    QPushButton *Button1;  // open the drawer
    QLabel *Image1;

public slots:
    void Button1Click();

private:
    void FormCreate();
};

namespace forms {
inline QPointer<Tpoke> poke;
}
