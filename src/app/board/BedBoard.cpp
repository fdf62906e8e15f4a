/*
 * Shows the beds of one rental type at a time under a bar of type tabs and signals the operator's
 * choices. build makes one Tab per type; its beds are read when first needed, through loaded and
 * fill, which apply the current filter. showTab hands the items to the one list model shared by
 * the tabs. The selection is kept in m_selected and m_selectedTab, apart from the view, so it
 * outlasts a change of tab and markSelected can restore the highlight. m_selecting marks changes
 * made by the code, so that they are not taken for the operator's.
 */
#include "app/board/BedBoard.h"

#include "ui/Look.h"

#include "app/BoardService.h"
#include "app/board/BedIcons.h"
#include "app/board/BedItemDelegate.h"
#include "app/board/BoardScrollBarStyle.h"
#include "core/DataModule.h"
#include "ui/GuardedAction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Room for the picture and a bed number of up to about ten characters under it.
constexpr QSize CellSize(84, 78);

// Flat, button-like tabs: the chosen type stands out at a glance. Painted here rather than by a
// style sheet, which costs more than the rest of the board on a bar of 91 tabs.
class TypeTabBar : public QTabBar
{
public:
    explicit TypeTabBar(QWidget *parent) : QTabBar(parent) { setAttribute(Qt::WA_Hover); }

protected:
    // Pad is the room between caption and border, Margin the gap outside the border; paintEvent
    // takes the margin off again before drawing.
    static constexpr int PadX = 14, PadY = 4, MarginX = 2, MarginY = 3;

    QSize tabSizeHint(int index) const override
    {
        // The bar asks for every tab's size once per tab added: measured once per caption.
        const QString caption = tabText(index);
        auto known = m_sizes.constFind(caption);
        if (known == m_sizes.cend()) {
            const QSize text = fontMetrics().size(Qt::TextShowMnemonic, caption);
            // Adds padding, margin and one pixel of border on both sides: a caption measuring 56
            // by 16 gives 56 + 2 * 17 = 90 by 16 + 2 * 8 = 32.
            known = m_sizes.insert(caption, {text.width() + 2 * (PadX + MarginX + 1), text.height() + 2 * (PadY + MarginY + 1)});
        }
        return *known;
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    bool event(QEvent *e) override
    {
        // The cached sizes were measured with the old font or style and would leave captions cut
        // off or too loose.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            m_sizes.clear();
        if (e->type() == QEvent::HoverMove || e->type() == QEvent::HoverLeave) {
            const int over = e->type() == QEvent::HoverMove ? tabAt(static_cast<QHoverEvent *>(e)->position().toPoint()) : -1;
            // Hover events arrive for each small movement; the bar is repainted only when the
            // pointer reaches another tab or leaves them, which gives -1.
            if (over != m_hover) {
                m_hover = over;
                update();
            }
        }
        return QTabBar::event(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int current = currentIndex();
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i).adjusted(MarginX, MarginY, -MarginX, -MarginY);
            if (!r.intersects(rect()))
                continue;
            const bool chosen = i == current;
            p.setPen(QPen(QColor(chosen ? look::TabChosenBorder : look::TabBorder), 1));
            p.setBrush(QColor(chosen ? look::TabChosen : i == m_hover ? look::TabHover : look::Tab));
            // The half-pixel inset puts the one-pixel pen on pixel centres, so the antialiased
            // border stays sharp.
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p.setPen(QColor(chosen ? look::TabChosenText : look::TabText));
            p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
            if (chosen && hasFocus()) {
                p.setPen(QPen(Qt::white, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(r).adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
            }
        }
    }

private:
    int m_hover = -1;
    // Size by caption, mutable because tabSizeHint is const.
    mutable QHash<QString, QSize> m_sizes;
};

// A single & in a tab text would be taken as a mnemonic mark, so "A&B" is stored as "A&&B".
// Comparisons with the bar's own text must use this form as well.
QString tabCaption(const QString &type)
{
    QString caption = type;
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

BedBoard::BedBoard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    setAccessibleName(QStringLiteral("床位图"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new TypeTabBar(this);
    m_bar->setAccessibleName(QStringLiteral("出租类型"));
    m_bar->setDocumentMode(true);
    m_bar->setUsesScrollButtons(true);
    m_bar->setElideMode(Qt::ElideNone);
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    layout->addWidget(m_bar);

    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("ListView1"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setMovement(QListView::Static);
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_view->setFlow(QListView::LeftToRight);
    m_view->setWrapping(true);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setUniformItemSizes(true);
    m_view->setIconSize(QSize(BedIcons::Size, BedIcons::Size));
    m_view->setGridSize(CellSize);
    m_view->setWordWrap(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSpacing(4);
    // One for every board: the style it stands in for is made with it.
    static BoardScrollBarStyle *const barStyle = new BoardScrollBarStyle(qApp);
    m_view->verticalScrollBar()->setStyle(barStyle);
    m_view->setAutoFillBackground(true);
    m_view->setBackgroundRole(QPalette::Base);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, move events come only while a button is held, and the hints in hover
    // depend on plain movement.
    m_view->setMouseTracking(true);
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    // Less the spacing on either side, so that the cells meet the grid.
    m_view->setItemDelegate(new BedItemDelegate(CellSize - QSize(8, 8), m_view));
    m_model = new BedListModel(m_view);
    m_view->setModel(m_model);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);

    connect(m_bar, &QTabBar::currentChanged, this,
            [this](int tab) { runGuarded(QStringLiteral("显示出租类型"), [&] { showTab(tab); }); });
    connect(m_view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_shownTab < 0 || !index.isValid())
            return;
        // The first press of a double click has normally selected this bed in eventFilter. If the
        // selection has changed since, the bed is selected first, so that bedDoubleClicked carries
        // the bed under the pointer.
        if (m_selectedTab != m_shownTab || m_selected != m_model->bed(index.row()))
            selectRow(m_shownTab, index.row());
        Q_EMIT bedDoubleClicked(m_selected);
    });
    // Arrow keys move the selection like clicks do; the view's other selection changes (focus,
    // reloads) are not the operator's choice of a bed.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_selecting || m_shownTab < 0)
            return;
        const QModelIndexList rows = m_view->selectionModel()->selectedIndexes();
        if (!rows.isEmpty())
            selectRow(m_shownTab, rows.first().row());
    });
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Q_EMIT menuRequested(m_view->viewport()->mapToGlobal(pos)); });
}

