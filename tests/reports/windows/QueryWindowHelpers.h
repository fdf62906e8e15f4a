#pragma once

#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "reports/CustomerQueryFixture.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace bedrent::test {

// The shown texts of the column headed `title`, top to bottom; empty when there is no such column.
inline QStringList shownColumn(const QTableView *view, const QString &title)
{
    const QAbstractItemModel *m = view->model();
    QStringList texts;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != title)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, c).data().toString();
    }
    return texts;
}

// "title:width" of each column the grid shows, in order.
inline QStringList shownHeads(const QTableView *view)
{
    const QAbstractItemModel *m = view->model();
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            heads << m->headerData(c, Qt::Horizontal).toString() + ":" + QString::number(view->columnWidth(c));
    return heads;
}

// Presses an export button with the file question answered by a CSV file; returns its text.
template <class Press>
QString exportedCsv(Press press)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    press();
    ExportAction::setFileChooser({});
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(csv.readAll());
}

// The query window W opened as the query hub opens it, at 10:00:00 of the fixture's day, on the
// fixture's rentals and bills.
template <class W>
class QueryWindowFixture : public CustomerQueryFixture
{
protected:
    QueryWindowFixture() : CustomerQueryFixture(true) {}
    void SetUp() override
    {
        Clock::set(at(Day, 10, 0, 0));
        CustomerQueryFixture::SetUp();
        addRows();
        form = std::make_unique<W>();
        form->prepare();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        closePreviews();
        form.reset();
        Clock::set({});
    }
    // What a test adds to the fixture's rows before the window opens.
    virtual void addRows() {}
    // The bill numbers a single-list window lists, top to bottom.
    QStringList bills() const { return shownColumn(form->list, QStringLiteral("帐单号")); }

    MessageService::Script script;
    std::unique_ptr<W> form;
};

} // namespace bedrent::test
