#pragma once

class ScrollView;

// What a screen may add to hear a grid list's scrolling.
class SceneGridViewDelegate {
public:
    virtual ~SceneGridViewDelegate() = default;
    virtual void sceneGridViewDidScroll(ScrollView *scrollView) = 0;
};