QStringList BedBoard::types() const
{
    QStringList all;
    for (const Tab &t : m_tabs)
        all << t.type;
    return all;
}

QString BedBoard::tabText(int tab) const
{
    return m_bar->tabText(tab);
}

int BedBoard::currentIndex() const
{
    return m_bar->currentIndex();
}

void BedBoard::setCurrentIndex(int tab)
{
    m_bar->setCurrentIndex(tab);
}

// Rebuilds the tab's list and its index together, leaving out beds the filter stops. The row is
// the number of beds kept so far: if 302 is stopped among 301, 302 and 303, then 301 gets row 0
// and 303 row 1. The caller reads the beds beforehand, so a failed read leaves the tab as it was.
void BedBoard::fill(Tab &tab, const QVector<BoardBed> &beds)
{
    tab.items.clear();
    tab.rowOf.clear();
    tab.hints.reset();
    for (const BoardBed &b : beds) {
        if (!m_filter.passes(b.status))
            continue;
        tab.rowOf.insert(b.number, int(tab.items.size()));
        tab.items.append({b.number, BedIcons::indexOf(b.status)});
    }
    tab.loaded = true;
}

BedBoard::Tab &BedBoard::loaded(int tab)
{
    Tab &t = m_tabs[size_t(tab)];
    if (!t.loaded)
        fill(t, BoardService(DataModule::database()).beds(t.type));
    return t;
}

