#pragma once

#include "pos/engine/billlist.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <list>
#include <map>

// The bills of the reprint page: as many rows as the series has, read a page at a time when the grid
// shows them, with only the last few pages held. The rows are those of the series when the list was
// opened.
class BillListModel : public QAbstractTableModel {
public:
    static constexpr int PageRows = 200;
    static constexpr int HeldPages = 6;

    explicit BillListModel(QObject *parent = nullptr);

    // Lists the series of key; false (and an empty list) when the file cannot be read.
    bool open(const QSqlDatabase &db, const QString &key, QString *error);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // The row of a listed bill; -1 when it is not listed or cannot be looked up.
    int rowOfBill(const QString &number) const;
    // How many rows are held in memory now.
    int heldRows() const;
    // The series as it was opened, with the extremes of its columns.
    const BillSeries &series() const { return series_; }

private:
    const std::vector<ListedBill> *page(int number) const;
    std::optional<std::vector<ListedBill>> readPage(int number) const;

    QSqlDatabase db_;
    BillSeries series_;
    QHash<int, QVariant> captions_;
    mutable std::map<int, std::vector<ListedBill>> pages_;
    mutable std::list<int> recent_; // page numbers, most recently used first
};
