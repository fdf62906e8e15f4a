// Document numbers: whatever numbers a data file already holds, the next one is today's prefix and
// date with a four-digit sequence from 0001, above every well-formed number of today, and never one
// the file holds; or the desk is told that today's numbers are used up or that a stored one is
// not a number.
#include "FuzzCommon.h"

#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Numbering.h"

#include <QTemporaryDir>

using namespace bedrent;

namespace {

const QDate Today(2027, 1, 1);

Database &database()
{
    static QTemporaryDir dir;
    static std::unique_ptr<Database> db = [] {
        auto d = Database::open(dir.filePath(QStringLiteral("numbers.db")), fuzz::RawKey, Database::Mode::CreateNew);
        DataFile::upgrade(*d);
        d->execScript(QStringLiteral("pragma synchronous = off")); // no wait for the disk between inputs
        return d;
    }();
    return *db;
}

bool wellFormed(const QString &number, const QString &head)
{
    if (number.size() != 14 || !number.startsWith(head))
        return false;
    for (int i = 10; i < 14; ++i) {
        if (number[i] < u'0' || number[i] > u'9')
            return false;
    }
    return true;
}

QString show(const QString &got, const QStringList &held)
{
    return QStringLiteral("issued \"%1\" the file held \"%2\"").arg(got, held.join(QStringLiteral("\", \"")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    Clock::set(QDateTime(Today, QTime(9, 30)));
    fuzz::Input in(data, size);
    const auto kind = Numbering::Kind(in.below(6));
    const QString table = Numbering::table(kind);
    const QString head = Numbering::prefix(kind) + Today.toString(QStringLiteral("yyyyMMdd"));
    const QDate documentDate = Today.addDays(-in.below(3));

    db.exec(QStringLiteral("delete from [%1]").arg(table));
    QStringList held;
    const int rows = in.below(9);
    for (int r = 0; r < rows; ++r) {
        const int form = in.below(4);
        const QDate recorded = Today.addDays(-in.below(3));
        QString number;
        if (form == 0)
            number = head + QString::number(in.byte() << 8 | in.byte()).rightJustified(4, u'0').right(4);
        else if (form == 1)
            number = head + in.text(4);
        else if (form == 2)
            number = Numbering::prefix(kind) + recorded.toString(QStringLiteral("yyyyMMdd")) + in.text(in.below(7));
        else
            number = in.text(in.below(20));
        // The greatest number is the greatest text: of today's numbers, only those of the issued
        // length compare as numbers. (The file keeps a text's U+0000 but reads it as its end.)
        number.replace(QChar(u'\0'), u' ');
        if (number.startsWith(head))
            number = number.leftJustified(14, u'0', true);
        // Some tables keep their numbers unique.
        if (held.contains(number))
            continue;
        db.exec(QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:kdrq,:djh)").arg(table),
                {{"kdrq", QDateTime(recorded, QTime(0, 0))}, {"djh", number}});
        held << number;
    }

    int highest = 0;
    for (const QString &n : held) {
        if (wellFormed(n, head))
            highest = std::max(highest, n.mid(10).toInt());
    }
    Numbering numbering(db);
    QString issued;
    try {
        issued = numbering.issueForDocumentDate(kind, documentDate);
    } catch (const UserError &) {
        // Used up: only when a number counted already has the last sequence.
        FUZZ_CHECK(!held.isEmpty(), show(QString(), held));
        return 0;
    } catch (const DbError &) {
        // A stored number whose sequence is no number: the file's own fault, told as it is.
        FUZZ_CHECK(std::any_of(held.begin(), held.end(), [&](const QString &n) { return !wellFormed(n, head); }),
                   show(QString(), held));
        return 0;
    }
    FUZZ_CHECK(wellFormed(issued, head), show(issued, held));
    const int sequence = issued.mid(10).toInt();
    FUZZ_CHECK(sequence >= 1 && sequence > highest, show(issued, held));
    FUZZ_CHECK(!held.contains(issued), show(issued, held));
    // What the number of the next document would be is the next one again.
    try {
        const QString next = numbering.nextForDocumentDate(kind, documentDate);
        FUZZ_CHECK(next != issued && !held.contains(next), show(next, held << issued));
    } catch (const UserError &) {
        FUZZ_CHECK(sequence == Numbering::MaxPerDay, show(issued, held));
    }
    return 0;
}