void BedBoard::showTab(int tab)
{
    hideHint();
    m_selecting = true;
    // Detaches the view before anything is read. While m_shownTab is -1, clicks, arrow keys and
    // hovering find no bed, which holds as well if the read below throws.
    m_shownTab = -1;
    m_model->show(nullptr);
    m_view->setAccessibleName(QString());
    m_selecting = false;
    if (tab < 0 || tab >= typeCount())
        return;
    // Read first: a tab that cannot be read stays empty.
    Tab &t = loaded(tab);
    m_selecting = true;
    m_shownTab = tab;
    m_model->show(&t.items);
    m_view->setAccessibleName(t.type);
    m_selecting = false;
    markSelected();
}

// Puts the highlight back on the selected bed when its tab is on screen and lists it. No
// bedSelected is sent, since the choice itself has not changed.
void BedBoard::markSelected()
{
    if (m_shownTab < 0 || m_selectedTab != m_shownTab)
        return;
    const int row = m_tabs[size_t(m_shownTab)].rowOf.value(m_selected, -1);
    if (row < 0)
        return;
    m_selecting = true;
    m_view->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    m_selecting = false;
}

int BedBoard::rowIn(int tab, const QString &bed)
{
    return loaded(tab).rowOf.value(bed, -1);
}

// Returns a tab that is loaded and lists the bed, or -1. Callers such as setBedIcon and iconOf
// rely on this and look up the row without a further check. Loaded tabs are searched first, which
// spares a database query.
int BedBoard::tabOf(const QString &bed)
{
    for (int t = 0; t < typeCount(); ++t) {
        if (m_tabs[size_t(t)].loaded && m_tabs[size_t(t)].rowOf.contains(bed))
            return t;
    }
    // Bed numbers are unique: a bed not on a tab read so far can only be on its type's tab.
    const std::optional<BoardBed> stored = BoardService(DataModule::database()).bed(bed);
    if (!stored)
        return -1;
    for (int t = 0; t < typeCount(); ++t) {
        // If this tab was already loaded, the loop above did not find the bed in it, for example
        // because the filter hides it, so the answer is -1. Otherwise rowIn reads the tab now, and
        // the bed must pass the filter to count.
        if (m_tabs[size_t(t)].type == stored->type)
            return m_tabs[size_t(t)].loaded || rowIn(t, bed) < 0 ? -1 : t;
    }
    return -1;
}

QStringList BedBoard::bedsOf(int tab)
{
    QStringList all;
    for (const BedItem &i : loaded(tab).items)
        all << i.number;
    return all;
}

int BedBoard::iconOf(const QString &bed)
{
    const int t = tabOf(bed);
    return t < 0 ? BedIcons::None : m_tabs[size_t(t)].items.at(rowIn(t, bed)).icon;
}

// Looks only at the tab on screen and reads nothing; a bed on another tab gives an invalid index.
QModelIndex BedBoard::indexOf(const QString &bed) const
{
    if (m_shownTab < 0)
        return {};
    const int row = m_tabs[size_t(m_shownTab)].rowOf.value(bed, -1);
    return row < 0 ? QModelIndex() : m_model->index(row);
}

void BedBoard::build()
{
    BoardService service(DataModule::database());
    // Read before any state is touched, so a failure here leaves the present board standing.
    const QStringList types = service.types();

    hideHint();
    m_selected.clear();
    m_selectedTab = -1;
    m_filter = BedFilter::All;
    const int shown = int(qMin<qsizetype>(types.size(), MaxTypes));
    m_selecting = true;
    // The model must let go of the old items before m_tabs is resized and its entries are
    // replaced.
    m_model->show(nullptr);
    m_shownTab = -1;
    // Tabs already there are reused: the bar lays out again for each tab added or removed.
    const QSignalBlocker quiet(m_bar);
    while (m_bar->count() > shown)
        m_bar->removeTab(m_bar->count() - 1);
    m_tabs.resize(size_t(shown));
    for (int i = 0; i < shown; ++i) {
        Tab &t = m_tabs[size_t(i)];
        // A fresh Tab is not loaded, so a reused tab drops its old beds and reads them again when
        // needed.
        t = Tab();
        t.type = types.at(i);
        if (i < m_bar->count()) {
            if (m_bar->tabText(i) != tabCaption(t.type))
                m_bar->setTabText(i, tabCaption(t.type));
        } else {
            m_bar->addTab(tabCaption(t.type));
        }
    }
    m_selecting = false;
    // A bar not yet on the screen does not tell the layout that its height has changed.
    m_bar->updateGeometry();
    m_leftOut = int(types.size()) - shown;
    // The bar's signals are still blocked here, so currentChanged cannot do this. With no types
    // the index is -1 and the view stays empty.
    showTab(m_bar->currentIndex());
    Q_EMIT bedSelected(QString());
}

