#pragma once

namespace bedrent::textlimit {

// Typed text is held to what its column kept in the original data file (a text column held 50
// characters) and what its printed form has room for.
inline constexpr int Code = 20;      // bed numbers, item and type codes
inline constexpr int Name = 50;      // names, phone numbers, floors, wards, categories
inline constexpr int Remark = 200;   // remarks; the voucher prints what fits
inline constexpr int Notice = 1000;  // the prompt texts printed under a voucher or receipt

} // namespace bedrent::textlimit
