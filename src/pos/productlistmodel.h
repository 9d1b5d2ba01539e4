#pragma once

#include "pos/engine/productlist.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <deque>
#include <vector>

// The sale windows' product list behind its grid: code, name, brand and store place of every product.
// Opening counts the products; a page of rows is read when the grid first shows one of its rows, and
// only the last few pages read are kept. Between reads nothing is left open on the file; the connection
// is looked up by name at each read, so the window may close it at any time.
class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProductListModel(QObject *parent = nullptr);

    // Lists the products of the named connection in the given order; false (and an empty list) when the
    // file cannot be read.
    bool open(const QString &connection, ProductLookupOrder order, QString *error);
    void clear();
    // The row of the first product whose code (column ByCode) or name begins with text, letter case
    // counting; -1 when none does, or when the file cannot be read (then *error tells).
    int locate(ProductLookupOrder column, const QString &text, QString *error);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

signals:
    // A page could not be read; its rows show empty. Told once until a page is read again: the grid
    // asks for a page more than once while it paints.
    void readFailed(const QString &error);

private:
    struct Page {
        int number;
        std::vector<ProductListRow> rows;
    };
    const ProductListRow *rowAt(int row) const;

    QString connection_;
    ProductLookupOrder order_ = ProductLookupOrder::ByCode;
    bool open_ = false;
    int count_ = 0;
    QStringList headers_;
    mutable std::deque<Page> pages_; // the most recently read first
    mutable bool failing_ = false;
};
