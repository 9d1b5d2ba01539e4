#pragma once

#include "core/lang.h"
#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The exchange rates of table money_ext that the cash page converts the amount due with. Rows are
// only edited (name and rate); no rate is added or removed and mon_type and mon_date stay.

struct ExchangeRateRow {
    QString type;     // mon_type
    QString name;     // mon_name
    QString date;     // mon_date
    Money rate;       // mon_local, local currency per unit of the foreign one
    QString rateText; // the stored rate as plain text
};

std::optional<std::vector<ExchangeRateRow>> ReadExchangeRates(const QSqlDatabase &db, QString *error = nullptr);

enum class RateRule {
    Ok,
    Incomplete,   // name or rate left empty
    NotANumber,   // not a number in the C locale
    NotAboveZero, // zero or negative: no amount can be converted with it
    TooLarge,     // beyond any amount the system keeps
};

// The rule a typed name and rate break, Ok when they may be stored.
RateRule CheckExchangeRate(const QString &name, const QString &rateText);
// What the window says for a refused rule, "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้" first.
QString RateRuleMessage(ScreenLanguage language, RateRule rule);

struct RateSaveOutcome {
    bool saved = false;
    QString message;
};

// Checks and writes name and rate into the row of type in one write frame; the rate is stored as a number.
RateSaveOutcome SaveExchangeRate(const QSqlDatabase &db, const QString &type, const QString &name,
                                 const QString &rateText, ScreenLanguage language);
