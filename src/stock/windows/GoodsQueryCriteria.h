#pragma once

class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QString;
class QWidget;

namespace bedrent {

class RowFilter;

// The criteria shared by the goods query windows (current stock, cost analysis).

// Sets the two moment fields to today, 00:00:00 to 23:59:59.
void spanToday(QDateTimeEdit *start, QDateTimeEdit *end);

// Refills the categories: "所有项目" first and chosen, then every goods category.
void fillGoodsCategories(QComboBox *categories);

// Narrows `filter` to the chosen category (none for "所有项目") and to the names holding the
// trimmed text of `name`.
void filterCategoryAndName(RowFilter &filter, const QComboBox *categories, const QLineEdit *name);

} // namespace bedrent
