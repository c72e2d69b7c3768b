#pragma once

class PageBinding;
class Scene;
class ScrollView;
class SwellpullBaseView;
class SwellpullFooterView;
class SwellpullHeaderView;

// The pull controls of a list screen: a let-go reaches scene->handlePullLoader(control, 0) for
// the header, 1 for the footer.
namespace PullControls {
SwellpullHeaderView *attachHeader(ScrollView *list, Scene *scene);
SwellpullFooterView *attachFooter(ScrollView *list, Scene *scene);
// A let-go of `control` for the scene: a pull-down (0) asks anew, so the calls it makes join
// none on its way (SharedTransfer::startAfresh), unless it is a screen's first load.
void reportPull(Scene *scene, SwellpullBaseView *control, int pull);
// Runs the control's report as if it had been let go: a screen's first load, without the
// refreshing look.
void reportRefreshing(SwellpullBaseView *control);
// A screen's first load through its header's report, unless its page 1 is on its way or has come
// already (asked before the first appearance, by a sign-in say): a screen asks once as it opens.
void reportFirstLoad(SwellpullBaseView *control, const PageBinding *pages);
// A header added after its list's first page was asked: that page's answer (or the one that
// came) refreshed the list, and the header says when.
void followFirstLoad(SwellpullHeaderView *header, const PageBinding *pages);
// From now on the footer says "没有更多了" (and takes no pull) while the pages have ended, and
// takes pulls again once a new page 1 is asked.
void followEnd(SwellpullFooterView *footer, PageBinding *pages);
// The footer's words show below rows only (an empty or loading list has none to end), and a
// press on a row that the pages moved under the pointer a moment ago does nothing.
void followRows(SwellpullFooterView *footer, PageBinding *pages);
} // namespace PullControls
