#include "cashier/BillBedsFixture.h"

#include "cashier/MergeBillsService.h"
#include "common/RefusalMatchers.h"
#include "core/DbError.h"

using namespace bedrent;

namespace {

// Beds A01 (bill KD202403040001, deposit 100) and A02 (KD202403040002, deposit 50) rented one by
// one, and A03 with A04 a group on KD202403040003 with its deposit on A03.
class MergeBillsServiceTest : public test::BillBedsFixture<test::RentedBedsFixture>
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBedsToMerge();
        service.prepare();
    }
    QStringList column(const RowSet &rs, const char *name)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, QString::fromUtf8(name));
        return out;
    }
    // Bed, bill, price, deposit, total, group flag and status of every rental, with every line.
    QStringList rentalsAndLines()
    {
        return test::tableRows(db(), {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                      "select * from [房间] order by [编号]"});
    }

    MergeBillsService service{db()};
};

TEST_F(MergeBillsServiceTest, PreparingListsEveryRentedBedAndMovingGoesBothWays)
{
    db().exec("insert into [合并区2] ([帐单号],[出租编号]) values('KD202402010001','Z9')");
    service.prepare();
    EXPECT_EQ(column(service.available(), "出租编号"), (QStringList{"A01", "A02", "A03", "A04"}));
    EXPECT_EQ(column(service.available(), "帐单号"),
              (QStringList{"KD202403040001", "KD202403040002", "KD202403040003", "KD202403040003"}));
    EXPECT_EQ(service.available().dateTime(0, "出租时间"), Yesterday);
    EXPECT_TRUE(service.area().isEmpty());

    service.add("A02");
    service.add("A01");
    EXPECT_EQ(column(service.area(), "出租编号"), (QStringList{"A02", "A01"}));
    EXPECT_EQ(MergeBillsService::bedAt(service.area(), 1), "A01");
    EXPECT_EQ(MergeBillsService::bedAt(service.available(), 0), column(service.available(), "出租编号").first());
    EXPECT_EQ(column(service.available(), "出租编号"), (QStringList{"A03", "A04"}));
    // A bed taken back goes to the end of the available list with its bill.
    service.remove("A02");
    EXPECT_EQ(column(service.area(), "出租编号"), QStringList{"A01"});
    EXPECT_EQ(column(service.available(), "出租编号"), (QStringList{"A03", "A04", "A02"}));
    EXPECT_EQ(service.available().text(2, "帐单号"), "KD202403040002");
}

TEST_F(MergeBillsServiceTest, MergingTwoIndividualBillsPutsBothBedsOnTheMainBill)
{
    const Money a01 = lineSum("KD202403040001", "A01");
    const Money a02 = lineSum("KD202403040002", "A02");
    service.add("A01");
    service.add("A02");
    ASSERT_EQ(*service.targetBill("A01"), "KD202403040001");

    const auto done = service.merge("A01");
    ASSERT_THAT(done, test::IsDone());
    EXPECT_EQ(done->bill, "KD202403040001");
    EXPECT_EQ(done->beds, QStringList{"A02"});

    // One bill number on both beds and all their lines: a checkout of that bill settles both.
    EXPECT_EQ(billOf("A01"), "KD202403040001");
    EXPECT_EQ(billOf("A02"), "KD202403040001");
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [顾客消费] where [帐单号]='KD202403040002'")), 0);
    EXPECT_EQ(db().select("select distinct [出租编号] from [顾客消费] where [帐单号]='KD202403040001' "
                          "order by [出租编号]").rowCount(),
              2);
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [顾客消费] where [帐单号]='KD202403040001' "
                                            "and [出租编号] not in ('A01','A02')")),
              0);
    EXPECT_EQ(lineSum("KD202403040001", "A01"), a01);
    EXPECT_EQ(lineSum("KD202403040001", "A02"), a02);
    // Nothing but the bill number changed: deposits, totals, flags and statuses stay.
    EXPECT_EQ(values::toMoney(db().scalar("select sum([押金总额]) from [客房入住单] where [帐单号]='KD202403040001'")),
              Money::fromYuan(150));
    EXPECT_FALSE(values::toBool(db().scalar("select [团体] from [客房入住单] where [出租编号]='A02'")));
    EXPECT_EQ(status("A02"), "已租");
    // The group was not in the merge area and is untouched.
    EXPECT_EQ(billOf("A03"), "KD202403040003");
    EXPECT_EQ(billOf("A04"), "KD202403040003");
}

