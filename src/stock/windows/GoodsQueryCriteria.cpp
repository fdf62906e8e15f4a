/*
 * Fills and reads the criteria fields that goods queries share: the time span, the category box
 * and the name. The fill puts the entry for all categories at index 0, and the filter code relies
 * on that position.
 */
#include "stock/windows/GoodsQueryCriteria.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DayRange.h"
#include "core/grid/RowFilter.h"
#include "stock/GoodsSettingsService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLineEdit>

namespace bedrent {

void spanToday(QDateTimeEdit *start, QDateTimeEdit *end)
{
    const DayRange today = DayRange::of(Clock::today());
    start->setDateTime(today.from());
    end->setDateTime(today.to());
}

void fillGoodsCategories(QComboBox *categories)
{
    categories->clear();
    categories->addItem(QStringLiteral("所有项目"));
    categories->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
    categories->setCurrentIndex(0);
}

void filterCategoryAndName(RowFilter &filter, const QComboBox *categories, const QLineEdit *name)
{
    // Index 0 and the -1 of an empty box both mean no category, so a condition left from an
    // earlier query is dropped.
    if (categories->currentIndex() > 0)
        filter.setEquals(QStringLiteral("category"), QStringLiteral("项目类别"), categories->currentText());
    else
        filter.remove(QStringLiteral("category"));
    filter.setContains(QStringLiteral("name"), {QStringLiteral("项目名称")}, name->text().trimmed());
}

} // namespace bedrent
