/*
 * Builds the widgets shared by windows that move beds from a left panel to a right one. The calls
 * build on each other: a list needs its caption label and model, a panel takes the finished list,
 * and the final layout takes both panels and the buttons. The widgets hang on the owner through
 * Qt's parent system, which deletes them with it. No signals are connected here, so the window
 * that calls these functions wires the buttons itself.
 */
#include "cashier/windows/BedTransferFrame.h"

#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/grid/GridSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

BedTransferButtons makeBedTransferButtons(QWidget *owner)
{
    QPushButton *add = makeButton(owner, QStringLiteral("SpeedButton1"), QStringLiteral("加入→"), false);
    QPushButton *remove = makeButton(owner, QStringLiteral("SpeedButton2"), QStringLiteral("←移出"), false);
    // A QDialog presses an auto-default button when Enter is typed, so this is turned off for the
    // closing pair.
    const OkCancelButtons closing = makeOkCancelButtons(owner, {.autoDefault = false});
    return {add, remove, closing.ok, closing.cancel};
}

QTableView *bedTransferList(QWidget *owner, const QString &objectName, QLabel *caption, QAbstractItemModel *model)
{
    auto *view = new QTableView(owner);
    view->setObjectName(objectName);
    view->setModel(model);
    // The caption is read once, here, so the label needs its final text before this call; a later
    // change does not reach the accessible name.
    setupGrid(view, {.banded = true, .accessibleName = caption->text()});
    caption->setBuddy(view);
    view->verticalHeader()->hide();
    return view;
}

QGroupBox *bedTransferPanel(QWidget *owner, const QString &title, QLabel *rowLabel, QWidget *rowField,
                            QLabel *listLabel, QWidget *list)
{
    auto *panel = new QGroupBox(title, owner);
    QHBoxLayout *row = nullptr;
    // The label decides whether the row exists: with a null label, `rowField` is not placed at
    // all.
    if (rowLabel) {
        row = new QHBoxLayout;
        row->addWidget(rowLabel);
        row->addWidget(rowField, 1);
    }
    auto *layout = new QVBoxLayout(panel);
    if (row)
        layout->addLayout(row);
    layout->addWidget(listLabel);
    layout->addWidget(list, 1);
    return panel;
}

void layOutBedTransfer(QWidget *owner, QGroupBox *left, QGroupBox *right, const BedTransferButtons &buttons)
{
    auto *arrows = new QVBoxLayout;
    // Equal stretches above and below keep the arrows at mid-height.
    arrows->addStretch();
    arrows->addWidget(buttons.add);
    arrows->addWidget(buttons.remove);
    arrows->addStretch();

    auto *panels = new QHBoxLayout;
    // Both panels have stretch 1 and share the spare width equally, while the arrow column keeps
    // its own width.
    panels->addWidget(left, 1);
    panels->addLayout(arrows);
    panels->addWidget(right, 1);

    auto *layout = new QVBoxLayout(owner);
    layout->addLayout(panels, 1);
    layout->addLayout(buttonRow({buttons.ok, buttons.cancel}));
}

void setCurrentRowClamped(QTableView *view, int row)
{
    // After the last of five rows is moved away, row 4 becomes min(4, 3) = 3, the new last row. An
    // empty model gives -1, which the test below skips.
    row = qMin(row, view->model()->rowCount() - 1);
    if (row >= 0)
        view->setCurrentIndex(view->model()->index(row, 0));
}

} // namespace bedrent
