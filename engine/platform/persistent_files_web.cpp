#include <emscripten/emscripten.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/persistent_files.h"

namespace eng {
namespace {

// Requests made while a copy runs wait for the next one: the running copy may have read their files
// before they were written.
struct Copies {
    bool running = false;
    std::vector<std::function<void(bool)>> inThisCopy;
    std::vector<std::function<void(bool)>> waiting;
};

Copies& Pending() {
    static Copies copies;
    return copies;
}

// The page's file system mounts IndexedDB at the data folder (web/pre.js); this copies what changed. A
// copy the storage refuses (its quota reached) may never answer, so one that has not within 5 s counts as
// failed; the next checkpoint tries again.
// clang-format off
EM_JS(void, StartCopyToIndexedDb, (), {
    var answered = false;
    function finish(error) {
        if (answered) {
            return;
        }
        answered = true;
        clearTimeout(timer);
        if (error) {
            console.error('recoil-road: the saved files could not be copied to IndexedDB: ' + error);
        }
        Module['_rr_files_persisted'](error ? 0 : 1);
    }
    var timer = setTimeout(function() { finish('no answer within 5 s (is the storage full?)'); }, 5000);
    try {
        FS.syncfs(false, finish);
    } catch (e) {
        finish(e);
    }
});
// clang-format on

void StartCopy() {
    Copies& copies = Pending();
    copies.running = true;
    copies.inThisCopy = std::move(copies.waiting);
    copies.waiting.clear();
    StartCopyToIndexedDb();
}

}  // namespace

void PersistFiles(std::function<void(bool)> done) {
    Copies& copies = Pending();
    copies.waiting.push_back(std::move(done));
    if (!copies.running) {
        StartCopy();
    }
}

const char* StoreJournalMode() {
    return "DELETE";
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void rr_files_persisted(int ok) {
    eng::Copies& copies = eng::Pending();
    copies.running = false;
    auto finished = std::move(copies.inThisCopy);
    copies.inThisCopy.clear();
    if (!ok) {
        eng::Log::Error("files: the browser's storage did not take the saved files");
    }
    for (auto& done : finished) {
        if (done) {
            done(ok != 0);
        }
    }
    if (!copies.waiting.empty()) {
        eng::StartCopy();
    }
}
