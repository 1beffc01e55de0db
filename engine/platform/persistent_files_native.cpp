/*
 * Reports success at once, as no further copy is needed here.
 */
#include "engine/platform/persistent_files.h"

namespace eng {

void PersistFiles(std::function<void(bool)> done) {
    if (done) {
        done(true);
    }
}

const char* StoreJournalMode() {
    return "WAL";
}

}  // namespace eng