TEST_F(MergeBillsServiceTest, ABedOfAGroupMovesAloneAndTheMainBedsRowsAreNeverWritten)
{
    service.add("A04");
    service.add("A02");
    ASSERT_TRUE(service.merge("A02").ok());
    EXPECT_EQ(billOf("A04"), "KD202403040002");
    EXPECT_EQ(billOf("A03"), "KD202403040003");
    EXPECT_EQ(lineSum("KD202403040002", "A04"), Money::fromYuan(60));
    // The group flag goes with the record.
    EXPECT_TRUE(values::toBool(db().scalar("select [团体] from [客房入住单] where [出租编号]='A04'")));

    // A merge area holding only the main bed changes nothing.
    service.prepare();
    service.add("A01");
    const QStringList before = rentalsAndLines();
    const auto done = service.merge("A01");
    ASSERT_TRUE(done.ok());
    EXPECT_TRUE(done->beds.isEmpty());
    EXPECT_EQ(rentalsAndLines(), before);
}

TEST_F(MergeBillsServiceTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *what;
        QStringList area;
        QString mainBed;
        QString message;
        RefusalIcon icon;
        const char *meanwhile = ""; // another desk's write after the beds were picked
    };
    const Case cases[] = {
        {"empty area", {}, "A01", MergeBillsService::EmptyAreaMessage, RefusalIcon::Error},
        {"no main bed", {"A01", "A02"}, "", MergeBillsService::NoMainBedMessage, RefusalIcon::Exclamation},
        {"main bed not in area", {"A01", "A02"}, "A03", MergeBillsService::NoMainBedMessage, RefusalIcon::Exclamation},
        // The rows of a bed no longer on the bill it was listed with would not move, yet the merge said done.
        // Each change of another desk stays: every case picks beds not changed before it.
        {"other bed on another bill", {"A01", "A04"}, "A01", MergeBillsService::StaleBedMessage.arg("A04"),
         RefusalIcon::Exclamation, "update [客房入住单] set [帐单号]='KD202403040009' where [出租编号]='A04'"},
        {"other bed checked out", {"A01", "A02"}, "A01", MergeBillsService::StaleBedMessage.arg("A02"),
         RefusalIcon::Exclamation, "delete from [客房入住单] where [出租编号]='A02'"},
        // The main bed rented to the next customer: the others would go onto that customer's bill.
        {"main bed on another bill", {"A03", "A01"}, "A03", MergeBillsService::StaleBedMessage.arg("A03"),
         RefusalIcon::Exclamation, "update [客房入住单] set [帐单号]='KD202403040008' where [出租编号]='A03'"},
        // Checked out from another desk after the list was made: its rows would go onto "".
        {"main bed without rental", {"A01", "A03"}, "A01", MergeBillsService::NoMainRentalMessage,
         RefusalIcon::Exclamation, "delete from [客房入住单] where [出租编号]='A01'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service.prepare();
        for (const QString &bed : c.area)
            service.add(bed);
        if (*c.meanwhile)
            db().exec(QString::fromUtf8(c.meanwhile));
        const QStringList before = rentalsAndLines();
        const auto checked = service.targetBill(c.mainBed);
        ASSERT_THAT(checked, test::IsRefused(c.icon, c.message));
        const auto done = service.merge(c.mainBed);
        ASSERT_THAT(done, test::IsRefused(c.message));
        EXPECT_EQ(rentalsAndLines(), before);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(MergeBillsServiceTest, AFaultAtAnyWriteLeavesEveryBillAsItWas)
{
    const QStringList before = rentalsAndLines();
    // Two beds onto A01's bill: four writes; each in turn fails.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        service.prepare();
        for (const char *bed : {"A01", "A02", "A04"})
            service.add(QString::fromLatin1(bed));
        int writes = 0;
        service.setStepHook([&](MergeBillsService::Step) {
            if (++writes == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        EXPECT_THROW(service.merge("A01"), DbError);
        EXPECT_EQ(rentalsAndLines(), before);
        EXPECT_FALSE(db().inTransaction());
    }
    service.setStepHook({});
    ASSERT_TRUE(service.merge("A01").ok());
    EXPECT_EQ(billOf("A04"), "KD202403040001");
}

} // namespace
