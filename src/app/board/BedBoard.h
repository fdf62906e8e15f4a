#pragma once

#include "admin/RentalSettingsService.h"
#include "app/board/BedFilter.h"

#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QVector>
#include <optional>

class QListView;

namespace bedrent {

class BedListModel;
struct BoardBed;

// The bed board: one tab per rental type, each a large-icon view of that type's beds, with the
// selected bed, the status filter, the hover hint and the operations other windows call
// (set bed icon, append a type tab, refill a tab, rebuild).
class BedBoard : public QTabWidget
{
    Q_OBJECT
public:
    // The board has room for this many rental types.
    static constexpr int MaxTypes = RentalSettingsService::MaxTypes;

    explicit BedBoard(QWidget *parent = nullptr);

    // Removes every tab and creates one per rental type in stored order (the first MaxTypes),
    // each listing all its beds; the filter returns to "显示全部" and no bed is selected.
    void build();
    // Adds an empty tab for a new type at the end; false when the board is full.
    bool appendType(const QString &type);
    // Lists again, on every tab, the beds of its type that pass `filter`; no bed stays selected.
    void applyFilter(BedFilter filter);
    BedFilter filter() const { return m_filter; }
    // Lists again the beds of one type (after beds were added or deleted); the selection stays
    // when its bed is still listed.
    void refillType(const QString &type);
    // The first item captioned `bed` gets the picture of `status`; false when no tab lists it.
    bool setBedIcon(const QString &bed, const QString &status);

    // The bed last selected by a click, a double-click or the quick find; empty when none.
    QString selectedBed() const { return m_selected; }
    // Selects a listed bed as a click does; false when the tab does not list that row.
    bool select(int tab, int row);
    // Forgets the selected bed and unmarks its item.
    void forgetSelection();
    // Quick find: shows the tab of the first item captioned `bed`, gives its view the focus and
    // selects the item; false (and no bed selected) when no tab lists it.
    bool find(const QString &bed);

    // The hover text of a listed bed: customer, telephone and ward of an occupied bed with an
    // open rental, empty otherwise. Read once per tab and kept until the tab changes.
    QString hintFor(const QString &bed);
    // Drops the kept hover texts (other windows may have changed rentals meanwhile).
    void forgetHints();

    int typeCount() const { return int(m_tabs.size()); }
    QString typeAt(int tab) const { return m_tabs.at(tab).type; }
    QStringList types() const;
    // Rental types in the data file that did not fit on the board.
    int typesLeftOut() const { return m_leftOut; }
    QListView *viewAt(int tab) const { return m_tabs.at(tab).view; }
    BedListModel *modelAt(int tab) const { return m_tabs.at(tab).model; }
    // Tab listing a bed, -1 when none.
    int tabOf(const QString &bed) const;

Q_SIGNALS:
    // The selected bed changed or was selected again; empty when forgotten.
    void bedSelected(const QString &bed);
    void bedDoubleClicked(const QString &bed);
    // The pop-up menu of the board is wanted at this screen position.
    void menuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tab
    {
        QString type;
        QListView *view;
        BedListModel *model;
        std::optional<QHash<QString, QString>> hints;
    };

    void addTypeTab(const QString &type, const QVector<BoardBed> &beds);
    void styleTabBar();
    void removeTabsFrom(int first);
    int tabOfViewport(QObject *viewport) const;
    void selectRow(int tab, int row);
    void hover(int tab, const QPoint &pos, const QPoint &globalPos);
    void hideHint();
    QVector<BoardBed> passing(const QVector<BoardBed> &beds) const;

    QVector<Tab> m_tabs;
    BedFilter m_filter;
    QString m_selected;
    int m_selectedTab = -1;
    int m_leftOut = 0;
    // Set while the board itself moves the selection, so the views' own signals are ignored.
    bool m_selecting = false;
    bool m_styled = false;
    QString m_hoverBed;
    int m_hoverTab = -1;
};

} // namespace bedrent
