#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// A read-only list of text rows under captioned columns, filled whole from what an engine read, so that
// no read lock stays behind a grid while the user looks at it.
class TextListModel : public QAbstractTableModel {
public:
    explicit TextListModel(const QStringList &captions, QObject *parent = nullptr);

    void setCaptions(const QStringList &captions);
    void setRows(std::vector<QStringList> rows);
    const QString &text(int row, int column) const;
    bool isEmpty() const { return rows_.empty(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList captions_;
    std::vector<QStringList> rows_;
};
