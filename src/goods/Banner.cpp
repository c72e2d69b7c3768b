/*
 * Copies four filter fields from a push; a null push changes nothing.
 */
#include "goods/Banner.h"

#include "services/Push.h"

void Banner::loadWithPush(const Push *push) {
    if (!push)
        return;
    setCategoryid(push->categoryid());
    setSortfield(push->sortfield());
    setAdvuid(push->advuid());
    setKeyword(push->keyword());
}
