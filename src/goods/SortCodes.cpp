/*
 * Uses the code as an index into a fixed array, so the order of the names is the mapping.
 */
#include "goods/SortCodes.h"

#include <array>

QString SortCodes::sortfieldForCode(int code) {
    static const std::array<const char *, 6> names{"default",   "new",    "priceasc",
                                                   "pricedesc", "volume", "commrate"};
    if (code < 0 || code >= int(names.size()))
        return {};
    return QString::fromLatin1(names[size_t(code)]);
}
