/*
 * Creates the edit request and its response and joins them through hearReply, with no handler for
 * the reply's content.
 */
#include "store/GoodsEditViewModel.h"

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "store/GoodsEditRequest.h"

void GoodsEditViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_goodsEditRequest = Request::create<GoodsEditRequest>(this);
    m_goodsEditResponse = Response::response(this);
    hearReply(m_goodsEditRequest, m_goodsEditResponse, this);
}
