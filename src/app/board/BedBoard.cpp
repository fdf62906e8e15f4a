#include "app/board/BedBoard.h"

#include "app/BoardService.h"
#include "app/board/BedIcons.h"
#include "app/board/BedItemDelegate.h"
#include "app/board/BedListModel.h"
#include "core/DataModule.h"
#include "ui/GuardedAction.h"
#include "ui/Look.h"

#include <QListView>
#include <QMouseEvent>
#include <QTabBar>
#include <QTextDocument>
#include <QToolTip>

namespace bedrent {

namespace {

// Room for the picture and a bed number of up to about ten characters under it.
constexpr QSize CellSize(84, 78);

QString tabCaption(const QString &type)
{
    QString caption = type;
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

BedBoard::BedBoard(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    setAccessibleName(QStringLiteral("床位图"));
    setDocumentMode(true);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    tabBar()->setExpanding(false);
    tabBar()->setDrawBase(false);
}

void BedBoard::styleTabBar()
{
    if (m_styled)
        return;
    m_styled = true;
    // Flat, button-like tabs: the chosen type stands out at a glance. The sheet sits on the tab
    // bar alone: on the board it would be applied to each of the 91 views, doubling the build.
    // It is set once the first tabs are in: each tab inserted into a styled bar lays out every
    // styled tab again.
    look::makeTypeTabs(tabBar());
}

QStringList BedBoard::types() const
{
    QStringList all;
    for (const Tab &t : m_tabs)
        all << t.type;
    return all;
}

int BedBoard::tabOf(const QString &bed) const
{
    for (int t = 0; t < m_tabs.size(); ++t) {
        if (m_tabs.at(t).model->rowOf(bed) >= 0)
            return t;
    }
    return -1;
}

QVector<BoardBed> BedBoard::passing(const QVector<BoardBed> &beds) const
{
    if (m_filter.kind() == BedFilter::All)
        return beds;
    QVector<BoardBed> kept;
    for (const BoardBed &b : beds) {
        if (m_filter.passes(b.status))
            kept.append(b);
    }
    return kept;
}

void BedBoard::addTypeTab(const QString &type, const QVector<BoardBed> &beds)
{
    auto *view = new QListView;
    view->setObjectName(QStringLiteral("ListView%1").arg(m_tabs.size() + 1));
    view->setAccessibleName(type);
    view->setViewMode(QListView::IconMode);
    view->setMovement(QListView::Static);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setUniformItemSizes(true);
    view->setIconSize(QSize(BedIcons::Size, BedIcons::Size));
    view->setGridSize(CellSize);
    view->setWordWrap(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setSpacing(4);
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);

    view->setItemDelegate(new BedItemDelegate(view));

    auto *model = new BedListModel(view);
    model->setBeds(beds);
    view->setModel(model);

    m_tabs.append({type, view, model, std::nullopt});

    connect(view, &QListView::doubleClicked, this, [this, view](const QModelIndex &index) {
        const int t = tabOfViewport(view->viewport());
        if (t < 0 || !index.isValid())
            return;
        if (m_selected != m_tabs.at(t).model->bed(index.row()))
            selectRow(t, index.row());
        Q_EMIT bedDoubleClicked(m_selected);
    });
    // Arrow keys move the selection like clicks do; the views' other selection changes (focus,
    // reloads) are not the operator's choice of a bed.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
        if (m_selecting)
            return;
        const QModelIndexList rows = view->selectionModel()->selectedIndexes();
        const int t = tabOfViewport(view->viewport());
        if (t >= 0 && !rows.isEmpty())
            selectRow(t, rows.first().row());
    });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &pos) { Q_EMIT menuRequested(view->viewport()->mapToGlobal(pos)); });

    addTab(view, tabCaption(type));
}

