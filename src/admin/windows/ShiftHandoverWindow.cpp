/*
 * Shows the figures of the current shift, reads the amounts handed up and down, and ends the shift
 * through a login window; a second tab queries and prints earlier handovers. prepare loads
 * m_figures, and the labels, amount checks, receipt and login all work from that snapshot until
 * loginFinished replaces it because the figures changed. An amount is parsed by checkField when
 * its field is left, and both are parsed again by readAmounts before confirming or printing. The
 * history is read when its tab is first shown after prepare.
 */
#include "admin/windows/ShiftHandoverWindow.h"

#include "admin/windows/HandoverReceiptReport.h"
#include "admin/windows/HandoverSummaryReport.h"
#include "admin/windows/ShiftLoginWindow.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/grid/RowSetModel.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

const QString ShiftHandoverWindow::AllCashiers = QStringLiteral("所有收银员");

namespace {

const QString Stamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

ValueLabel *valueRow(QFormLayout *form, QWidget *parent, const QString &caption, bool bold = false)
{
    auto *label = new QLabel(caption, parent);
    auto *value = new ValueLabel(label, parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    if (bold) {
        // font() gives no way to change the widget's font in place, so a copy is altered and set
        // back.
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
    }
    form->addRow(label, value);
    return value;
}

AmountField *amountRow(QFormLayout *form, QWidget *parent, const QString &caption)
{
    auto *field = new AmountField(parent, ShiftHandoverService::AmountRule);
    // remove works in place, hence the copy: "上交营业款：" is announced as "上交营业款", while the visible
    // label keeps its colon.
    field->setAccessibleName(QString(caption).remove(u'：'));
    auto *label = new QLabel(caption, parent);
    // QFormLayout sets a buddy itself when given a caption text, but not when given a ready label
    // as here.
    label->setBuddy(field);
    form->addRow(label, field);
    return field;
}

} // namespace

ShiftHandoverWindow::ShiftHandoverWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ThbdlForm"));
    setWindowTitle(QStringLiteral("换班登录"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));

    // Tab "当前交班信息".
    auto *current = new QWidget(tabs);
    auto *spanCaption = new QLabel(QStringLiteral("当班时间："), current);
    spanLabel = new ValueLabel(spanCaption, current);
    auto *span = new QHBoxLayout;
    span->addWidget(spanCaption);
    span->addWidget(spanLabel, 1);

