#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "商品类别设置": adds a goods category, or renames the one whose code it shows.
// Legacy name TsplbszForm (its objectName).
class GoodsCategoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GoodsCategoryDialog(QWidget *parent = nullptr);

    // Adding mode: both fields empty, the code editable.
    void prepareAdd();
    // Changing mode for the category `code`: the code read-only, the name editable.
    void prepareChange(const QString &code, const QString &name);
    bool isAdding() const { return m_adding; }
    // The code shown: after confirming, the code of the row just written.
    QString code() const;

private:
    void confirm();
    void cancel();

    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_codeEdit = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_adding = true;
};

} // namespace bedrent