bool BedBoard::appendType(const QString &type)
{
    if (typeCount() >= MaxTypes)
        return false;
    // The entry must exist before the bar gets its tab: the first tab added to an empty bar
    // becomes current, and showTab then looks it up.
    Tab &t = m_tabs.emplace_back();
    t.type = type;
    // A type just made has no beds yet.
    t.loaded = true;
    m_bar->addTab(tabCaption(type));
    m_bar->updateGeometry();
    return true;
}

void BedBoard::applyFilter(BedFilter filter)
{
    // Set before any tab is read again, because fill consults it.
    m_filter = filter;
    forgetSelection();
    hideHint();
    // Each tab is read again, with the new filter, when it is next shown or asked about.
    for (Tab &t : m_tabs) {
        t.loaded = false;
        t.items.clear();
        t.rowOf.clear();
        t.hints.reset();
    }
    showTab(m_shownTab);
}

void BedBoard::refillType(const QString &type)
{
    for (int t = 0; t < typeCount(); ++t) {
        Tab &tab = m_tabs[size_t(t)];
        if (tab.type != type)
            continue;
        // Nothing is cached for this type, so its next use reads the current beds anyway.
        if (!tab.loaded)
            return;
        if (m_shownTab == t)
            hideHint();
        m_selecting = true;
        // fill empties and refills the very list the model was given, so the model is detached
        // first and attached again afterwards.
        if (m_shownTab == t)
            m_model->show(nullptr);
        fill(tab, BoardService(DataModule::database()).beds(type));
        if (m_shownTab == t)
            m_model->show(&tab.items);
        m_selecting = false;
        if (m_selectedTab == t && !tab.rowOf.contains(m_selected))
            forgetSelection(); // a deleted bed cannot stay selected
        else
            markSelected();
        return;
    }
}

// Changes the picture in place and does not apply the filter again: a bed whose new status no
// longer passes stays listed until its tab is next filled. False means that no tab lists the bed.
bool BedBoard::setBedIcon(const QString &bed, const QString &status)
{
    const int t = tabOf(bed);
    if (t < 0)
        return false;
    Tab &tab = m_tabs[size_t(t)];
    const int row = tab.rowOf.value(bed);
    // Hints are cached for the whole type, so all of them go. Clearing m_hoverBed lets the next
    // movement over this bed fetch the new text.
    tab.hints.reset();
    if (m_hoverBed == bed)
        m_hoverBed.clear();
    const int icon = BedIcons::indexOf(status);
    if (tab.items[row].icon != icon) {
        tab.items[row].icon = icon;
        if (t == m_shownTab)
            m_model->changed(row);
    }
    return true;
}

// Expects a loaded tab and a valid row. bedSelected is sent even when the bed was already
// selected, which is how a repeated click gets its panel read afresh.
void BedBoard::selectRow(int tab, int row)
{
    m_selected = m_tabs[size_t(tab)].items.at(row).number;
    m_selectedTab = tab;
    m_selecting = true;
    // The view's model has no row for a bed on a tab that is not shown, so the highlight is
    // cleared; markSelected sets it when that tab comes up.
    if (tab == m_shownTab)
        m_view->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    else
        m_view->selectionModel()->clearSelection();
    m_selecting = false;
    Q_EMIT bedSelected(m_selected);
}

bool BedBoard::select(int tab, int row)
{
    // The tab is checked before loaded uses it as an index; the row can be checked only after the
    // beds have been read.
    if (tab < 0 || tab >= typeCount() || row < 0 || row >= loaded(tab).items.size())
        return false;
    selectRow(tab, row);
    return true;
}

