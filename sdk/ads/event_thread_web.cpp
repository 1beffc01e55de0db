#include <vector>

#include "sdk/ads/event_thread.h"

namespace sdk {

struct EventThread::Worker {
    std::vector<QueuedCall> calls;
    std::vector<QueuedCall> running;
    bool delivering = false;
};

EventThread::EventThread() : worker_(std::make_unique<Worker>()) {
    worker_->calls.reserve(kRoom);
    worker_->running.reserve(kRoom);
}

EventThread::~EventThread() {
    WaitIdle();
}

void EventThread::Post(QueuedCall call) {
    worker_->calls.push_back(std::move(call));
}

void EventThread::WaitIdle() {
    Worker& worker = *worker_;
    if (worker.delivering) {
        return;  // a delivered call that waits: the calls it posted follow once it returns
    }
    worker.delivering = true;
    // Calls posted by the calls being delivered are delivered in the same wait, as a worker would.
    while (!worker.calls.empty()) {
        worker.running.swap(worker.calls);
        for (QueuedCall& call : worker.running) {
            call();
            call = nullptr;
        }
        worker.running.clear();
    }
    worker.delivering = false;
}

bool EventThread::IsWorkerThread() const {
    return worker_->delivering;
}

}  // namespace sdk
