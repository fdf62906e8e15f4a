#pragma once

#include "rental/RentedBedsFixture.h"

namespace bedrent::test {

// The beds the merge and split tests work on, added to any fixture of rented beds.
template <class Fixture>
class BillBedsFixture : public Fixture
{
protected:
    // The group bill offered for splitting.
    static inline const QString Group = QStringLiteral("KD202403040002");

    // A01 (bill KD202403040001, deposit 100) and A02 (KD202403040002, deposit 50) rented one by
    // one, and A03 with A04 a group on KD202403040003 with its deposit on A03.
    void rentBedsToMerge()
    {
        this->rentBed("KD202403040001", "A01", "30", "100");
        this->rentBed("KD202403040002", "A02", "40", "50");
        this->rentBed("KD202403040003", "A03", "30", "200", true);
        this->rentBed("KD202403040003", "A04", "30", "0", true, false);
    }
    // A group of three on Group (A01 holding the 300.00 deposit, A02, A03), a walk-in on A09
    // and, opened before the group, a second group B01 and B02.
    void rentBedsToSplit()
    {
        this->rentBed("KD202403040001", "B02", "30", "100", true);
        this->rentBed("KD202403040001", "B01", "30", "0", true, false);
        this->rentBed(Group, "A01", "30", "300", true);
        this->rentBed(Group, "A02", "40", "0", true);
        this->rentBed(Group, "A03", "35", "0", true, false);
        this->rentBed("KD202403040003", "A09", "30", "50");
    }

    QString billOf(const QString &bed)
    {
        return values::toText(this->db().scalar("select [帐单号] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}}));
    }
    QStringList bedsOf(const QString &bill)
    {
        const RowSet rs = this->db().select(
            "select [出租编号] from [客房入住单] where [帐单号]=:zdh order by [出租编号]", {{"zdh", bill}});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, "出租编号");
        return out;
    }
};

} // namespace bedrent::test