    auto *group = new QGroupBox(QStringLiteral("当班营业款"), current);
    auto *left = new QFormLayout;
    balanceLabel = valueRow(left, group, QStringLiteral("前班结余："));
    cashLabel = valueRow(left, group, QStringLiteral("现金收入："));
    cardLabel = valueRow(left, group, QStringLiteral("信用卡收入："));
    takingsLabel = valueRow(left, group, QStringLiteral("营业款总额："));
    signedLabel = valueRow(left, group, QStringLiteral("签单金额："));
    auto *right = new QFormLayout;
    handedUpEdit = amountRow(right, group, QStringLiteral("上交营业款："));
    handedUpEdit->setObjectName(QStringLiteral("CurrencyEdit1"));
    handedDownEdit = amountRow(right, group, QStringLiteral("下放营业款："));
    handedDownEdit->setObjectName(QStringLiteral("CurrencyEdit2"));
    depositsLabel = valueRow(right, group, QStringLiteral("帐面押金："), true);
    handoverLabel = valueRow(right, group, QStringLiteral("交接金额："), true);
    outgoingLabel = valueRow(right, group, QStringLiteral("交班员工："), true);
    auto *columns = new QHBoxLayout(group);
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);

    confirmButton = makeButton(current, QStringLiteral("BitBtn1"), QStringLiteral("确定交班"));
    printButton = makeButton(current, QStringLiteral("BitBtn2"), QStringLiteral("打印交班记录"));
    cancelButton = makeButton(current, QStringLiteral("BitBtn3"), QStringLiteral("取消交班"));
    auto *currentButtons = new QHBoxLayout;
    currentButtons->addStretch();
    currentButtons->addWidget(confirmButton);
    currentButtons->addWidget(printButton);
    currentButtons->addWidget(cancelButton);
    auto *currentLayout = new QVBoxLayout(current);
    currentLayout->addLayout(span);
    currentLayout->addWidget(group);
    currentLayout->addLayout(currentButtons);
    tabs->addTab(current, QStringLiteral("当前交班信息"));

    // Tab "历史交班信息".
    auto *history = new QWidget(tabs);
    cashierCombo = new QComboBox(history);
    cashierCombo->setObjectName(QStringLiteral("ComboBox1"));
    cashierCombo->setAccessibleName(QStringLiteral("交班人"));
    auto *cashierLabel = new QLabel(QStringLiteral("交班人："), history);
    cashierLabel->setBuddy(cashierCombo);
    dateEdit = makeDateEdit(history, QStringLiteral("DateTimePicker1"), QStringLiteral("交班日期"));
    auto *dateLabel = new QLabel(QStringLiteral("交班日期："), history);
    dateLabel->setBuddy(dateEdit);
    queryButton = makeButton(history, QStringLiteral("SpeedButton1"), QStringLiteral("查询"));
    historyPrintButton = makeButton(history, QStringLiteral("SpeedButton2"), QStringLiteral("打印"));
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(cashierLabel);
    criteria->addWidget(cashierCombo);
    criteria->addWidget(dateLabel);
    criteria->addWidget(dateEdit);
    criteria->addWidget(queryButton);
    criteria->addWidget(historyPrintButton);
    criteria->addStretch();

    // The window owns the model, as setModel does not; printHistory reads its rows as well as the
    // grid.
    m_history = new RowSetModel(this);
    historyGrid = new QTableView(history);
    historyGrid->setObjectName(QStringLiteral("DBGrid1"));
    historyGrid->setModel(m_history);
    setupGrid(historyGrid, {.banded = true, .accessibleName = QStringLiteral("历史交班信息")});

    historyConfirmButton = makeButton(history, QStringLiteral("BitBtn4"), QStringLiteral("确定交班"));
    historyCancelButton = makeButton(history, QStringLiteral("BitBtn5"), QStringLiteral("取消交班"));
    auto *historyButtons = new QHBoxLayout;
    historyButtons->addStretch();
    historyButtons->addWidget(historyConfirmButton);
    historyButtons->addWidget(historyCancelButton);
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->addLayout(criteria);
    historyLayout->addWidget(historyGrid, 1);
    historyLayout->addLayout(historyButtons);
    tabs->addTab(history, QStringLiteral("历史交班信息"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(640, 420);

    // Made once and reused; confirm hands it the figures and amounts before each showing.
    loginWindow = new ShiftLoginWindow(this);

    // Most handovers never look at the history: it is read when its tab is first shown.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The signal also comes when prepare returns to the first tab, which needs no reading.
        if (index == HistoryTab)
            runGuarded(QStringLiteral("查询交班信息"), [this] { fillHistory(); });
    });
    for (AmountField *field : {handedUpEdit, handedDownEdit}) {
        // editingFinished comes on Enter as well as on leaving the field. `field` is captured by
        // value, because the loop variable is gone by the time the signal arrives.
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            runGuarded(QStringLiteral("计算交接金额"), [&] { checkField(field); });
        });
    }
    // The button on the history tab also confirms the current shift: confirm reads the amounts
    // from the first tab, whichever tab is showing.
    for (QPushButton *b : {confirmButton, historyConfirmButton})
        connectGuarded(b, &QPushButton::clicked, this, QStringLiteral("确定交班"), [this] { confirm(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印交班记录"), [this] { printReceipt(); });
    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询交班信息"), [this] { query(); });
    connectGuarded(historyPrintButton, &QPushButton::clicked, this, QStringLiteral("打印交班信息汇总表"),
                   [this] { printHistory(); });
    for (QPushButton *b : {cancelButton, historyCancelButton})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);

    enterMovesToNextField(this);
}

void ShiftHandoverWindow::prepare()
{
    ShiftHandoverService service(DataModule::database());
    m_figures = service.figures();
    // Both fields are reset before showFigures, which parses their texts; the other way round,
    // amounts from the last opening would enter the handover sum.
    handedUpEdit->setMoney(Money());
    handedDownEdit->setMoney(Money());
    showFigures();

    // The flag and the tab are reset together: turning to the history later then emits
    // currentChanged and reads it anew, whereas a window reopened on that tab would emit nothing.
    m_historyFilled = false;
    tabs->setCurrentIndex(CurrentTab);
    handedUpEdit->setFocus();
    // With the whole text selected, typing replaces the zero.
    handedUpEdit->selectAll();
}

void ShiftHandoverWindow::fillHistory()
{
    if (m_historyFilled)
        return;
    ShiftHandoverService service(DataModule::database());
    // The box may still hold the names from an earlier opening.
    cashierCombo->clear();
    cashierCombo->addItem(AllCashiers);
    cashierCombo->addItems(service.operators());
    cashierCombo->setCurrentIndex(0);
    dateEdit->setDate(Clock::today());
    // The first list is asked for without date or cashier; the two criteria take effect through
    // query.
    showHistory(service.history());
    // Set after the last read, so an exception on the way leaves it false and the next turn to the
    // tab tries again.
    m_historyFilled = true;
}

void ShiftHandoverWindow::showFigures()
{
    const ShiftHandoverService::Figures &f = m_figures;
    spanLabel->setValue(f.start.toString(Stamp) + QStringLiteral(" 至 ") + f.openedAt.toString(Stamp));
    balanceLabel->setValue(f.balance.toString());
    cashLabel->setValue(f.cash.toString());
    cardLabel->setValue(f.card.toString());
    takingsLabel->setValue(f.takings().toString());
    signedLabel->setValue(f.signedOff.toString());
    depositsLabel->setValue(f.deposits.toString());
    outgoingLabel->setValue(f.outgoing);
    // A text that cannot be read counts as zero here, without a message, so the labels can be
    // refreshed at any time; telling the operator is left to checkField and readAmounts.
    const auto up = ShiftHandoverService::handedUp(handedUpEdit->text(), f);
    const auto down = ShiftHandoverService::handedDown(handedDownEdit->text());
    handoverLabel->setValue(f.shownHandover(up ? *up : Money(), down ? *down : Money()).toString());
}

bool ShiftHandoverWindow::checkField(AmountField *field)
{
    // The message box takes the focus away from the field: that is no second leaving.
    if (m_checking)
        return false;
    m_checking = true;
    // The amount handed up is judged against the shift's figures, the one handed down by its text
    // alone.
    const auto read = field == handedUpEdit ? ShiftHandoverService::handedUp(field->text(), m_figures)
                                            : ShiftHandoverService::handedDown(field->text());
    if (!read) {
        RefusalBox::show(read.refusal(), {{ShiftHandoverService::Field::HandedUp, handedUpEdit},
                                          {ShiftHandoverService::Field::HandedDown, handedDownEdit}});
        m_checking = false;
        return false;
    }
    // The parsed amount is written back before showFigures, which takes its amounts from the field
    // texts.
    field->setMoney(*read);
    showFigures();
    m_checking = false;
    return true;
}

// Parses both fields and succeeds only if both are valid; on false, `up` and `down` keep the
// caller's values.
bool ShiftHandoverWindow::readAmounts(Money &up, Money &down)
{
    using Field = ShiftHandoverService::Field;
    const auto readUp = ShiftHandoverService::handedUp(handedUpEdit->text(), m_figures);
    const auto readDown = ShiftHandoverService::handedDown(handedDownEdit->text());
    // The first refusal wins, handed up before handed down, so one message appears even if both
    // are wrong. The pointer refers into readUp or readDown, which live to the end of the method.
    const auto *refusal = !readUp ? &readUp.refusal() : !readDown ? &readDown.refusal() : nullptr;
    if (refusal) {
        // The request may come from the history tab; the field in question has to be visible
        // before the refusal points to it.
        tabs->setCurrentIndex(CurrentTab);
        // The message box can take the focus from an amount field, whose editingFinished would run
        // checkField and bring up a second message; the flag makes checkField return at once.
        m_checking = true;
        RefusalBox::show(*refusal, {{Field::HandedUp, handedUpEdit}, {Field::HandedDown, handedDownEdit}});
        m_checking = false;
        return false;
    }
    up = *readUp;
    down = *readDown;
    showFigures();
    return true;
}

void ShiftHandoverWindow::confirm()
{
    Money up;
    Money down;
    if (!readAmounts(up, down))
        return;
    if (!MessageService::question(QStringLiteral("确定交班吗？")))
        return;
    // `up` and `down` serve just for the check above: the login window gets the texts of the
    // fields, together with the figures on display.
    loginWindow->prepare(m_figures, handedUpEdit->text(), handedDownEdit->text());
    // What follows the login belongs in loginFinished, which receives its result.
    showModal(*loginWindow, [this](int result) { loginFinished(result); });
}

void ShiftHandoverWindow::loginFinished(int result)
{
    if (result == QDialog::Accepted) {
        // A completed login ends this window as accepted too.
        accept();
        return;
    }
    // Without an accepted login the window stays open. If the figures have changed meanwhile, new
    // ones are read, and the amounts already typed go into the new handover sum.
    if (loginWindow->figuresChanged()) {
        m_figures = ShiftHandoverService(DataModule::database()).figures();
        showFigures();
    }
}

void ShiftHandoverWindow::printReceipt()
{
    Money up;
    Money down;
    if (!readAmounts(up, down))
        return;
    // The receipt takes the time of printing, while its figures come from the snapshot in
    // m_figures.
    PrintPreviewWindow::showReport(HandoverReceiptReport::build(m_figures, up, down, Clock::now()), this);
}

void ShiftHandoverWindow::query()
{
    // Position 0, or no selection, becomes an empty name, so the text of AllCashiers is not passed
    // on as if it were a cashier.
    const QString cashier = cashierCombo->currentIndex() <= 0 ? QString() : cashierCombo->currentText();
    showHistory(ShiftHandoverService(DataModule::database()).history(dateEdit->date(), cashier));
}

void ShiftHandoverWindow::printHistory()
{
    // Prints the rows now in the grid without a new query; criteria changed since then count after
    // the next query.
    PrintPreviewWindow::showReport(HandoverSummaryReport::build(m_history->rows()), this);
}

// Shared by fillHistory and query, so the column widths are set alike after either one.
void ShiftHandoverWindow::showHistory(const RowSet &rows)
{
    m_history->setRows(rows);
    setColumnWidths(historyGrid, {120, 60, 60, 60, 80, 80, 80, 60});
}

} // namespace bedrent
