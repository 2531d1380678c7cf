// Records every message box shown while it lives and answers OK; puts the old responder back.
#pragma once
#include <vector>

#include "platform/toolkit.h"

namespace kovtest {

struct BoxRecorder {
    std::vector<toolkit::MsgRequest> boxes;
    toolkit::MsgResponder old;
    BoxRecorder() {
        old = toolkit::SetMsgBoxResponder([this](const toolkit::MsgRequest& r) {
            boxes.push_back(r);
            return toolkit::MsgResult::OK;
        });
    }
    ~BoxRecorder() { toolkit::SetMsgBoxResponder(old); }
};

}  // namespace kovtest
