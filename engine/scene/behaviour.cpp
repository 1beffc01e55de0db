/*
 * Gives behaviours named methods, timers and routines, while the engine holds the running timers
 * and routines themselves. Names are turned into indexes into methods_ when a call is made, and a
 * timer stores only the index. Without an engine, the timer and stop calls do nothing.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace eng {

Behaviour::~Behaviour() {
    if (Engine* engine = GetEngine()) {
        // The engine keeps raw pointers to the behaviour in its lists, timers and routines, and
        // these must not outlive it.
        engine->ForgetBehaviour(*this);
    }
}

void Behaviour::BindMethod(std::string name, std::function<void()> method) {
    const int existing = MethodIndex(name);
    if (existing >= 0) {
        // Rebinding replaces the call in its old slot, so timers that already hold this index run
        // the new method. Entries are not removed either, which would shift the indexes.
        methods_[existing].call = std::move(method);
        return;
    }
    methods_.push_back({std::move(name), std::move(method)});
}

int Behaviour::MethodIndex(std::string_view name) const {
    for (size_t i = 0; i < methods_.size(); ++i) {
        if (methods_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

int ResolveOrLog(const Behaviour& behaviour, int index, std::string_view method) {
    if (index < 0) {
        Log::Warning(std::string("no method \"") + std::string(method) + "\" on " +
                     behaviour.GetNode().Path());
    }
    return index;
}

}  // namespace

bool Behaviour::CallMethod(std::string_view method) {
    const int index = ResolveOrLog(*this, MethodIndex(method), method);
    if (index < 0) {
        return false;
    }
    methods_[index].call();
    return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    Engine* engine = GetEngine();
    const int index = ResolveOrLog(*this, MethodIndex(method), method);
    if (engine && index >= 0) {
        // A negative period marks a timer that fires once.
        engine->AddTimer(*this, index, delay, -1);
    }
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    Engine* engine = GetEngine();
    const int index = ResolveOrLog(*this, MethodIndex(method), method);
    if (engine && index >= 0) {
        // A negative period is raised to 0 here, because the engine would otherwise take the timer
        // for a single shot.
        engine->AddTimer(*this, index, delay, period > 0 ? period : 0);
    }
}

void Behaviour::CancelInvoke(std::string_view method) {
    const int index = MethodIndex(method);
    if (Engine* engine = GetEngine(); engine && index >= 0) {
        engine->CancelTimers(*this, index);
    }
}

void Behaviour::CancelInvoke() {
    if (Engine* engine = GetEngine()) {
        // Index -1 matches every timer of this behaviour; HasTimer reads it the same way.
        engine->CancelTimers(*this, -1);
    }
}

bool Behaviour::IsInvoking(std::string_view method) const {
    const int index = MethodIndex(method);
    const Engine* engine = GetEngine();
    return engine && index >= 0 && engine->HasTimer(*this, index);
}

bool Behaviour::IsInvoking() const {
    const Engine* engine = GetEngine();
    return engine && engine->HasTimer(*this, -1);
}

uint64_t Behaviour::StartRoutine(Routine routine) {
    Engine* engine = GetEngine();
    // Routines are stopped when their node goes inactive, so one is not started on an inactive
    // node either; the caller gets 0, which StopRoutine ignores.
    if (!engine || !GetNode().ActiveInHierarchy()) {
        Log::Warning("routine not started: " + GetNode().Path() + " is inactive");
        return 0;
    }
    return engine->AddRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(uint64_t id) {
    // Id 0 has to be stopped here, since the engine would read it as all routines of the
    // behaviour.
    if (Engine* engine = GetEngine(); engine && id != 0) {
        engine->StopRoutines(*this, id);
    }
}

void Behaviour::StopAllRoutines() {
    if (Engine* engine = GetEngine()) {
        engine->StopRoutines(*this, 0);
    }
}

}  // namespace eng
