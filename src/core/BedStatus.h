#pragma once

#include <QString>
#include <optional>

namespace bedrent {

// A bed's status as `房间`.`状态` stores it and the board draws it; the number is its icon.
enum class BedStatus { Free = 0, Rented = 1, Cleaning = 4, OutOfService = 5, Group = 6 };

namespace bedstatus {

// "空闲", "已租", "清理", "停用", "团体".
QString text(BedStatus status);
std::optional<BedStatus> fromText(const QString &text);
// Rented alone or with a group: the bed has an open rental record.
bool isOccupied(BedStatus status);
bool isOccupied(const QString &text);

inline const QString Free = QStringLiteral("空闲");
inline const QString Rented = QStringLiteral("已租");
inline const QString Cleaning = QStringLiteral("清理");
inline const QString OutOfService = QStringLiteral("停用");
inline const QString Group = QStringLiteral("团体");

} // namespace bedstatus
} // namespace bedrent
