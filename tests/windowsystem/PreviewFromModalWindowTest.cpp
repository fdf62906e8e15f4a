// Clicks delivered to the windows as the window system delivers them (run under a real X
// server): a window that a modal window blocks drops them, which a click sent straight to a
// widget never shows.
#include "cashier/CheckoutFixture.h"
#include "common/FakeDesk.h"
#include "common/WindowHelpers.h"

#include "cashier/windows/CheckoutWindow.h"
#include "cashier/windows/HungBillsWindow.h"
#include "core/report/Report.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "ui/AmountField.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace bedrent;

namespace {

// A left click in the middle of `w`, given to its window.
void clickThroughWindow(QWidget *w)
{
    QWidget *top = w->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

QToolButton *command(PrintPreviewWindow *preview, const QString &caption)
{
    for (QToolButton *b : preview->findChildren<QToolButton *>())
        if (b->text() == caption && b->isVisible())
            return b;
    ADD_FAILURE() << "no visible command " << caption.toStdString();
    return nullptr;
}

// The title of the file dialog a click on "保存为PDF" opens (empty when none opens); the dialog
// is cancelled.
QString saveDialogAfterClick(PrintPreviewWindow *preview)
{
    QToolButton *save = command(preview, QStringLiteral("保存为PDF"));
    if (!save)
        return {};
    QString title;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    poll.start();
    clickThroughWindow(save); // returns once the dialog it opens is closed
    QTest::qWait(50);
    return title;
}

class PreviewFromModalWindow;

// A modal window as its opener prepares it, and the button whose click previews.
struct Opened
{
    std::unique_ptr<QDialog> window;
    QAbstractButton *print = nullptr;
};

struct Case
{
    const char *name;
    std::function<Opened(PreviewFromModalWindow &)> open;
    bool windowCloses; // printing ends the window's work, as saving with a printout does
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class PreviewFromModalWindow : public test::CheckoutFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void TearDown() override
    {
        for (PrintPreviewWindow *p : test::previews())
            delete p;
        CheckoutFixture::TearDown();
    }

public:
    using CheckoutFixture::Bill;
    using CheckoutFixture::addBed;
    using CheckoutFixture::rentBed;
    using CheckoutFixture::twoBedBill;

    test::FakeDesk desk;
    MessageService::Script script;
};

Opened checkout(PreviewFromModalWindow &t, bool settle)
{
    t.twoBedBill();
    auto w = std::make_unique<CheckoutWindow>();
    EXPECT_TRUE(w->prepare(QStringLiteral("A01")));
    w->printCheck->setChecked(true);
    w->paysField->setText(QStringLiteral("300"));
    QAbstractButton *print = settle ? static_cast<QAbstractButton *>(w->settleButton) : w->printListButton;
    return {std::move(w), print};
}

const Case Cases[] = {
    {"CheckoutPrintList", [](PreviewFromModalWindow &t) { return checkout(t, false); }, false},
    {"RentalDetailsPrint",
     [](PreviewFromModalWindow &t) {
         t.rentBed(PreviewFromModalWindow::Bill, QStringLiteral("A01"), "150", "100");
         auto w = std::make_unique<RentalDetailsWindow>();
         EXPECT_TRUE(w->prepare(QStringLiteral("A01")));
         QAbstractButton *print = w->printButton;
         return Opened{std::move(w), print};
     },
     false},
    {"HungBillsPrint",
     [](PreviewFromModalWindow &) {
         auto w = std::make_unique<HungBillsWindow>();
         w->prepare();
         QAbstractButton *print = w->printButton;
         return Opened{std::move(w), print};
     },
     false},
    // The receipt printed as the bill is settled stays up after the checkout window has closed.
    {"CheckoutSettleWithReceipt", [](PreviewFromModalWindow &t) { return checkout(t, true); }, true},
    {"CheckInWithVoucher",
     [](PreviewFromModalWindow &t) {
         t.addBed(QStringLiteral("A05"), QStringLiteral("普通床"), "30");
         auto w = std::make_unique<CheckInWindow>();
         w->prepare(QStringLiteral("A05"));
         w->customerEdit->setText(QStringLiteral("王小明"));
         w->phoneEdit->setText(QStringLiteral("13800000000"));
         w->wardEdit->setText(QStringLiteral("12"));
         w->depositEdit->setText(QStringLiteral("200"));
         w->printCheck->setChecked(true);
         QAbstractButton *print = w->saveButton;
         return Opened{std::move(w), print};
     },
     true},
};

TEST_P(PreviewFromModalWindow, TakesClicksThroughTheWindowSystem)
{
    const Case &c = GetParam();
    Opened opened = c.open(*this);
    ASSERT_TRUE(opened.window && opened.print);
    QDialog *window = opened.window.get();
    showModal(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(QApplication::activeModalWidget(), window);

    clickThroughWindow(opened.print);
    const QVector<PrintPreviewWindow *> shown = test::previews();
    ASSERT_EQ(shown.size(), 1);
    QPointer<PrintPreviewWindow> preview = shown.first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(window->isVisible(), !c.windowCloses);
    EXPECT_EQ(preview->windowModality(), Qt::NonModal);

    EXPECT_EQ(saveDialogAfterClick(preview), QStringLiteral("保存为PDF"));

    if (!c.windowCloses) {
        // The preview leaves the window it came from free: a second click prints again.
        clickThroughWindow(opened.print);
        EXPECT_EQ(test::previews().size(), 2);
        for (PrintPreviewWindow *p : test::previews())
            if (p != preview)
                p->close();
    }

    ASSERT_TRUE(preview);
    clickThroughWindow(command(preview, QStringLiteral("关闭")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull()) << "\"关闭\" closes the preview";
    window->hide();
}

// Whatever window the preview is asked from, with modal windows up, it takes clicks.
TEST(PrintPreviewWindow, TakesClicksWhicheverWindowItIsAskedFrom)
{
    report::Report report;
    report.addTitle(QStringLiteral("交班信息汇总表"));
    QWidget desk;
    desk.setWindowTitle(QStringLiteral("岚舟医院租床管理系统"));
    desk.show();
    QDialog below;
    showModal(below);
    QDialog top;
    auto *field = new QLineEdit(&top);
    showModal(top);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    const std::pair<const char *, QWidget *> froms[] = {{"no window", nullptr},
                                                        {"the desk behind", &desk},
                                                        {"a modal window below the top one", &below},
                                                        {"the top modal window", &top},
                                                        {"a field of it", field}};
    for (const auto &[what, from] : froms) {
        SCOPED_TRACE(what);
        QPointer<PrintPreviewWindow> preview = PrintPreviewWindow::showReport(report, from);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        clickThroughWindow(command(preview, QStringLiteral("关闭")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(preview.isNull()) << "\"关闭\" closes the preview";
        delete preview.data();
    }
}

INSTANTIATE_TEST_SUITE_P(ModalWindows, PreviewFromModalWindow, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
