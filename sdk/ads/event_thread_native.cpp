#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/ads/event_thread.h"

namespace sdk {

struct EventThread::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<QueuedCall> calls;
    std::vector<QueuedCall> running;  // the calls the worker took from the queue, worker only
    bool busy = false;
    bool stopping = false;
    std::thread thread;  // last: it starts once the rest is there

    Worker() {
        calls.reserve(kRoom);
        running.reserve(kRoom);
        thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !calls.empty(); });
            if (calls.empty()) {
                return;  // stopping, with nothing left to deliver
            }
            // Swapped, not moved: both lists keep their room.
            running.swap(calls);
            busy = true;
            lock.unlock();
            for (QueuedCall& call : running) {
                call();
                // The call's captures go before the worker counts as idle: whoever waits may then free what
                // they hold.
                call = nullptr;
            }
            running.clear();
            lock.lock();
            busy = false;
            if (calls.empty()) {
                idle.notify_all();
            }
        }
    }
};

EventThread::EventThread() : worker_(std::make_unique<Worker>()) {}

EventThread::~EventThread() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

void EventThread::Post(QueuedCall call) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->calls.push_back(std::move(call));
    }
    worker_->wake.notify_one();
}

void EventThread::WaitIdle() {
    std::unique_lock lock(worker_->mutex);
    worker_->idle.wait(lock, [this] { return worker_->calls.empty() && !worker_->busy; });
}

bool EventThread::IsWorkerThread() const {
    return std::this_thread::get_id() == worker_->thread.get_id();
}

}  // namespace sdk
