#pragma once

#include "pos/engine/productsearch.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The result of the product search behind its grid: the first page is read when the search runs, the
// next whenever the grid scrolls near the end of what it holds. Between pages nothing is left open on the
// file; the connection is looked up by name at each read, so the window may close it at any time.
class ProductSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProductSearchModel(const QStringList &captions, QObject *parent = nullptr);

    void setCaptions(const QStringList &captions);
    // Runs the search on the named connection and holds its first page; false (and an empty result)
    // when the file cannot be read.
    bool open(const QString &connection, const ProductSearchBoxes &boxes, QString *error);
    void clear();

    bool isEmpty() const { return rows_.empty(); }
    // The product on a row that has been read; nullptr past them.
    const ProductHit *hit(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // A further page could not be read; the next scroll tries again. Told once until a page is read
    // again: the grid asks for the page more than once on its way to the end.
    void readFailed(const QString &error);

private:
    std::optional<std::vector<ProductHit>> readPage(QString *error) const;

    QStringList captions_;
    QString connection_;
    ProductSearchBoxes boxes_;
    std::vector<ProductHit> rows_;
    bool more_ = false;
    bool failing_ = false;
};
