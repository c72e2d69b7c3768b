#pragma once
#include "widgets/DropCell.h"
#include "widgets/Pickfold.h"
#include "widgets/UIGridViewRow.h"

// The choice at `index` of an open drop-down, in its rows of `columns()` choices; none while its
// row is out of view.
inline DropCell *dropChoice(Pickfold *p, int index) {
    UIGridViewRow *row = p ? p->grid()->rowView(index / p->columns()) : nullptr;
    return row ? row->contentView()
                     ->findChildren<DropCell *>(Qt::FindDirectChildrenOnly)
                     .value(index % p->columns())
               : nullptr;
}
