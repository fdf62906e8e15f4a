#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

class MaintenanceProgressWindow;

// "数据清理": empties the tables of business transactions so that a new period starts from zero;
// the settings stay.
// Legacy name TsjqlForm (its objectName).
class CleanUpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CleanUpWindow(QWidget *parent = nullptr);

    MaintenanceProgressWindow *progressWindow() const { return m_progress; }

    QLabel *explanation;
    QPushButton *startButton; // "开始清理"

public Q_SLOTS:
    // "开始清理": backs the data up, clears them under the progress note, frees every bed on the
    // board and closes.
    void start();

private:
    MaintenanceProgressWindow *m_progress;
};

} // namespace bedrent
