#pragma once

#include "admin/RentalSettingsService.h"
#include "app/board/BedFilter.h"
#include "app/board/BedListModel.h"

#include <QHash>
#include <QModelIndex>
#include <QWidget>
#include <deque>
#include <optional>

class QListView;
class QTabBar;

namespace bedrent {

struct BoardBed;

// The bed board: a tab per rental type over one large-icon view of the shown type's beds, with
// the selected bed, the status filter, the hover hint and the operations other windows call
// (set bed icon, append a type tab, refill a tab, rebuild). A type's beds are read when its tab
// is first shown or asked about, and kept up to date from then on.
class BedBoard : public QWidget
{
    Q_OBJECT
public:
    // The board has room for this many rental types.
    static constexpr int MaxTypes = RentalSettingsService::MaxTypes;

    explicit BedBoard(QWidget *parent = nullptr);

    // Sets one tab per rental type in stored order (the first MaxTypes), each listing all its
    // beds; the filter returns to "显示全部" and no bed is selected.
    void build();
    // Adds an empty tab for a new type at the end; false when the board is full.
    bool appendType(const QString &type);
    // Lists again, on every tab, the beds of its type that pass `filter`; no bed stays selected.
    void applyFilter(BedFilter filter);
    BedFilter filter() const { return m_filter; }
    // Lists again the beds of one type (after beds were added or deleted); the selection stays
    // when its bed is still listed.
    void refillType(const QString &type);
    // The item of `bed` gets the picture of `status`; false when no tab lists it.
    bool setBedIcon(const QString &bed, const QString &status);

    // The bed last selected by a click, a double-click or the quick find; empty when none.
    QString selectedBed() const { return m_selected; }
    // Selects a listed bed as a click does; false when the tab does not list that row.
    bool select(int tab, int row);
    // Forgets the selected bed and unmarks its item.
    void forgetSelection();
    // Quick find: shows the tab listing `bed`, gives the view the focus and selects the item;
    // false (and no bed selected) when no tab lists it.
    bool find(const QString &bed);

    // The hover text of a listed bed: customer, telephone and ward of an occupied bed with an
    // open rental, empty otherwise. Read once per tab and kept until the tab changes.
    QString hintFor(const QString &bed);
    // Drops the kept hover texts (other windows may have changed rentals meanwhile).
    void forgetHints();

    int typeCount() const { return int(m_tabs.size()); }
    int count() const { return typeCount(); }
    QString typeAt(int tab) const { return m_tabs.at(tab).type; }
    QStringList types() const;
    QString tabText(int tab) const;
    // Rental types in the data file that did not fit on the board.
    int typesLeftOut() const { return m_leftOut; }
    int currentIndex() const;
    void setCurrentIndex(int tab);
    QTabBar *tabBar() const { return m_bar; }
    // The one view; it lists the shown tab's beds.
    QListView *view() const { return m_view; }

    // Tab listing a bed, -1 when none.
    int tabOf(const QString &bed);
    // Bed numbers of a tab, in board order.
    QStringList bedsOf(int tab);
    // Picture (BedIcons index) of a listed bed's item; BedIcons::None when no tab lists it.
    int iconOf(const QString &bed);
    // The item of a bed in the view; invalid unless its tab is shown and lists it.
    QModelIndex indexOf(const QString &bed) const;

Q_SIGNALS:
    // The selected bed changed or was selected again; empty when forgotten.
    void bedSelected(const QString &bed);
    void bedDoubleClicked(const QString &bed);
    // The pop-up menu of the board is wanted at this screen position.
    void menuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Tab
    {
        QString type;
        bool loaded = false;
        QVector<BedItem> items;
        QHash<QString, int> rowOf;
        std::optional<QHash<QString, QString>> hints;
    };

    Tab &loaded(int tab);
    void fill(Tab &tab, const QVector<BoardBed> &beds);
    void showTab(int tab);
    int rowIn(int tab, const QString &bed);
    void selectRow(int tab, int row);
    void markSelected();
    void hover(const QPoint &pos, const QPoint &globalPos);
    void hideHint();

    QTabBar *m_bar;
    QListView *m_view;
    BedListModel *m_model;
    // A deque keeps each tab's items in place while tabs are added, as the model refers to them.
    std::deque<Tab> m_tabs;
    int m_shownTab = -1;
    BedFilter m_filter;
    QString m_selected;
    int m_selectedTab = -1;
    int m_leftOut = 0;
    // Set while the board itself moves the selection, so the view's own signals are ignored.
    bool m_selecting = false;
    QString m_hoverBed;
};

} // namespace bedrent
