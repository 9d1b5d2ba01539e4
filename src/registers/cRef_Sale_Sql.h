#pragma once

#include "registers/cregister.h"

#include <QPointer>

// The staff register over the table sale: the shop's staff and salespeople, whose codes the user
// accounts name. Its set-up runs at the first activation rather than at creation.
class TRef_Sale_Sql : public TRegisterWindow {
    Q_OBJECT
public:
    explicit TRef_Sale_Sql(QWidget *parent = nullptr);

protected:
    void applyLanguageCaptions() override;
    void writeAddDefaults() override;
    bool pickFlagSet() const override;
};

namespace forms {
inline QPointer<TRef_Sale_Sql> Ref_Sale_Sql;
}