void BedBoard::removeTabsFrom(int first)
{
    while (m_tabs.size() > first) {
        const Tab t = m_tabs.takeLast();
        removeTab(int(m_tabs.size()));
        // A command running from this view may still be on the stack.
        t.view->hide();
        t.view->deleteLater();
    }
}

void BedBoard::build()
{
    BoardService service(DataModule::database());
    const QStringList types = service.types();
    const QHash<QString, QVector<BoardBed>> beds = service.bedsByType();

    hideHint();
    m_selected.clear();
    m_selectedTab = -1;
    m_filter = BedFilter::All;
    const int shown = int(qMin<qsizetype>(types.size(), MaxTypes));
    // The views already there are reused: creating and deleting 91 views costs far more than
    // refilling them.
    removeTabsFrom(shown);
    m_selecting = true;
    for (int i = 0; i < shown; ++i) {
        const QString &type = types.at(i);
        if (i < m_tabs.size()) {
            Tab &t = m_tabs[i];
            t.type = type;
            t.hints.reset();
            t.view->setAccessibleName(type);
            t.model->setBeds(beds.value(type));
            if (tabText(i) != tabCaption(type))
                setTabText(i, tabCaption(type));
        } else {
            addTypeTab(type, beds.value(type));
        }
    }
    m_selecting = false;
    styleTabBar();
    m_leftOut = int(types.size()) - shown;
    Q_EMIT bedSelected(QString());
}

bool BedBoard::appendType(const QString &type)
{
    if (m_tabs.size() >= MaxTypes)
        return false;
    addTypeTab(type, {});
    styleTabBar();
    return true;
}

void BedBoard::applyFilter(BedFilter filter)
{
    m_filter = filter;
    forgetSelection();
    hideHint();
    const QHash<QString, QVector<BoardBed>> beds = BoardService(DataModule::database()).bedsByType();
    m_selecting = true;
    for (Tab &t : m_tabs) {
        t.model->setBeds(passing(beds.value(t.type)));
        t.hints.reset();
    }
    m_selecting = false;
}

void BedBoard::refillType(const QString &type)
{
    for (int t = 0; t < m_tabs.size(); ++t) {
        Tab &tab = m_tabs[t];
        if (tab.type != type)
            continue;
        const QString kept = m_selectedTab == t ? m_selected : QString();
        if (m_hoverTab == t)
            hideHint();
        m_selecting = true;
        tab.model->setBeds(passing(BoardService(DataModule::database()).beds(type)));
        m_selecting = false;
        tab.hints.reset();
        if (!kept.isEmpty()) {
            const int row = tab.model->rowOf(kept);
            if (row >= 0) {
                m_selecting = true;
                tab.view->setCurrentIndex(tab.model->index(row));
                m_selecting = false;
            } else {
                forgetSelection();
            }
        }
        return;
    }
}

bool BedBoard::setBedIcon(const QString &bed, const QString &status)
{
    const int t = tabOf(bed);
    if (t < 0)
        return false;
    Tab &tab = m_tabs[t];
    tab.model->setIcon(tab.model->rowOf(bed), BedIcons::indexOf(status));
    tab.hints.reset();
    if (m_hoverBed == bed)
        m_hoverBed.clear();
    return true;
}

void BedBoard::selectRow(int tab, int row)
{
    m_selecting = true;
    if (m_selectedTab >= 0 && m_selectedTab != tab && m_selectedTab < m_tabs.size())
        m_tabs[m_selectedTab].view->selectionModel()->clearSelection();
    QListView *view = m_tabs.at(tab).view;
    view->selectionModel()->setCurrentIndex(m_tabs.at(tab).model->index(row),
                                            QItemSelectionModel::ClearAndSelect);
    m_selecting = false;
    m_selected = m_tabs.at(tab).model->bed(row);
    m_selectedTab = tab;
    Q_EMIT bedSelected(m_selected);
}

bool BedBoard::select(int tab, int row)
{
    if (tab < 0 || tab >= m_tabs.size() || row < 0 || row >= m_tabs.at(tab).model->rowCount())
        return false;
    selectRow(tab, row);
    return true;
}

