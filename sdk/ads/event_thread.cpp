#include "sdk/ads/event_thread.h"

namespace sdk {
namespace {

std::vector<QueuedCall> WithRoomFor(size_t calls) {
    std::vector<QueuedCall> list;
    list.reserve(calls);
    return list;
}

}  // namespace

EventThread::EventThread()
    : calls_(WithRoomFor(kRoom)), running_(WithRoomFor(kRoom)), worker_([this] { Run(); }) {}

EventThread::~EventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void EventThread::Post(QueuedCall call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    wake_.notify_one();
}

void EventThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return calls_.empty() && !busy_; });
}

void EventThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
        if (calls_.empty()) {
            return;  // stopping, with nothing left to deliver
        }
        // Swapped, not moved: both lists keep their room.
        running_.swap(calls_);
        busy_ = true;
        lock.unlock();
        for (QueuedCall& call : running_) {
            call();
            // The call's captures go before the worker counts as idle: whoever waits may then free what
            // they hold.
            call = nullptr;
        }
        running_.clear();
        lock.lock();
        busy_ = false;
        if (calls_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace sdk
