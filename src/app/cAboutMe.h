#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QFrame;

// The machine's IPv4 addresses in dotted form (loopback left out).
QStringList LocalIPList();

// A label that reports clicks and the mouse passing over it.
class AboutLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The about window: title, version, the machine's addresses and the maker's notice.
class TAboutMe : public QWidget {
    Q_OBJECT
public:
    explicit TAboutMe(QWidget *parent = nullptr);

    QFrame *Panel1;
    AboutLabel *Image1; // emblem
    AboutLabel *Image2; // close picture
    QLabel *Label5;     // product title
    QFrame *Shape1;     // rule under the title
    QLabel *Label3;     // subtitle
    QLabel *Label7;     // version
    AboutLabel *Label9; // line under the version
    QLabel *Label12;    // the machine's addresses
    QLabel *Label11;    // database kind
    QPlainTextEdit *Memo1;
    AboutLabel *Image3; // picture shown over the text box by the notice line
    AboutLabel *Label6; // maker's web address
    QLabel *Label2;     // maker
    AboutLabel *Label8; // owner's notice
    AboutLabel *Label4; // second web address, hidden

public slots:
    void FormActivate();
    void Image2Click();
    void Label6Click();
    void Label4Click();
    void Label8Click();
    void Image3Click();
    void Panel1MouseMove();
    void Label6MouseMove();
    void Label4MouseMove();
    void Label8MouseMove();
    void Label9MouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace forms {
inline QPointer<TAboutMe> AboutMe;
}