void BedBoard::forgetSelection()
{
    m_selecting = true;
    if (m_selectedTab >= 0 && m_selectedTab < m_tabs.size())
        m_tabs[m_selectedTab].view->selectionModel()->clear();
    m_selecting = false;
    m_selected.clear();
    m_selectedTab = -1;
    Q_EMIT bedSelected(QString());
}

bool BedBoard::find(const QString &bed)
{
    const int t = tabOf(bed);
    if (t < 0) {
        forgetSelection();
        return false;
    }
    setCurrentIndex(t);
    QListView *view = m_tabs.at(t).view;
    view->setFocus(Qt::OtherFocusReason);
    const int row = m_tabs.at(t).model->rowOf(bed);
    view->scrollTo(m_tabs.at(t).model->index(row));
    selectRow(t, row);
    return true;
}

QString BedBoard::hintFor(const QString &bed)
{
    const int t = tabOf(bed);
    if (t < 0)
        return {};
    Tab &tab = m_tabs[t];
    if (!tab.hints)
        tab.hints = BoardService(DataModule::database()).hints(tab.type);
    return tab.hints->value(bed);
}

void BedBoard::forgetHints()
{
    for (Tab &t : m_tabs)
        t.hints.reset();
    m_hoverBed.clear();
}

int BedBoard::tabOfViewport(QObject *viewport) const
{
    for (int t = 0; t < m_tabs.size(); ++t) {
        if (m_tabs.at(t).view->viewport() == viewport)
            return t;
    }
    return -1;
}

void BedBoard::hideHint()
{
    if (!m_hoverBed.isEmpty() || QToolTip::isVisible())
        QToolTip::hideText();
    m_hoverBed.clear();
    m_hoverTab = -1;
}

void BedBoard::hover(int tab, const QPoint &pos, const QPoint &globalPos)
{
    QListView *view = m_tabs.at(tab).view;
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid()) {
        hideHint();
        return;
    }
    const QString bed = m_tabs.at(tab).model->bed(index.row());
    // Moving over the same bed costs nothing: the text shown stays.
    if (bed == m_hoverBed && tab == m_hoverTab)
        return;
    m_hoverBed = bed;
    m_hoverTab = tab;
    QString hint;
    if (!runGuarded(QStringLiteral("显示床位提示"), [&] { hint = hintFor(bed); })) {
        // One box until the hints are forgotten, not one per bed the mouse passes.
        m_tabs[tab].hints.emplace();
        return;
    }
    if (hint.isEmpty())
        QToolTip::hideText();
    else if (Qt::mightBeRichText(hint)) // a name such as "<李>" is shown as typed
        QToolTip::showText(globalPos, Qt::convertFromPlainText(hint), view->viewport(), view->visualRect(index));
    else
        QToolTip::showText(globalPos, hint, view->viewport(), view->visualRect(index));
}

bool BedBoard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int t = tabOfViewport(watched);
        if (t < 0)
            break;
        auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_tabs.at(t).view->indexAt(me->position().toPoint());
        // Every press chooses: a bed (again: its panel is read afresh) or, on empty space, none.
        if (index.isValid())
            selectRow(t, index.row());
        else
            forgetSelection();
        break;
    }
    case QEvent::MouseMove: {
        const int t = tabOfViewport(watched);
        if (t < 0)
            break;
        auto *me = static_cast<QMouseEvent *>(event);
        hover(t, me->position().toPoint(), me->globalPosition().toPoint());
        break;
    }
    case QEvent::Leave:
        if (tabOfViewport(watched) >= 0)
            hideHint();
        break;
    case QEvent::ToolTip:
        // The hint is shown on movement, not after the usual delay.
        if (tabOfViewport(watched) >= 0)
            return true;
        break;
    default:
        break;
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace bedrent
