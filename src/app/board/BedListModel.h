#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QVector>

namespace bedrent {

struct BoardBed;

// The beds of one board tab: caption (bed number) and status picture, nothing else, so that a
// tab of hundreds of beds loads and repaints at once.
class BedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit BedListModel(QObject *parent = nullptr);

    // Replaces the items, in the order given.
    void setBeds(const QVector<BoardBed> &beds);
    void clear();

    QString bed(int row) const { return m_items.at(row).number; }
    int iconIndex(int row) const { return m_items.at(row).icon; }
    // Row of a bed number, -1 when this tab does not list it.
    int rowOf(const QString &bed) const { return m_rowOf.value(bed, -1); }
    // Gives the bed's item the picture of `icon` (BedIcons index or None).
    void setIcon(int row, int icon);
    QStringList beds() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Item
    {
        QString number;
        int icon;
    };
    QVector<Item> m_items;
    QHash<QString, int> m_rowOf;
};

} // namespace bedrent
