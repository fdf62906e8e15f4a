#pragma once

class QAbstractItemModel;
class QGroupBox;
class QLabel;
class QPushButton;
class QString;
class QTableView;
class QWidget;

namespace bedrent {

// The frame of the windows that move beds from a panel on the left into a work area on the
// right ("合并帐单", "拆分帐单"): the arrow buttons between the panels, "确定" and "取消" below.
struct BedTransferButtons
{
    QPushButton *add;    // "加入→"
    QPushButton *remove; // "←移出"
    QPushButton *ok;     // "确定"
    QPushButton *cancel; // "取消"
};

// The four buttons, named like their controls; none of them presses on Enter.
BedTransferButtons makeBedTransferButtons(QWidget *owner);

// A banded list on `model` without row numbers, heard by the words of `caption`, its label.
QTableView *bedTransferList(QWidget *owner, const QString &objectName, QLabel *caption, QAbstractItemModel *model);

// A panel captioned `title`: the row of `rowLabel` and `rowField` when given, then `listLabel`
// above `list`, which takes the height.
QGroupBox *bedTransferPanel(QWidget *owner, const QString &title, QLabel *rowLabel, QWidget *rowField,
                            QLabel *listLabel, QWidget *list);

// Lays out `owner`: the panels side by side with the arrows between them, the buttons below.
void layOutBedTransfer(QWidget *owner, QGroupBox *left, QGroupBox *right, const BedTransferButtons &buttons);

// Makes `row` of the view current, clamped to its last row; an empty list keeps none.
void setCurrentRowClamped(QTableView *view, int row);

} // namespace bedrent
