#pragma once

#include "admin/ShiftHandoverService.h"
#include "ui/ValueLabel.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bedrent {

class AmountField;
class RowSetModel;
class ShiftLoginWindow;

// "换班登录": what the outgoing cashier took in since the last handover, the money handed up and
// down, the receipt, the handover history; "确定交班" lets the incoming cashier log in.
// Legacy name ThbdlForm (its objectName).
class ShiftHandoverWindow : public QDialog
{
    Q_OBJECT
public:
    enum Tab { CurrentTab, HistoryTab };

    explicit ShiftHandoverWindow(QWidget *parent = nullptr);

    // Before showing: reads the figures of the current shift, both amounts 0.00, the first tab.
    // The history tab, when first shown after this: the whole history newest first, today's date
    // and "所有收银员".
    void prepare();

    const ShiftHandoverService::Figures &figures() const { return m_figures; }

    QTabWidget *tabs;
    // Tab "当前交班信息".
    ValueLabel *spanLabel;    // 当班时间
    ValueLabel *balanceLabel; // 前班结余
    ValueLabel *cashLabel;    // 现金收入
    ValueLabel *cardLabel;    // 信用卡收入
    ValueLabel *takingsLabel; // 营业款总额
    ValueLabel *signedLabel;  // 签单金额
    AmountField *handedUpEdit;   // 上交营业款
    AmountField *handedDownEdit; // 下放营业款
    ValueLabel *depositsLabel; // 帐面押金
    ValueLabel *handoverLabel; // 交接金额
    ValueLabel *outgoingLabel; // 交班员工
    QPushButton *confirmButton;  // "确定交班"
    QPushButton *printButton;    // "打印交班记录"
    QPushButton *cancelButton;   // "取消交班"
    // Tab "历史交班信息".
    QComboBox *cashierCombo;     // 交班人
    QDateEdit *dateEdit;         // 交班日期
    QPushButton *queryButton;    // "查询"
    QPushButton *historyPrintButton; // "打印"
    QTableView *historyGrid;
    QPushButton *historyConfirmButton; // "确定交班"
    QPushButton *historyCancelButton;  // "取消交班"

    ShiftLoginWindow *loginWindow;

    static const QString AllCashiers; // "所有收银员"

public Q_SLOTS:
    // "确定交班": checks both amounts, asks, and opens the incoming cashier's login.
    void confirm();
    // "打印交班记录": previews the receipt of the figures and amounts shown.
    void printReceipt();
    // "查询": the handovers of the chosen day, of the chosen cashier unless all are chosen.
    void query();
    // "打印" on the history tab: previews the summary of the listed handovers.
    void printHistory();

private:
    void showFigures();
    // Reads one amount field on leaving it; a refusal is shown and the field keeps the focus.
    bool checkField(AmountField *field);
    // Both amounts, or the first refusal shown; the current tab comes to the front for it.
    bool readAmounts(Money &up, Money &down);
    void fillHistory();
    void showHistory(const RowSet &rows);
    void loginFinished(int result);

    ShiftHandoverService::Figures m_figures;
    RowSetModel *m_history;
    bool m_checking = false;
    bool m_historyFilled = false;
};

} // namespace bedrent
