#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace bedrent {

// "提示内容": edits the notice printed under the deposit voucher or under the checkout receipt.
// Legacy name TtsnrForm (its objectName).
class PromptTextWindow : public QDialog
{
    Q_OBJECT
public:
    // Which notice the window edits; opened in neither mode, "保存" only closes.
    enum class Mode { Neither, CheckInNotice, CheckoutNotice };

    explicit PromptTextWindow(QWidget *parent = nullptr);

    // Before showing: shows the stored notice of `mode` (nothing in neither mode).
    void prepare(Mode mode);
    Mode mode() const { return m_mode; }

    QPlainTextEdit *noticeEdit;
    QPushButton *saveButton; // "保存"
    QPushButton *cancelButton; // "取消"

public Q_SLOTS:
    // "保存": stores the text, trimmed, in the mode's notice and closes.
    void save();

private:
    Mode m_mode = Mode::Neither;
};

} // namespace bedrent
