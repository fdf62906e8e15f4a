#pragma once

#include <QAbstractListModel>
#include <QVector>

namespace bedrent {

// One bed of a board tab: its number (the caption) and its status picture (BedIcons index).
struct BedItem
{
    QString number;
    int icon;
};

// The items of the tab the board shows: caption and status picture, nothing else, so that a tab
// of hundreds of beds loads and repaints at once. The items belong to the board.
class BedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit BedListModel(QObject *parent = nullptr);

    // Lists `items` (nothing for null); they must stay in place until the next call.
    void show(const QVector<BedItem> *items);
    const QVector<BedItem> *shown() const { return m_items; }
    // The item of `row` has changed in place.
    void changed(int row);

    QString bed(int row) const { return m_items->at(row).number; }
    const BedItem &item(int row) const { return m_items->at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const QVector<BedItem> *m_items = nullptr;
};

} // namespace bedrent
