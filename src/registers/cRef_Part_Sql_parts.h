#pragma once

// What the source files of the product register share.
#include "core/cglobal.h"
#include "core/lang.h"
#include "core/money.h"
#include "core/prompter.h"

#include <QLabel>
#include <QString>
#include <QVariant>

namespace productregister {

inline const QString PriceMask = QStringLiteral("########0.00");

inline bool thai() {
    return cglobal::Language != ScreenLanguage::English && cglobal::Language != ScreenLanguage::Lao;
}
inline bool english() {
    return cglobal::Language == ScreenLanguage::English;
}

// The general float-to-text form of a stored number.
inline QString plainNumber(const QVariant &v) {
    return Money::fromVariant(v).toString();
}

inline void say(const QString &th, const QString &en) {
    const QString text = tri(th, en, QString());
    if (!text.isEmpty())
        prompter().info(text);
}

// What a stock flag or a price type that is neither "0" nor "1" is answered with, in every language.
inline QString FlagErrorMessage() {
    return QStringLiteral("ข้อมูลผิดพลาด <Data Error>");
}
// What choosing the stock flag tells, in Thai whatever the language.
QString StockFlagMessage(int flag);

inline QLabel *makeLabel(QWidget *parent, const char *name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace productregister
