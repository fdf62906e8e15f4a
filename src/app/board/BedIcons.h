#pragma once

#include "core/BedStatus.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace bedrent {

// The board's pictures of a bed's status, drawn rather than shipped: 0 free, 1 rented,
// 4 being cleaned, 5 out of service, 6 rented to a group (2 and 3 are unused, as in the image
// list the desk has always used). Each differs in shape as well as colour.
class BedIcons
{
public:
    static constexpr int Size = 46;
    static constexpr int Free = int(BedStatus::Free);
    static constexpr int Rented = int(BedStatus::Rented);
    static constexpr int Cleaning = int(BedStatus::Cleaning);
    static constexpr int OutOfService = int(BedStatus::OutOfService);
    static constexpr int Group = int(BedStatus::Group);
    static constexpr int None = -1;

    // The picture index of a `房间`.`状态` value; None for any other value.
    static int indexOf(const QString &status);
    // A picture (null for None, 2 and 3); shared, cheap to copy.
    static const QIcon &icon(int index);
    // The picture at `size` logical pixels for the screen's pixel ratio, for places other than
    // the board (the type caption).
    static QPixmap pixmap(int index, int size = Size);
    // The picture as drawn ahead for a pixel ratio of 1, 1.5 or 2 (null for any other ratio and
    // for None, 2 and 3): for painting without the icon's lookup.
    static QPixmap preparedAt(int index, qreal ratio);
};

} // namespace bedrent
