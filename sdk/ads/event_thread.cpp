#include "sdk/ads/event_thread.h"

namespace sdk {

EventThread::EventThread() : worker_([this] { Run(); }) {}

EventThread::~EventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void EventThread::Post(std::function<void()> call) {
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
        std::function<void()> call = std::move(calls_.front());
        calls_.pop_front();
        busy_ = true;
        lock.unlock();
        call();
        // The call's captures go before the worker counts as idle: whoever waits may then free what they
        // hold.
        call = nullptr;
        lock.lock();
        busy_ = false;
        if (calls_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace sdk
