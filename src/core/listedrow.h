#pragma once

#include "core/money.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// A stored value that is an integer or a real; a text that looks like a number is still a text, and
// is shown as typed.
inline bool IsNumberValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// One row of a listing as a print reads it: a field by its position in the listing's fields, read where
// the row lies (a copied database row, a list of values held anyway) without building a list of values
// for every row. Valid only while the visit that hands it out runs.
class ListedRow {
public:
    virtual ~ListedRow() = default;
    // The value as the listing's rows hold it; an invalid QVariant for a field out of range.
    virtual QVariant value(int field) const = 0;
    virtual bool isNull(int field) const {
        const QVariant v = value(field);
        return !v.isValid() || v.isNull();
    }
    // An integer or a real (a text that looks like a number is still a text).
    virtual bool isNumber(int field) const { return IsNumberValue(value(field)); }
    virtual QString text(int field) const { return value(field).toString(); }
    virtual Money money(int field) const { return Money::fromVariant(value(field)); }
};

// A row held as a list of values (the short listings and the computed fields of a long one).
class HeldRow final : public ListedRow {
public:
    explicit HeldRow(const QVariantList *values = nullptr) : values_(values) {}
    void moveTo(const QVariantList *values) { values_ = values; }
    QVariant value(int field) const override { return values_ ? values_->value(field) : QVariant(); }

private:
    const QVariantList *values_;
};
