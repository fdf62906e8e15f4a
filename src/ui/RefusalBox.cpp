#include "ui/RefusalBox.h"

#include "ui/MessageService.h"

namespace bedrent {

void RefusalBox::show(RefusalIcon icon, const QString &message)
{
    if (message.isEmpty())
        return;
    if (icon == RefusalIcon::Error)
        MessageService::error(message);
    else
        MessageService::exclamation(message);
}

} // namespace bedrent
