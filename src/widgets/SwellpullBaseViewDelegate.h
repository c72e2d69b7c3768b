#pragma once

class SwellpullBaseView;

// The owner's side of a pull control; every operation is optional.
class SwellpullBaseViewDelegate {
public:
    virtual ~SwellpullBaseViewDelegate() = default;
    virtual void refreshViewBeginRefreshing(SwellpullBaseView *) {}
    virtual void refreshViewEndRefreshing(SwellpullBaseView *) {}
    virtual void refreshView(SwellpullBaseView *, int state) { (void)state; }
};
