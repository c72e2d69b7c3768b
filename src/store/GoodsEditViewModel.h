/*
 * Gives the edit screen its request to fill and its response to observe.
 */
#pragma once
#include "framework/BaseViewModel.h"

class GoodsEditRequest;
class Response;

// The edit of one goods item's title and description.
class GoodsEditViewModel : public BaseViewModel {
    Q_OBJECT
public:
    explicit GoodsEditViewModel(QObject *parent = nullptr) : BaseViewModel(parent) {}

    GoodsEditRequest *goodsEditRequest() const { return m_goodsEditRequest; }
    Response *goodsEditResponse() const { return m_goodsEditResponse; }

protected:
    void loadSceneModel() override;

private:
    // Null until loadSceneModel has run, so neither accessor is of use before that.
    GoodsEditRequest *m_goodsEditRequest = nullptr;
    Response *m_goodsEditResponse = nullptr;
};
