#pragma once

#include <QString>
#include <QVector>

namespace bedrent {

// One guarded function: its group (where its command lives), the name the permission check asks
// for, and the refusal shown when it is not granted.
struct FunctionInfo
{
    QString group;
    QString name;
    QString refusal;
};

// The supervisor's view of the money ledger.
inline const QString MoneyLedgerFunction = QStringLiteral("资金流水");

// Every function name the program asks the permission check for, in catalogue order.
const QVector<FunctionInfo> &functionCatalogue();
// The refusal message of a function; a generic one for names outside the catalogue.
QString refusalMessage(const QString &function);

} // namespace bedrent
