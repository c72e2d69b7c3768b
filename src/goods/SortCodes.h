#pragma once
#include <QString>

// The sort codes of the goods lists: 0 "default", 1 "new", 2 "priceasc", 3 "pricedesc",
// 4 "volume", 5 "commrate"; any other code has none (a null text: no `sortfield`).
namespace SortCodes {
QString sortfieldForCode(int code);
} // namespace SortCodes
