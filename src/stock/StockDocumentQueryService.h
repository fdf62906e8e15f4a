#pragma once

#include "core/DayRange.h"
#include "core/Money.h"
#include "core/RowSet.h"
#include "stock/StockDocumentKind.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// What the document query reads: the saved stock documents of a period with their lines, the
// document lines (goods movements) of a period, and one saved document as its own window shows it.
class StockDocumentQueryService
{
public:
    using Type = StockDocumentKind::Type;

    // "全部" followed by the five document types, the choices of both type boxes.
    static const QStringList TypeChoices;

    // A saved document's header, with the warehouses its remark names.
    struct SavedDocument
    {
        Type type = Type::Purchase;
        QString number;
        QDate date;
        QString counterparty;
        QString employee;
        QString remark; // as stored, with its warehouse suffix
        Money payable, paid, receivable, received;
        StockDocumentKind::Warehouses warehouses;
    };

    explicit StockDocumentQueryService(Database &db) : m_db(db) {}

    // The headers (every `单据汇总` column in stored order) dated in `days`, by `日期` then `单号`.
    RowSet headers(const DayRange &days);
    // The header of one document (same columns); empty when there is none.
    RowSet header(const QString &number);
    // A document's lines by `项目编码`: `货单编号`, `项目编码`, `项目名称`, `单位`, `单价`, `数量`,
    // `金额`, `时间`.
    RowSet headerLines(const QString &number);
    // The document lines (every `单据明细` column) entered from `from` to `to`, both included, by
    // `货单编号` then `项目编码`.
    RowSet lines(const QDateTime &from, const QDateTime &to);

    // The number (`单号`) of a header row of headers() or header().
    static QString numberAt(const RowSet &headers, int row);
    // The number of the document (`货单编号`) a row of lines() or headerLines() belongs to.
    static QString lineDocumentAt(const RowSet &lines, int row);

    // Whether a header row still has money owed either way: payable and paid, or receivable and
    // received, differ. These rows are shown in red.
    static bool unsettled(const RowSet &headers, int row);

    // The saved document `number`; nothing when there is none or its type is no document's.
    std::optional<SavedDocument> document(const QString &number);

private:
    Database &m_db;
};

} // namespace bedrent
