#include "admin/RentalSettingsService.h"

#include "core/BedStatus.h"
#include "core/Database.h"
#include "core/Transaction.h"

#include <QSet>

namespace bedrent {

// The 91 is written out in the text, so it has to change together with MaxTypes, which addType
// compares against.
const QString RentalSettingsService::BoardFullMessage =
    QStringLiteral("床位图最多容纳91种出租类型，现已满额，不能再增加新的出租类型！");

namespace {

using Icon = RentalSettingsService::Refusal::Icon;
using Field = RentalSettingsService::Field;

RentalSettingsService::Refusal error(const QString &message, Field field)
{
    return {Icon::Error, message, field};
}

RentalSettingsService::Refusal exclamation(const QString &message, Field field = Field::None)
{
    return {Icon::Exclamation, message, field};
}

// Rented to one customer or to a group (bedstatus::isOccupied): such a bed belongs to an open bill.
const QString InUse = QStringLiteral("[状态] in ('%1','%2')").arg(bedstatus::Rented, bedstatus::Group);

// Accepts ASCII 0 to 9 only; QChar::isDigit would also let through digits of other scripts. Empty
// text counts as not numeric.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A bound as typed: digits only, leading zeros dropped, at most MaxBoundDigits of them.
Outcome<void, RentalSettingsService::Field> bound(const QString &text, const QString &caption, Field field, qint64 &out)
{
    if (!allDigits(text))
        return error(caption + QStringLiteral("只能是数字！"), field);
    QString digits = text;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > RentalSettingsService::MaxBoundDigits)
        return error(caption + QStringLiteral("最多只能有%1位数字！").arg(RentalSettingsService::MaxBoundDigits), field);
    out = digits.toLongLong();
    return {};
}

} // namespace

RentalSettingsService::RentalSettingsService(Database &db)
    : m_db(db)
{
}

RowSet RentalSettingsService::types()
{
    return m_db.select(QStringLiteral("select [编号],[类别] from [房间类别] order by rowid"));
}

RentalSettingsService::TypeRow RentalSettingsService::typeAt(const RowSet &types, int row)
{
    return {types.text(row, QStringLiteral("编号")), types.text(row, QStringLiteral("类别"))};
}

QStringList RentalSettingsService::typeNames()
{
    const RowSet rs = m_db.select(QStringLiteral("select [类别] from [房间类别] order by rowid"));
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.text(r, QStringLiteral("类别"));
    return names;
}

RowSet RentalSettingsService::floors()
{
    return m_db.select(QStringLiteral("select [编号],[楼层] from [房间楼层] order by rowid"));
}

RentalSettingsService::FloorRow RentalSettingsService::floorAt(const RowSet &floors, int row)
{
    return {floors.text(row, QStringLiteral("编号")), floors.text(row, QStringLiteral("楼层"))};
}

RowSet RentalSettingsService::beds()
{
    return m_db.select(QStringLiteral(
        "select [编号],[出租编号],[类别],[状态],[单价],[退租时间] from [房间] order by [出租编号]"));
}