void BedBoard::forgetSelection()
{
    m_selecting = true;
    m_view->selectionModel()->clear();
    m_selecting = false;
    // Emptied before the signal, so a listener that asks the board finds no selected bed.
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
    // A change of tab runs showTab at once through currentChanged, so the model already holds this
    // tab's rows when the view scrolls below.
    setCurrentIndex(t);
    m_view->setFocus(Qt::OtherFocusReason);
    const int row = rowIn(t, bed);
    m_view->scrollTo(m_model->index(row));
    selectRow(t, row);
    return true;
}

QString BedBoard::hintFor(const QString &bed)
{
    const int t = tabOf(bed);
    if (t < 0)
        return {};
    Tab &tab = m_tabs[size_t(t)];
    // One query fetches the hints of all beds of the type; later beds on the tab are answered from
    // the cache. A bed without an entry gives an empty text.
    if (!tab.hints)
        tab.hints = BoardService(DataModule::database()).hints(tab.type);
    return tab.hints->value(bed);
}

void BedBoard::forgetHints()
{
    for (Tab &t : m_tabs)
        t.hints.reset();
    // Otherwise hover would take the bed under the pointer as already dealt with and keep the old
    // text.
    m_hoverBed.clear();
}

void BedBoard::hideHint()
{
    if (!m_hoverBed.isEmpty() || QToolTip::isVisible())
        QToolTip::hideText();
    m_hoverBed.clear();
}

void BedBoard::hover(const QPoint &pos, const QPoint &globalPos)
{
    const QModelIndex index = m_view->indexAt(pos);
    if (m_shownTab < 0 || !index.isValid()) {
        hideHint();
        return;
    }
    const QString bed = m_model->bed(index.row());
    // Moving over the same bed costs nothing: the text shown stays.
    if (bed == m_hoverBed)
        return;
    // Noted before the read, so that a failed read is not repeated by the next movement over the
    // same bed.
    m_hoverBed = bed;
    QString hint;
    if (!runGuarded(QStringLiteral("显示床位提示"), [&] { hint = hintFor(bed); })) {
        // One box until the hints are forgotten, not one per bed the mouse passes.
        m_tabs[size_t(m_shownTab)].hints.emplace();
        return;
    }
    QWidget *viewport = m_view->viewport();
    if (hint.isEmpty())
        QToolTip::hideText();
    else if (Qt::mightBeRichText(hint)) // a name such as "<李>" is shown as typed
        QToolTip::showText(globalPos, Qt::convertFromPlainText(hint), viewport, m_view->visualRect(index));
    else
        QToolTip::showText(globalPos, hint, viewport, m_view->visualRect(index));
}

bool BedBoard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Any button counts, so a right click chooses the bed under it too. The event then goes on to
    // the view, whose own handling finds the row already selected.
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(me->position().toPoint());
        // Every press chooses: a bed (again: its panel is read afresh) or, on empty space, none.
        if (index.isValid() && m_shownTab >= 0)
            selectRow(m_shownTab, index.row());
        else
            forgetSelection();
        break;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        hover(me->position().toPoint(), me->globalPosition().toPoint());
        break;
    }
    case QEvent::Leave:
        hideHint();
        break;
    case QEvent::ToolTip:
        // The hint is shown on movement, not after the usual delay.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BedBoard::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+PgDn/PgUp go round the types, as on any tabbed page.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && event->key() == Qt::Key_Tab)
        step = event->modifiers() & Qt::ShiftModifier ? -1 : 1;
    else if (ctrl && event->key() == Qt::Key_Backtab)
        step = -1;
    else if (ctrl && event->key() == Qt::Key_PageDown)
        step = 1;
    else if (ctrl && event->key() == Qt::Key_PageUp)
        step = -1;
    // With fewer than two types there is nowhere to go, and the key is left to the default
    // handling.
    if (step == 0 || typeCount() < 2) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Adding typeCount keeps the sum from going negative, since % keeps the sign in C++: with 4
    // types, stepping back from tab 0 gives (0 - 1 + 4) % 4 = 3, and forward from tab 3 gives 8 %
    // 4 = 0.
    setCurrentIndex((currentIndex() + step + typeCount()) % typeCount());
}

} // namespace bedrent
