#pragma once

#include "core/drawerport.h"

#include <QList>
#include <utility>

// The drawer port of tests: records every send and answers with failure (empty: success).
class FakeDrawerPort final : public DrawerPort {
public:
    QList<std::pair<QString, QByteArray>> sends;
    QString failure;

    QString send(const QString &device, const QByteArray &data) override {
        sends.append({device, data});
        return failure;
    }
};
