#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus (fuzz/corpus/) from the local API server's sample data.

  build/shopfront-fakeapi --port 0 --sample   # prints "listening on PORT"
  tools/capture_fuzz_corpus.py PORT

Signs in as the sample user and saves the reply of each call the app makes, one file per path.
"""
import hashlib
import json
import pathlib
import sys
import time
import urllib.parse
import urllib.request

KEY = "0123456789abcdef0123456789abcdef"  # the development signing key of cmake/Settings.cmake


def md5(text):
    return hashlib.md5(text.encode()).hexdigest().upper()


def call(port, path, fields):
    url = "http://127.0.0.1:%d%s?%s" % (port, path, urllib.parse.urlencode(fields))
    request = urllib.request.Request(url, headers={"x-client-identifier": "IOS"})
    with urllib.request.urlopen(request) as reply:
        return reply.read()


def main():
    port = int(sys.argv[1])
    out = pathlib.Path(__file__).resolve().parent.parent / "fuzz" / "corpus"
    out.mkdir(parents=True, exist_ok=True)
    ts = str(int(time.time()))
    base = {"version": "v1", "phonetype": "ios", "timestamp": ts}
    login = dict(base, userid="13800000000", userpwd="123456",
                 sign=md5(KEY + "timestamp" + ts + "userid13800000000versionv1" + KEY))
    body = call(port, "/dt/login/v1", login)
    (out / "login.json").write_bytes(body)
    user = json.loads(body)
    openid = user["openinfo"]["openid"]
    token = user["openinfo"]["accesstoken"]
    signed = dict(base, openid=openid, memberid=user["account"].get("memberid", ""),
                  siteid=user["site"].get("siteid", ""),
                  sign=md5(token + "openid" + openid + "timestamp" + ts + "versionv1" + token))
    paths = {
        "profile": ("/dt/profile/get/v1", {}),
        "update": ("/dt/checkupdate/v1", {"curversion": "1.0"}),
        "index": ("/dt/shop/indexNew/v2", {"loadcategory": "true", "pageindex": "1"}),
        "items": ("/dt/sys/item/list/v1", {"pageindex": "1"}),
        "recommend": ("/dt/shop/recommend/item/list/v1", {"pageindex": "1"}),
        "campaigns": ("/dt/campaign/list/v1", {"pageindex": "1"}),
        "activities": ("/dt/shop/huodong/list/v2", {"pageindex": "1"}),
        "finance": ("/dt/shop/finance/total/v1", {}),
        "banks": ("/dt/shop/finance/bank/list/v1", {}),
        "bankinfo": ("/dt/bankinfo/list/v1", {}),
        "cashrecords": ("/dt/shop/finance/payapply/list/v1", {"pageindex": "1"}),
        "balance": ("/dt/shop/balance/list/v1", {"pageindex": "1"}),
        "orders": ("/dt/shop/order/cps/list/v1", {"pageindex": "1", "status": "0"}),
        "counts": ("/dt/getsysmsg/v1", {}),
        "notices": ("/dt/announce/v1", {"pageindex": "1"}),
        "backgrounds": ("/dt/bg/list/v1", {}),
        "hongbao": ("/dt/hongbao/kouling/v1", {"kouling": "HB888888"}),
    }
    for name, (path, fields) in paths.items():
        try:
            (out / (name + ".json")).write_bytes(call(port, path, dict(signed, **fields)))
        except Exception as error:  # a path the sample data does not serve: no seed from it
            print("%s: %s" % (path, error), file=sys.stderr)
    for name, text in {"refused": '{"success":0,"errorcode":1,"msg":"登录已失效"}',
                       "array": "[1,2,3]", "nested": '{"success":"1","data":{"list":[{"id":1}]}}'}.items():
        (out / (name + ".json")).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
