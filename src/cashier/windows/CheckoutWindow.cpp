/*
 * Runs the checkout of one bill in a dialog. prepare() or prepareHung() loads the bill into
 * m_bill, the state that nearly everything here shares, and has to succeed before the window is of
 * use. The line discount and the signed discount act on m_bill, after which showLines() draws the
 * list and totals again. Direct settlement and combined payment take separate paths but both end
 * in finish(), which empties the bill, announces it and closes the dialog. Calculations, payment
 * checks and settlement itself are left to CheckoutService.
 */
#include "cashier/windows/CheckoutWindow.h"

#include "cashier/CheckoutReceiptReport.h"
#include "cashier/DiscountRatio.h"
#include "cashier/windows/CombinedPaymentWindow.h"
#include "cashier/windows/SignedDiscountWindow.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "core/grid/RowSetModel.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Serves as the window title and as the name of the guarded settle action. prepare() sets the
// title again because prepareHung() replaces it.
const QString Action = QStringLiteral("收银结帐");

// The caption label is created along with the value label and handed to it; the constructor gets
// it back through caption() to place the two in neighbouring cells.
ValueLabel *valueLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new ValueLabel(new QLabel(caption, parent), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}

} // namespace

// Builds and connects the widgets once. Everything that depends on a bill is filled in later by
// showFigures() and showLines(), so the window can be prepared again for another bill.
CheckoutWindow::CheckoutWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TsyjzForm"));
    setWindowTitle(Action);

    nameLabel = valueLabel(this, QStringLiteral("Label11"), QStringLiteral("顾客姓名："));
    numberLabel = valueLabel(this, QStringLiteral("Label12"), QStringLiteral("结帐单号："));
    bedLabel = valueLabel(this, QStringLiteral("Label13"), QStringLiteral("结帐编号："));
    consumptionLabel = valueLabel(this, QStringLiteral("Label14"), QStringLiteral("消费金额："));
    receivableLabel = valueLabel(this, QStringLiteral("Label15"), QStringLiteral("应收金额："));
    depositLabel = valueLabel(this, QStringLiteral("Label16"), QStringLiteral("已收押金："));
    discountLabel = valueLabel(this, QStringLiteral("Label17"), QStringLiteral("优惠金额："));
    changeLabel = valueLabel(this, QStringLiteral("Label18"), QStringLiteral("找零："));
    toCollectField = new AmountField(this, TypedRule{2, true, true});
    toCollectField->setObjectName(QStringLiteral("CurrencyEdit1"));
    toCollectField->setAccessibleName(QStringLiteral("实收金额"));
    // The cashier cannot type here: the figure is written by showLines() and specialClicked() from
    // CheckoutService::shownToCollect().
    toCollectField->setReadOnly(true);
    paysField = new AmountField(this, CheckoutService::PayRule);
    paysField->setObjectName(QStringLiteral("CurrencyEdit2"));
    paysField->setAccessibleName(QStringLiteral("顾客支付"));
    remarkEdit = new QLineEdit(this);
    // This object name is used again at the end of the constructor to choose the field that gets
    // the input method, so the two must stay the same.
    remarkEdit->setObjectName(QStringLiteral("Edit1"));
    remarkEdit->setAccessibleName(QStringLiteral("结帐备注"));
    limitText(remarkEdit, textlimit::Remark);

    auto *grid = new QGridLayout;
    // Makes a caption for the plain input fields, which do not bring one along as a ValueLabel
    // does. The buddy link ties the label to its field.
    auto captionOf = [this](QWidget *field, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setBuddy(field);
        return l;
    };
    // Row and column give the place of the caption; the value goes one column to the right.
    // Captions thus stand in columns 0 and 2 and values in columns 1 and 3.
    const struct
    {
        QLabel *caption;
        QWidget *value;
        int row, column;
    } cells[] = {
        {nameLabel->caption(), nameLabel, 0, 0},
        {numberLabel->caption(), numberLabel, 0, 2},
        {bedLabel->caption(), bedLabel, 1, 0},
        {consumptionLabel->caption(), consumptionLabel, 1, 2},
        {receivableLabel->caption(), receivableLabel, 2, 0},
        {depositLabel->caption(), depositLabel, 2, 2},
        {discountLabel->caption(), discountLabel, 3, 0},
        {captionOf(toCollectField, QStringLiteral("实收金额：")), toCollectField, 3, 2},
        {captionOf(paysField, QStringLiteral("顾客支付：")), paysField, 4, 0},
        {changeLabel->caption(), changeLabel, 4, 2},
        {captionOf(remarkEdit, QStringLiteral("结帐备注：")), remarkEdit, 5, 0},
    };
    for (const auto &c : cells) {
        grid->addWidget(c.caption, c.row, c.column);
        // The remark starts in column 1 and spans three columns, up to the right edge of the grid;
        // other values take one cell.
        grid->addWidget(c.value, c.row, c.column + 1, 1, c.value == remarkEdit ? 3 : 1);
    }

    hangCheck = checkBox(this, QStringLiteral("CheckBox2"), QStringLiteral("挂帐离店"));
    freeCheck = checkBox(this, QStringLiteral("CheckBox3"), QStringLiteral("免费招待"));
    cancelCheck = checkBox(this, QStringLiteral("CheckBox4"), QStringLiteral("客户退单"));
    printCheck = checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("打印帐单"));
    // Ticked once, at construction. prepare() leaves the tick as the user last had it, while
    // prepareHung() clears it.
    printCheck->setChecked(true);
    // clicked is emitted for the user's action but not for setChecked(), so specialClicked() can
    // untick the other boxes, and showFigures() can clear all three, without calling the handler
    // again. The boxes are not an exclusive button group because it must be possible to have none
    // ticked.
    for (QCheckBox *box : {hangCheck, freeCheck, cancelCheck})
        connect(box, &QCheckBox::clicked, this, [this, box] { specialClicked(box); });

    listCaption = new QLabel(this);
    listCaption->setObjectName(QStringLiteral("Label20"));
    linesView = new QTableView(this);
    linesView->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new RowSetModel(this);
    // These two columns stay in the row set that showLines() builds but are not displayed, which
    // leaves eight of its ten columns, the number of widths set there.
    m_model->setHiddenColumns({QStringLiteral("编号"), QStringLiteral("项目编码")});
    linesView->setModel(m_model);
    setupGrid(linesView, {.accessibleName = QStringLiteral("消费清单")});
    listCaption->setBuddy(linesView);
    linesView->setContextMenuPolicy(Qt::CustomContextMenu);
    linesMenu = new QMenu(this);
    linesMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *discountAction = linesMenu->addAction(QStringLiteral("打折"));
    discountAction->setObjectName(QStringLiteral("N1"));
    connect(discountAction, &QAction::triggered, this, &CheckoutWindow::showDiscountPanel);
    // For a scrollable view the requested position is in viewport coordinates, so it is mapped
    // from the viewport and not from the view, whose headers would shift the menu.
    connect(linesView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { linesMenu->popup(linesView->viewport()->mapToGlobal(at)); });

    discountPanel = new QFrame(this);
    discountPanel->setObjectName(QStringLiteral("Panel1"));
    discountPanel->setFrameShape(QFrame::StyledPanel);
    ratioEdit = makeAmountField(discountPanel, QStringLiteral("Edit2"), QStringLiteral("打折比例"), DiscountRatio::Rule,
                                AmountField::Kind::Quantity);
    auto *ratioLabel = new QLabel(QStringLiteral("打折比例："), discountPanel);
    ratioLabel->setBuddy(ratioEdit);
    const OkCancelButtons ratioButtons =
        makeOkCancelButtons(discountPanel, {.okName = QStringLiteral("BitBtn5"), .cancelName = QStringLiteral("BitBtn6")});
    ratioOkButton = ratioButtons.ok;
    ratioCancelButton = ratioButtons.cancel;
    auto *panelLayout = new QHBoxLayout(discountPanel);
    panelLayout->addWidget(ratioLabel);
    panelLayout->addWidget(ratioEdit);
    panelLayout->addWidget(ratioOkButton);
    panelLayout->addWidget(ratioCancelButton);
    connectGuarded(ratioOkButton, &QPushButton::clicked, this, QStringLiteral("打折"), [this] { applyLineDiscount(); });
    connect(ratioCancelButton, &QPushButton::clicked, discountPanel, &QWidget::hide);
    // Enter in the ratio box takes the same route as a click on the button, including its guard.
    connect(ratioEdit, &QLineEdit::returnPressed, ratioOkButton, &QPushButton::click);
    discountPanel->hide();

    settleButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("直接结帐"));
    combinedButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("联合结账"));
    printListButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("打印清单"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("取消退出"));
    signedButton = new QToolButton(this);
    signedButton->setObjectName(QStringLiteral("SpeedButton1"));
    signedButton->setText(QStringLiteral("优惠"));
    signedButton->setAccessibleName(QStringLiteral("优惠"));
    signedButton->setAutoRaise(true);
    // The link target is only there to make the label clickable; the handler below ignores it and
    // opens the editor.
    noticeLink = new QLabel(QStringLiteral("<a href=\"notice\">退租提示</a>"), this);
    noticeLink->setObjectName(QStringLiteral("Label5"));
    noticeLink->setAccessibleName(QStringLiteral("退租提示"));
    noticeLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Otherwise Enter in the payment or remark field could press one of these buttons, as a
    // QDialog does with auto-default buttons, and begin a settlement by accident.
    for (QPushButton *b : {settleButton, combinedButton, printListButton, cancelButton})
        b->setAutoDefault(false);
    connectGuarded(settleButton, &QPushButton::clicked, this, Action, [this] { settle(); });
    connectGuarded(combinedButton, &QPushButton::clicked, this, QStringLiteral("联合结账"), [this] { openCombined(); });
    connectGuarded(printListButton, &QPushButton::clicked, this, QStringLiteral("打印清单"), [this] { printList(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(signedButton, &QToolButton::clicked, this, QStringLiteral("签单优惠"), [this] { openSignedDiscount(); });
    connectGuarded(noticeLink, &QLabel::linkActivated, this, QStringLiteral("修改退租提示"), [this] { editNotice(); });
    // textChanged also fires when code sets the text, so the change follows both typing and the
    // amounts filled in by this window.
    connect(paysField, &QLineEdit::textChanged, this, &CheckoutWindow::updateChange);
    connect(toCollectField, &QLineEdit::textChanged, this, &CheckoutWindow::updateChange);

    auto *boxes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{hangCheck, freeCheck, cancelCheck, printCheck, signedButton, noticeLink})
        boxes->addWidget(w);
    boxes->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {settleButton, combinedButton, printListButton, cancelButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listCaption);
    // Only the list stretches; a taller window shows more lines while the fields keep their
    // height.
    layout->addWidget(linesView, 1);
    layout->addWidget(discountPanel);
    layout->addLayout(grid);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(680, 520);

    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

bool CheckoutWindow::prepare(const QString &bed)
{
    // The bill is opened into a local first. When that fails the method returns false with m_bill,
    // the title and the fields as they were, and the caller has to heed the result.
    auto bill = CheckoutService(DataModule::database()).open(bed);
    if (!bill)
        return false;
    m_bill = std::move(*bill);
    setWindowTitle(Action);
    // Enabled again here because an earlier prepareHung() on this window may have turned both
    // boxes off.
    hangCheck->setEnabled(true);
    printCheck->setEnabled(true); // keeps its last state
    showFigures();
    return true;
}

// Loads a bill that already hangs on account. It follows prepare() but locks the choices that do
// not apply to such a bill.
bool CheckoutWindow::prepareHung(const QString &number)
{
    auto bill = CheckoutService(DataModule::database()).openHung(number);
    if (!bill)
        return false;
    m_bill = std::move(*bill);
    setWindowTitle(QStringLiteral("挂帐单结帐"));
    // The bill is hung already, so hanging it once more is not offered.
    hangCheck->setEnabled(false);
    printCheck->setChecked(false);
    // settle() prints only when this box is both enabled and ticked, so settling a hung bill opens
    // no receipt preview.
    printCheck->setEnabled(false);
    showFigures();
    return true;
}

// Resets every input left from the previous bill, then shows the new one. It ends with the cursor
// in the payment field, ready for typing.
void CheckoutWindow::showFigures()
{
    // Cleared before showLines(), which works out the amount to collect from these boxes; a tick
    // left over would distort it.
    for (QCheckBox *box : {hangCheck, freeCheck, cancelCheck})
        box->setChecked(false);
    // setChecked() does not run specialClicked(), so fields that a ticked box had disabled must be
    // enabled here.
    toCollectField->setEnabled(true);
    paysField->setEnabled(true);
    remarkEdit->clear();
    discountPanel->hide();
    // One signed discount per bill: a hung bill that carries one takes no second.
    signedButton->setEnabled(!m_bill.hasSignedDiscount());
    nameLabel->setValue(m_bill.customer);
    numberLabel->setValue(m_bill.number);
    bedLabel->setValue(m_bill.bedLabel());
    consumptionLabel->setValue(m_bill.consumption.toString());
    depositLabel->setValue(m_bill.deposit.toString());
    paysField->setMoney(Money());
    showLines();
    paysField->setFocus();
    // With the text selected, the first digit typed replaces the initial amount instead of being
    // added to it.
    paysField->selectAll();
}

// Redraws whatever a discount can alter: the rows, receivable, discount, list caption and amount
// to collect. Call it after each change to m_bill, since nothing updates these on its own.
void CheckoutWindow::showLines()
{
    QVector<QVector<QVariant>> rows;
    // Values are matched to titles by position, so their order must stay that of the ten titles
    // passed to setRows() below.
    for (const CheckoutLine &l : m_bill.lines)
        rows << QVector<QVariant>{l.source, l.bed, l.code, l.item, QVariant::fromValue(l.unitPrice),
                                  QVariant::fromValue(l.ratio), QVariant::fromValue(l.quantity),
                                  QVariant::fromValue(l.amount), l.at, l.bookedBy};
    // Taken before the rows are replaced, so that the cashier's line can be selected again
    // afterwards.
    const int current = selectedLine();
    m_model->setRows(RowSet({QStringLiteral("编号"), QStringLiteral("出租编号"), QStringLiteral("项目编码"), QStringLiteral("消费项目"), QStringLiteral("项目单价"), QStringLiteral("打折比例"), QStringLiteral("消费数量"), QStringLiteral("消费金额"),
                             QStringLiteral("消费时间"), QStringLiteral("记帐人")},
                            rows));
    setColumnWidths(linesView, {70, 100, 70, 70, 70, 70, 120, 70});
    if (!rows.isEmpty())
        linesView->selectRow(current >= 0 && current < rows.size() ? current : 0);
    receivableLabel->setValue(m_bill.receivable().toString());
    discountLabel->setValue(m_bill.discount().toString());
    listCaption->setText(m_bill.listCaption());
    // The list is heard as its caption reads: whose lines, and their total.
    linesView->setAccessibleName(listCaption->text());
    // The ticked special box counts here too, so a discount given while one is ticked still shows
    // the amount for that kind of checkout.
    toCollectField->setMoney(CheckoutService::shownToCollect(m_bill, special()));
    updateChange();
}

// The rows are added in the order of m_bill.lines, so this number serves as an index into them. A
// negative value means that no line is selected.
int CheckoutWindow::selectedLine() const
{
    return currentSourceRow(linesView);
}

CheckoutBill::Special CheckoutWindow::special() const
{
    using S = CheckoutBill::Special;
    // The order of the tests would only matter with two boxes ticked, which specialClicked()
    // prevents.
    return hangCheck->isChecked() ? S::Hang : freeCheck->isChecked() ? S::Free : cancelCheck->isChecked() ? S::Cancel : S::None;
}

// Keeps at most one of the three boxes ticked and brings the amounts into line with the choice.
// Ticking one clears the other two; unticking it leaves none, which returns the window to an
// ordinary payment.
void CheckoutWindow::specialClicked(QCheckBox *box)
{
    if (box->isChecked()) {
        for (QCheckBox *other : {hangCheck, freeCheck, cancelCheck})
            if (other != box)
                other->setChecked(false);
    }
    const bool ticked = special() != CheckoutBill::Special::None;
    // A payment typed for the previous choice is dropped, in both directions.
    paysField->setMoney(Money());
    toCollectField->setMoney(CheckoutService::shownToCollect(m_bill, special()));
    // With a special checkout chosen there is no payment to type, so both amount fields are locked
    // until the box is unticked.
    toCollectField->setEnabled(!ticked);
    paysField->setEnabled(!ticked);
    updateChange();
}

void CheckoutWindow::updateChange()
{
    // While the payment is no amount the change shows nothing rather than a wrong figure.
    const auto change = CheckoutService::change(m_bill, special(), paysField->text());
    changeLabel->setValue(change ? change->toString() : QString());
}

void CheckoutWindow::showDiscountPanel()
{
    // A bill without lines has nothing to discount, so the panel stays closed.
    if (m_bill.lines.isEmpty())
        return;
    ratioEdit->clear();
    discountPanel->show();
    ratioEdit->setFocus();
}

void CheckoutWindow::applyLineDiscount()
{
    const auto done = CheckoutService(DataModule::database()).discountLine(m_bill, selectedLine(), ratioEdit->text());
    // A refusal leaves the panel open with the typed text, so that it can be corrected on the
    // spot.
    if (!done) {
        RefusalBox::show(done.refusal(), {{CheckoutService::Field::Ratio, ratioEdit}});
        return;
    }
    discountPanel->hide();
    // Success carries a flag of its own: when it is false the panel closes but the list is not
    // redrawn.
    if (*done)
        showLines();
}

// Keeps the granted discount and its signer on the bill in memory. The discount may be negative,
// which raises the amount instead of lowering it.
void CheckoutWindow::applySignedDiscount(const QString &signer, Money discount)
{
    m_bill.signer = signer;
    m_bill.signedDiscount = discount;
    // Locks the button for the rest of this bill; showFigures() decides afresh for the next one.
    signedButton->setEnabled(false);
    showLines();
}

void CheckoutWindow::openSignedDiscount()
{
    SignedDiscountWindow &w = form<SignedDiscountWindow>();
    // The discount is worked out from the amount shown at this moment, special box included, not
    // from the bill's consumption.
    w.prepare(CheckoutService::shownToCollect(m_bill, special()));
    showModal(w, [this, &w](int result) {
        // Signer and discount are read on acceptance only, so a cancelled window leaves the bill
        // as it was.
        if (result == QDialog::Accepted)
            applySignedDiscount(w.signer(), w.discount());
    });
}

void CheckoutWindow::openCombined()
{
    // Asked before the payment window opens, so that a bill not fit for combined payment is turned
    // away before any amounts are typed.
    if (const auto refused = CheckoutService::combinedAllowed(m_bill, special()); !refused.ok()) {
        RefusalBox::show(refused.refusal());
        return;
    }
    CombinedPaymentWindow &w = form<CombinedPaymentWindow>();
    w.prepare(m_bill);
    showModal(w, [this, &w](int result) {
        // settle() is not called on this path: the payment window supplies the finished
        // settlement, and what remains is to close up as after a direct one.
        if (result == QDialog::Accepted)
            finish(w.settlement());
    });
}

void CheckoutWindow::printReceipt()
{
    // Uses the bill with its current discounts and the remark as typed, so a list can be printed
    // before settling. Without receipt data no preview opens.
    if (const auto data = CheckoutService(DataModule::database()).receipt(m_bill, selectedLine(), remarkEdit->text()))
        PrintPreviewWindow::showReport(CheckoutReceiptReport::build(*data), this);
}

void CheckoutWindow::printList()
{
    printReceipt();
}

// Goes through confirmation, payment check, optional receipt and settlement in that order, and
// stops at the first that fails. Until finish() is reached the window stays open with the bill
// loaded, so the cashier can correct the entry and try again.
void CheckoutWindow::settle()
{
    if (m_bill.lines.isEmpty())
        return;
    if (!MessageService::question(QStringLiteral("确定要结帐吗？")))
        return;
    CheckoutService service(DataModule::database());
    // Captured once, so the payment that was checked is the very one that gets settled, with the
    // preview coming in between.
    const CheckoutService::Entry entry{special(), paysField->text(), remarkEdit->text()};
    // Checked before the receipt, or a payment that is then refused would already have produced
    // one.
    if (const auto refused = CheckoutService::checkPayment(m_bill, entry); !refused.ok()) {
        RefusalBox::show(refused.refusal(), {{CheckoutService::Field::CustomerPays, paysField}});
        return;
    }
    if (printCheck->isEnabled() && printCheck->isChecked()) {
        // The receipt is built from the open rental, so it has to be fetched before settlement.
        const auto data = service.receipt(m_bill, selectedLine(), remarkEdit->text());
        if (!data)
            return; // the bill has gone from the open rentals: nothing to print or settle
        PrintPreviewWindow::showReport(CheckoutReceiptReport::build(*data), this);
    }
    const auto done = service.settle(m_bill, entry);
    // Settlement can still refuse after the earlier check has passed; the reason is shown and the
    // bill stays loaded.
    if (!done) {
        RefusalBox::show(done.refusal(), {{CheckoutService::Field::CustomerPays, paysField}});
        return;
    }
    finish(*done);
}

// The common end of both ways to pay. The bill and the list are emptied first, so a later press of
// the settle button finds no lines and does nothing.
void CheckoutWindow::finish(const CheckoutService::Settled &done)
{
    m_bill = CheckoutBill{};
    m_model->setRows(RowSet());
    // Emitted before accept(), so directly connected receivers run while the dialog is still open,
    // and with m_bill already empty.
    Q_EMIT settled();
    accept();
}

// The notice is edited in a window of its own and no result is read back, so the bill on screen is
// unaffected.
void CheckoutWindow::editNotice()
{
    PromptTextWindow &editor = form<PromptTextWindow>();
    editor.prepare(PromptTextWindow::Mode::CheckoutNotice);
    editor.open();
}

} // namespace bedrent
