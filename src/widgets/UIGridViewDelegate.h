#pragma once

class UIGridView;
class UIGridViewCell;

// What a grid asks of its owner. The four per-place questions carry the second keyword as their
// name (heightForRowAt, ...), since they would otherwise share one name and one signature.
class UIGridViewDelegate {
public:
    virtual ~UIGridViewDelegate() = default;
    virtual int numberOfCellsOfGridView(UIGridView *grid) = 0;
    virtual int numberOfColumnsOfGridView(UIGridView *grid) = 0;
    virtual qreal heightForRowAt(UIGridView *grid, int row) = 0;
    virtual qreal widthForColumnAt(UIGridView *grid, int column) = 0;
    // Call grid->dequeueReusableCell() first and make a new cell when it gives none.
    virtual UIGridViewCell *cellForRowAt(UIGridView *grid, int row, int column) = 0;
    virtual void didSelectRowAt(UIGridView *, int row, int column, UIGridViewCell *cell) {
        (void)row;
        (void)column;
        (void)cell;
    }
};
