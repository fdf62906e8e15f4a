#pragma once

#include "core/ChangeNotices.h"
#include "core/DataModule.h"
#include "core/Database.h"
#include "ui/BoardChangePlan.h"
#include "ui/Desk.h"
#include "ui/GuardedAction.h"

#include <QStringList>
#include <QVector>
#include <utility>

namespace bedrent::test {

// Stands in for the main window while it lives: records what the windows ask of the board, caption
// and status bar, and what the change notices tell the board (each changed bed with the status it
// now has, in bed order within one notice), and answers with what the test sets.
class FakeDesk : public Desk
{
public:
    using IconChange = std::pair<QString, QString>;

    FakeDesk()
        : m_previous(Desk::instance())
    {
        Desk::install(this);
        build();
        m_notices = QObject::connect(&ChangeNotices::instance(), &ChangeNotices::changed,
                                     [this](const DataChange &change) {
                                         runGuarded(QStringLiteral("更新床位图"), [&] { noticed(change); });
                                     });
    }
    ~FakeDesk() override
    {
        QObject::disconnect(m_notices);
        if (Desk::instance() == this)
            Desk::install(m_previous);
    }
    FakeDesk(const FakeDesk &) = delete;
    FakeDesk &operator=(const FakeDesk &) = delete;

    // What was asked, in order.
    QVector<IconChange> icons; // each changed bed and the status it now has
    QStringList appended;      // types whose tab the board took
    int rebuilds = 0;
    QStringList refills; // types whose tab was listed again
    int clears = 0; // clearBedInfo
    QStringList organisations;
    QStringList operators;

    // Shows a tab for every type stored now, as the board built at start-up does.
    void build() { m_shownTypes = storedTypes(); }

    // The answers: a board with room for more types, the bed selected, the customer shown.
    bool roomForTypes = true;
    QString selected;
    QString customer;

protected:
    QString doSelectedBed() const override { return selected; }
    QString doShownCustomerName() const override { return customer; }
    void doClearBedInfo() override { ++clears; }
    void doShowOperator(const QString &name) override { operators << name; }

private:
    // As the board does: a plan against the tabs it shows (every stored type when it was made,
    // and each appended since), then each changed bed with the status it now has.
    void noticed(const DataChange &change)
    {
        Database &db = DataModule::database();
        if (change.organisation || change.everything)
            organisations << db.scalar(QStringLiteral("select [用户名称] from [用户信息]")).toString();
        const BoardChangePlan plan = BoardChangePlan::of(change, m_shownTypes, storedTypes());
        if (plan.rebuild) {
            ++rebuilds;
            m_shownTypes = storedTypes();
            return;
        }
        for (const QString &type : plan.append) {
            if (!roomForTypes)
                continue;
            appended << type;
            m_shownTypes << type;
        }
        refills << plan.refill;
        for (const QString &bed : plan.beds)
            icons.append({bed, db.scalar(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", bed}})
                                   .toString()});
    }
    static QStringList storedTypes()
    {
        if (!DataModule::isOpen())
            return {};
        const RowSet rows = DataModule::database().select(QStringLiteral("select [类别] from [房间类别] order by rowid"));
        QStringList types;
        for (int r = 0; r < rows.rowCount(); ++r)
            types << rows.text(r, QStringLiteral("类别"));
        return types;
    }

    Desk *m_previous;
    QMetaObject::Connection m_notices;
    QStringList m_shownTypes;
};

} // namespace bedrent::test
