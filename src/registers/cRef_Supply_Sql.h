#pragma once

#include "registers/cregister.h"

#include <QPointer>

// The supplier register over the table supply (customer column names). Its credit-term box offers
// the Thai entries in every screen language and crosses to the goods receipt as a list position.
class TRef_Supply_Sql : public TRegisterWindow {
    Q_OBJECT
public:
    explicit TRef_Supply_Sql(QWidget *parent = nullptr);

protected:
    void applyLanguageCaptions() override;
    void writeAddDefaults() override;
    bool checkBeforeSave() override;
    bool pickFlagSet() const override;
    void onCancelled() override;
    void setCreditBoxText(const QString &text) override;
};

namespace forms {
inline QPointer<TRef_Supply_Sql> Ref_Supply_Sql;
}