RentalSettingsService::BedRow RentalSettingsService::bedAt(const RowSet &beds, int row)
{
    return {beds.integer(row, QStringLiteral("编号")), beds.text(row, QStringLiteral("出租编号")),
            beds.text(row, QStringLiteral("类别")), beds.money(row, QStringLiteral("单价"))};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::addType(const QString &codeText, const QString &nameText)
{
    const QString code = codeText.trimmed();
    const QString name = nameText.trimmed();
    if (code.isEmpty())
        return error(QStringLiteral("类别编号不能为空！"), Field::Code);
    if (name.isEmpty())
        return error(QStringLiteral("类别名称不能为空！"), Field::Name);

    Transaction tx(m_db);
    if (!m_db.scalar(QStringLiteral("select 1 from [房间类别] where [编号]=:bh"), {{"bh", code}}).isNull())
        return error(QStringLiteral("重复的类别编号！"), Field::Code);
    if (!m_db.scalar(QStringLiteral("select 1 from [房间类别] where [类别]=:lb"), {{"lb", name}}).isNull())
        return error(QStringLiteral("重复的类别名称！"), Field::Name);
    // The board shows one tab per type and has room for MaxTypes.
    if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [房间类别]"))) >= MaxTypes)
        return Refusal{Icon::Exclamation, BoardFullMessage, Field::None};
    m_db.exec(QStringLiteral("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)"), {{"bh", code}, {"lb", name}});
    m_db.noteChange(DataChange::type(name));
    tx.commit();
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::checkTypeDeletable(const QString &code)
{
    const QVariant rented = m_db.scalar(
        QStringLiteral("select 1 from [房间] where [类别]=(select [类别] from [房间类别] where [编号]=:bh) and ")
            + InUse,
        {{"bh", code}});
    if (!rented.isNull())
        return exclamation(QStringLiteral("此出租类型正在使用，不能删除！"));
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::deleteType(const QString &code)
{
    Transaction tx(m_db);
    if (auto refused = checkTypeDeletable(code); !refused.ok())
        return refused;
    const QVariant name = m_db.scalar(QStringLiteral("select [类别] from [房间类别] where [编号]=:bh"), {{"bh", code}});
    if (name.isNull())
        return {};
    m_db.exec(QStringLiteral("delete from [房间] where [类别]=:lb"), {{"lb", name}});
    m_db.exec(QStringLiteral("delete from [房间类别] where [编号]=:bh"), {{"bh", code}});
    m_db.noteChange(DataChange::type(values::toText(name)));
    tx.commit();
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::addFloor(const QString &codeText, const QString &nameText)
{
    const QString code = codeText.trimmed();
    const QString name = nameText.trimmed();
    if (code.isEmpty())
        return error(QStringLiteral("楼层编号不能为空！"), Field::Code);
    if (name.isEmpty())
        return error(QStringLiteral("楼层名称不能为空！"), Field::Name);
    Transaction tx(m_db);
    if (!m_db.scalar(QStringLiteral("select 1 from [房间楼层] where [编号]=:bh"), {{"bh", code}}).isNull())
        return error(QStringLiteral("重复的楼层编号！"), Field::Code);
    m_db.exec(QStringLiteral("insert into [房间楼层] ([编号],[楼层]) values(:bh,:lc)"), {{"bh", code}, {"lc", name}});
    tx.commit();
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::renameFloor(const QString &codeText, const QString &nameText)
{
    const QString code = codeText.trimmed();
    const QString name = nameText.trimmed();
    if (code.isEmpty())
        return error(QStringLiteral("楼层编号不能为空！"), Field::Code);
    if (name.isEmpty())
        return error(QStringLiteral("楼层名称不能为空！"), Field::Name);
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("update [房间楼层] set [楼层]=:lc where [编号]=:bh"), {{"bh", code}, {"lc", name}});
    tx.commit();
    return {};
}

// Has no refusal to report: the floor is deleted without a look at the beds, and an unknown code
// deletes nothing.
void RentalSettingsService::deleteFloor(const QString &code)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [房间楼层] where [编号]=:bh"), {{"bh", code}});
    tx.commit();
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::readPrice(const QString &typed, Money &price)
{
    const Typed<Money> read = TypedNumber::money(typed, PriceRule);
    switch (read.problem) {
    case TypedProblem::None:
        price = read.value;
        return {};
    case TypedProblem::TooLarge:
        return error(TypedNumber::AmountLimitMessage, Field::Price);
    case TypedProblem::SignNotAllowed:
        return error(QStringLiteral("预设单价不能为负数！"), Field::Price);
    case TypedProblem::TooManyDecimals:
        return error(QStringLiteral("预设单价最多只能有两位小数！"), Field::Price);
    case TypedProblem::Empty:
    case TypedProblem::Malformed:
        break;
    }
    return error(QStringLiteral("预设单价“%1”不是有效的金额！").arg(typed.trimmed()), Field::Price);
}

// The answer holds for a following insert only if both run in the same transaction, as in addBed.
bool RentalSettingsService::bedExists(const QString &number)
{
    return !m_db.scalar(QStringLiteral("select 1 from [房间] where [出租编号]=:fh"), {{"fh", number}}).isNull();
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::addBed(const QString &numberText, const QString &typeText,
                                                             const QString &priceText)
{
    const QString number = numberText.trimmed();
    const QString type = typeText.trimmed();
    if (number.isEmpty())
        return error(QStringLiteral("出租编号不能为空！"), Field::Number);
    if (type.isEmpty())
        return error(QStringLiteral("出租类型不能为空！"), Field::Type);
    Money price;
    if (auto refused = readPrice(priceText, price); !refused.ok())
        return refused;
    Transaction tx(m_db);
    if (bedExists(number))
        return error(QStringLiteral("重复的出租编号！"), Field::Number);
    m_db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)"),
              {{"fh", number}, {"lb", type}, {"zt", bedstatus::Free}, {"dj", QVariant::fromValue(price)}});
    m_db.noteChange(DataChange::type(type));
    tx.commit();
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::bedInUse(qint64 key, const QString &message)
{
    const QVariant rented = m_db.scalar(
        QStringLiteral("select 1 from [房间] where [编号]=:bh and ") + InUse, {{"bh", key}});
    if (!rented.isNull())
        return exclamation(message);
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::checkBedChangeable(qint64 key)
{
    return bedInUse(key, QStringLiteral("此编号正在使用，不能修改！"));
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::changeBedPrice(qint64 key, const QString &priceText)
{
    Money price;
    if (auto refused = readPrice(priceText, price); !refused.ok())
        return refused;
    Transaction tx(m_db);
    if (auto refused = checkBedChangeable(key); !refused.ok())
        return refused;
    m_db.exec(QStringLiteral("update [房间] set [单价]=:dj where [编号]=:bh"),
              {{"bh", key}, {"dj", QVariant::fromValue(price)}});
    m_db.noteChange(DataChange::bed(values::toText(
        m_db.scalar(QStringLiteral("select [出租编号] from [房间] where [编号]=:bh"), {{"bh", key}}))));
    tx.commit();
    return {};
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::checkBedDeletable(qint64 key)
{
    return bedInUse(key, QStringLiteral("此编号正在使用，不能删除！"));
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::deleteBed(qint64 key)
{
    Transaction tx(m_db);
    if (auto refused = checkBedDeletable(key); !refused.ok())
        return refused;
    const QVariant type = m_db.scalar(QStringLiteral("select [类别] from [房间] where [编号]=:bh"), {{"bh", key}});
    m_db.exec(QStringLiteral("delete from [房间] where [编号]=:bh"), {{"bh", key}});
    if (!type.isNull())
        m_db.noteChange(DataChange::type(values::toText(type)));
    tx.commit();
    return {};
}

// Both ends are included: 8 to 10 with mark "A" in front gives A8, A9, A10, and behind gives 8A,
// 9A, 10A. An empty mark gives the plain numbers, and `first` above `last` an empty list. The
// length is not limited here; addBatch does that before calling.
QStringList RentalSettingsService::batchNumbers(qint64 first, qint64 last, const QString &mark, MarkPlace place)
{
    QStringList numbers;
    for (qint64 n = first; n <= last; ++n) {
        const QString digits = QString::number(n);
        numbers << (place == MarkPlace::Front ? mark + digits : digits + mark);
    }
    return numbers;
}

Outcome<void, RentalSettingsService::Field> RentalSettingsService::addBatch(const QString &firstText, const QString &lastText,
                                                               const QString &markText, MarkPlace place,
                                                               const QString &typeText, const QString &priceText)
{
    // Digits as every typed number reads them: full-width ones too.
    const QString firstDigits = TypedNumber::normalised(firstText);
    const QString lastDigits = TypedNumber::normalised(lastText);
    const QString type = typeText.trimmed();
    if (firstDigits.isEmpty())
        return error(QStringLiteral("出租起始编号不能为空！"), Field::First);
    if (lastDigits.isEmpty())
        return error(QStringLiteral("出租终止编号不能为空！"), Field::Last);
    qint64 first = 0;
    if (auto refused = bound(firstDigits, QStringLiteral("出租起始编号"), Field::First, first); !refused.ok())
        return refused;
    qint64 last = 0;
    if (auto refused = bound(lastDigits, QStringLiteral("出租终止编号"), Field::Last, last); !refused.ok())
        return refused;
    if (first > last)
        return exclamation(QStringLiteral("出租起始编号不能大于终止编号！"), Field::First);
    if (type.isEmpty())
        return error(QStringLiteral("出租类型不能为空！"), Field::Type);
    if (last - first + 1 > MaxBatch)
        return exclamation(QStringLiteral("一次最多批量添加%1个出租编号！").arg(MaxBatch), Field::Last);
    Money price;
    if (auto refused = readPrice(priceText, price); !refused.ok())
        return refused;

    const QStringList numbers = batchNumbers(first, last, markText.trimmed(), place);

    Transaction tx(m_db);
    // Every other table refers to a bed by its number: a run that repeats one is refused whole.
    QSet<QString> existing;
    const RowSet stored = m_db.select(QStringLiteral("select [出租编号] from [房间]"));
    for (int r = 0; r < stored.rowCount(); ++r)
        existing.insert(stored.text(r, QStringLiteral("出租编号")));
    QStringList repeated;
    for (const QString &number : numbers) {
        if (existing.contains(number))
            repeated << number;
    }
    if (!repeated.isEmpty()) {
        QString named = repeated.mid(0, NamedRepeats).join(QStringLiteral("、"));
        if (repeated.size() > NamedRepeats)
            named += QStringLiteral("等共%1个").arg(repeated.size());
        return error(QStringLiteral("重复的出租编号：%1！").arg(named), Field::First);
    }

    for (const QString &number : numbers) {
        m_db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)"),
                  {{"fh", number}, {"lb", type}, {"zt", bedstatus::Free}, {"dj", QVariant::fromValue(price)}});
    }
    m_db.noteChange(DataChange::type(type));
    tx.commit();
    return {};
}

} // namespace bedrent
