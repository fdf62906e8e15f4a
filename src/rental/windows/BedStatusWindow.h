#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "更改状态": switches a bed that is not rented between free, out of service and being
// cleaned, or starts an individual check-in on a free bed.
// Legacy name TggftForm (its objectName).
class BedStatusWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BedStatusWindow(QWidget *parent = nullptr);

    // Before showing: the bed and its status now.
    void prepare(const QString &bed);

    QLineEdit *bedEdit;              // "所选编号：" (read-only)
    QLineEdit *statusEdit;           // "当前状态：" (read-only)
    QPushButton *freeButton;         // "变为可供"
    QPushButton *outOfServiceButton; // "变为停用"
    QPushButton *cleaningButton;     // "变为清理"
    QPushButton *occupyButton;       // "变为占用"

public Q_SLOTS:
    void changeToFree();
    void changeToOutOfService();
    void changeToCleaning();
    // "变为占用": for a free bed and an operator allowed "散客开单", asks for the check-in
    // window (checkInRequested) and closes.
    void changeToOccupied();

Q_SIGNALS:
    // The main window prepares the individual check-in window for `bed` and shows it once this
    // window has finished.
    void checkInRequested(const QString &bed);

private:
    void changeTo(const QString &status);
};

} // namespace bedrent
